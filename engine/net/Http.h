#pragma once
// Asynchronous HTTP GET and POST on libcurl's multi interface. The service pumps every transfer once per
// frame without waiting, so no frame ever blocks on the network; results are read from the
// returned request (poll it, co_await it in a routine, or pass a callback). Only http and https
// addresses are fetched; each request has connect and total timeouts and a body size limit.
// Logs name the host and path only: query strings may carry keys.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/net/HttpRequest.h"

namespace qm {

class Component;
class Engine;

class Http : public System {
public:
    explicit Http(Engine& engine);
    ~Http() override;

    // Options used when a call passes none.
    HttpOptions defaults;

    // With an owner, the transfer is cancelled once the owner is destroyed.
    HttpRequest get(std::string url, Component* owner = nullptr);
    HttpRequest get(std::string url, Component* owner, HttpOptions options);
    // `onDone` runs from the frame's pump when the transfer ends, unless it was cancelled.
    HttpRequest get(std::string url, Component* owner, std::function<void(const HttpResponse&)> onDone,
                    HttpOptions options);

    // POSTs `body` (sent as `contentType`); redirects are not followed. Same rules otherwise.
    HttpRequest post(std::string url, std::string body, std::string contentType, Component* owner,
                     std::function<void(const HttpResponse&)> onDone, HttpOptions options);

    // One non-blocking pass over the transfers (done by update each frame). It takes in at most
    // kBytesPerPump of bodies: a large download arriving from a fast server is spread over frames
    // (the socket reads and copies are the frame's time) instead of landing in one.
    void pump();
    static constexpr std::size_t kBytesPerPump = std::size_t(512) << 10;
    std::size_t activeCount() const { return active_.size(); }

    void update(float dt) override { pump(); }

    // Called by HttpRequest.
    void cancel(HttpTransfer& t);

private:
    HttpRequest start(std::string url, std::optional<std::string> postBody, Component* owner,
                      std::function<void(const HttpResponse&)> onDone, HttpOptions options);
    // A libcurl handle for the transfer's current address, added to the multi handle; the error
    // when there is none.
    std::string open(HttpTransfer& t);
    // A GET answered with a redirect goes on to its target; false when the answer is final.
    bool followRedirect(HttpTransfer& t, int& curlCode);
    void finish(HttpTransfer& t, int curlCode);
    void release(HttpTransfer& t);

    void* multi_ = nullptr;  // CURLM*
    std::size_t pumpBytes_ = 0;  // body bytes taken in during this pump
    std::vector<std::shared_ptr<HttpTransfer>> active_;
    std::vector<std::shared_ptr<HttpTransfer>> finished_;  // done before their first pump
};

// Host and path of an address, without the query: what logs may show.
std::string redactUrl(const std::string& url);

}  // namespace qm
