#pragma once
// The local ad server for development and tests. It serves, from a content folder:
//   /config.json          the remote ad configuration document the game downloads at start
//   /inventory.json       the ad units the SDK may fill and their creatives
//   /creatives/<n>.png    the creatives' pictures
//   /promo/<Kind>.json    the cross-promotion descriptor of a view kind, pictures under /promo/
//   /promo/Video.json     the promotion videos' descriptor; "/promo/<id>.mp4" made on first request
// At start it writes the default documents into the folder where they are missing (edit them
// and the next request sees the change) and generates the creatives' pictures. Switches make it
// misbehave on purpose: no fill, slow answers, bodies trickled out piece by piece, a required
// SDK key.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace qm {

struct AdServerOptions {
    std::filesystem::path contentDir;
    bool noFill = false;  // the inventory lists no units
    int delayMs = 0;      // wait before every answer
    int trickleMs = 0;    // wait between 1 KiB pieces of every body
    std::string sdkKey;   // when set, requests must carry it ("X-Ad-Sdk-Key"), else 401
    bool quiet = false;   // no request lines on stdout
};

class AdServer {
public:
    explicit AdServer(AdServerOptions options);

    // Default documents where missing, generated creatives; false with a one-line error.
    bool prepare(std::string* error);
    void mount(httplib::Server& server);
    // Wakes every waiting handler so the server can stop at once.
    void stop() { stopping_ = true; }

    static std::string defaultConfigDocument();
    static std::string defaultInventoryDocument();
    // Names of the generated pictures (without ".png") and their sizes.
    struct CreativeLook {
        const char* name;
        int width, height;
        const char* title;
        const char* subtitle;
    };
    static const CreativeLook* creatives(std::size_t* count);
    static std::string renderCreativePng(const CreativeLook& look);

    int requestsServed() const { return served_; }

private:
    bool wait(int ms) const;  // false when stopping
    // Encodes the promoted app's clip into `file` unless it is there (requests come on several threads).
    void makeVideo(const std::string& id, const std::filesystem::path& file);
    std::mutex videoMutex_;
    AdServerOptions o_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> served_{0};
};

}  // namespace qm
