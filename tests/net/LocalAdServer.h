#pragma once
// The game's own ad server in this process, on a content folder of the test's choosing, served on
// a loopback port without keep-alive: clients' connections outlive a server made inside a test
// body, and without keep-alive its stop need not wait for them to time out.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/quillmart-adserver/AdServer.h"
#include "tests/net/LocalServer.h"

struct LocalAdServer {
    std::filesystem::path dir;
    std::unique_ptr<qm::AdServer> ads;
    std::unique_ptr<LocalServer> http;
    std::string error;       // why the content could not be written; empty when it was
    bool removeDir = false;  // the content folder goes with the server

    // `routes` may add to the server (a request logger, say) before the ad server's own.
    explicit LocalAdServer(std::filesystem::path contentDir, qm::AdServerOptions o = {},
                           const std::function<void(httplib::Server&)>& routes = {})
        : dir(std::move(contentDir)) {
        o.contentDir = dir;
        o.quiet = true;
        ads = std::make_unique<qm::AdServer>(o);
        ads->prepare(&error);
        http = std::make_unique<LocalServer>([&](httplib::Server& s) {
            s.set_keep_alive_max_count(1);
            if (routes) routes(s);
            ads->mount(s);
        });
    }
    ~LocalAdServer() {
        ads->stop();
        http.reset();
        if (removeDir) std::filesystem::remove_all(dir);
    }
    bool prepared() const { return error.empty(); }
    std::string url(const std::string& path = "") const { return http->url(path); }
};
