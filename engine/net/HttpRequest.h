#pragma once
// A running (or finished) GET, returned by Http::get. Move-only; destroying it cancels the
// transfer, so a request made inside a routine ends with the routine (and with its component).
//
//   Routine fetch() {
//       HttpResponse r = co_await engine().service<Http>().get(url, this);
//       if (!r.ok()) Log::error("ads", "CrossPromo: WWW error: " + r.error);
//   }
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpResponse.h"

namespace qm {

class Component;
class Http;

// Shared by the request handle and the Http service while the transfer runs.
struct HttpTransfer {
    std::string url;
    std::string currentUrl;  // where the request stands after the redirects followed so far
    std::string origin;      // of the first address: where the secret headers may go
    bool secretsSent = true;
    int redirectsLeft = 0;
    bool isPost = false;
    std::string postBody;
    HttpOptions options;
    HttpResponse response;
    bool done = false;
    bool hasOwner = false;
    Ref<Component> owner;
    std::function<void(const HttpResponse&)> onDone;
    Http* http = nullptr;     // null once the service is gone
    void* easy = nullptr;     // CURL*
    void* headers = nullptr;  // curl_slist*
    std::size_t received = 0;
    bool tooLarge = false;
    bool paused = false;     // held by the pump's byte budget until the next pump
    std::size_t* pumpBytes = nullptr;  // the service's count for this pump
    char errorBuffer[256] = {};
};

class [[nodiscard]] HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<HttpTransfer> t) : t_(std::move(t)) {}
    HttpRequest(HttpRequest&&) noexcept = default;
    HttpRequest& operator=(HttpRequest&& o) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    bool valid() const { return bool(t_); }
    bool isDone() const { return !t_ || t_->done; }
    // The result so far; result InProgress until done.
    const HttpResponse& response() const;
    // The finished response moved out of the request (a large body is not copied); the request's
    // own is left without a body. InProgress while running.
    HttpResponse take();
    const std::string& url() const;
    std::size_t bytesReceived() const { return t_ ? t_->received : 0; }
    // Ends the transfer now; the response becomes Cancelled and no callback runs.
    void cancel();
    // Lets the transfer run on without this handle (its callback still runs; an owner still
    // cancels it).
    void detach() { t_.reset(); }

    struct Awaiter {
        std::shared_ptr<HttpTransfer> t;
        UntilAwaiter inner;
        bool await_ready() const noexcept { return !t || t->done; }
        void await_suspend(Routine::Handle h) noexcept {
            inner.predicate = [t = t] { return t->done; };
            inner.await_suspend(h);
        }
        HttpResponse await_resume() const;
    };
    Awaiter operator co_await() const { return Awaiter{t_, {}}; }

    // co_await request.taken(): the response once done, moved out rather than copied (a promotion
    // video's body is tens of megabytes: a copy is a frame's time).
    struct TakeAwaiter {
        HttpRequest* request;
        UntilAwaiter inner;
        bool await_ready() const noexcept { return request->isDone(); }
        void await_suspend(Routine::Handle h) noexcept {
            inner.predicate = [r = request] { return r->isDone(); };
            inner.await_suspend(h);
        }
        HttpResponse await_resume() const { return request->take(); }
    };
    TakeAwaiter taken() { return TakeAwaiter{this, {}}; }

private:
    std::shared_ptr<HttpTransfer> t_;
};

}  // namespace qm
