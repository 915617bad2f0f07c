#pragma once
// The shop with its ads package against a local ad server started by the test: the remote ad
// configuration, an inventory filling the units the test names, and a generated picture for
// every creative. Answers can be made slow, broken or held back to try the game's defences.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <stb_image_write.h>

#include "engine/core/Settings.h"
#include "engine/sdk/AdSdk.h"
#include "game/ads/AddIds.h"
#include "game/ads/Adds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/AdsProvider.h"
#include "game/ads/GetRegion.h"
#include "tests/gameplay/ShopFixture.h"
#include "tests/net/LocalServer.h"
#include "tests/stock/StoreFixture.h"
#include "tests/support/HangGuard.h"

namespace qm::testing {

// Built-in identifiers (the settings' defaults) and one the remote document may bring.
inline const std::string kInter = Settings::defaultValue("AppLovinInterstitialId");
inline const std::string kRewarded = Settings::defaultValue("AppLovinRVId");
inline const std::string kBanner = Settings::defaultValue("AppLovinBannerId");
inline const std::string kNewInter = "0123456789abcdef";

inline std::string tinyPng() {
    unsigned char px[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) px[i * 4] = 200, px[i * 4 + 1] = 40, px[i * 4 + 2] = 90, px[i * 4 + 3] = 255;
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, 4, 4, 4, px, 16);
    return out;
}

class AdServer {
public:
    struct Unit {
        std::string id, format;
    };
    // What /config.json answers (read on the server thread, so set it before the game asks).
    struct Config {
        int status = 200;
        std::string body;
        int stallMs = 0;  // sends half the body, waits, then the rest
        bool holdUntilReleased = false;
    };

    explicit AdServer(std::vector<Unit> units, float countdownSeconds = 2)
        : units_(std::move(units)),
          countdown_(countdownSeconds),
          png_(tinyPng()),
          server_([this](httplib::Server& s) {
              // One request per connection, so stopping never waits out a kept-alive one.
              s.set_keep_alive_max_count(1);
              s.Get("/config.json",
                    [this](const httplib::Request&, httplib::Response& res) { answerConfig(res); });
              s.Get("/inventory.json", [this](const httplib::Request&, httplib::Response& res) {
                  res.set_content(inventory(), "application/json");
              });
              s.Get("/creatives/ad.png", [this](const httplib::Request&, httplib::Response& res) {
                  res.set_content(png_, "image/png");
              });
          }) {}
    ~AdServer() { release(); }

    void setConfig(Config c) {
        std::lock_guard lock(m_);
        config_ = std::move(c);
    }
    void release() {
        std::lock_guard lock(m_);
        released_ = true;
        cv_.notify_all();
    }
    int configRequests() {
        std::lock_guard lock(m_);
        return configRequests_;
    }
    std::string url(const std::string& path) const { return server_.url(path); }

private:
    std::string inventory() const {
        std::string units;
        for (const Unit& u : units_) {
            if (!units.empty()) units += ",";
            units += R"({"id":")" + u.id + R"(","format":")" + u.format + R"(","countdown_s":)" +
                     std::to_string(countdown_) + R"(,"reward":{"label":"coins","amount":1},)" +
                     R"("creatives":[{"id":"c-)" + u.id + R"(","image":"/creatives/ad.png"}]})";
        }
        return R"({"network":"Test House","units":[)" + units + "]}";
    }
    void answerConfig(httplib::Response& res) {
        std::unique_lock lock(m_);
        ++configRequests_;
        Config c = config_;
        if (c.holdUntilReleased) cv_.wait(lock, [this] { return released_; });
        lock.unlock();
        res.status = c.status;
        if (c.stallMs <= 0) {
            res.set_content(c.body, "application/json");
            return;
        }
        const std::string body = c.body;
        const int stall = c.stallMs;
        res.set_content_provider(body.size(), "application/json",
                                 [body, stall](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0)
                                         std::this_thread::sleep_for(std::chrono::milliseconds(stall));
                                     const size_t half = offset == 0 ? body.size() / 2 : body.size() - offset;
                                     sink.write(body.data() + offset, half);
                                     return true;
                                 });
    }

    std::vector<Unit> units_;
    float countdown_;
    std::string png_;
    std::mutex m_;
    std::condition_variable cv_;
    Config config_;
    bool released_ = false;
    int configRequests_ = 0;
    LocalServer server_;
};

inline std::vector<AdServer::Unit> allUnits() {
    return {{kInter, "interstitial"}, {kRewarded, "rewarded"}, {kBanner, "banner"}};
}

class AdsShopTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Settings::reload();
        // Nothing leaves the machine: the region services are off unless a test points them here.
        Settings::set("PublicIpUrl", "");
        Settings::set("GeoLookupUrl", "");
        AdsProvider::ResetRun();
        GetRegion::ResetRun();
        AddsCalling::ResetRun();
        defaultOptions_ = AdsProvider::DefaultRequestOptions;
    }
    void TearDown() override {
        StoreTest::TearDown();
        AdsProvider::DefaultRequestOptions = defaultOptions_;
        Settings::reload();
        AddIds::Reload();
        AdsProvider::ResetRun();
        GetRegion::ResetRun();
        AddsCalling::ResetRun();
    }
    // Boots the shop with its ads pointed at `server` (the configuration only when `withConfig`).
    ScriptedPlayer& playWithAds(AdServer& server, bool withConfig = true, bool tutorialDone = true) {
        Settings::set("AdServerUrl", server.url(""));
        Settings::set("JsonLink", withConfig ? server.url("/config.json") : "");
        AddIds::Reload();
        return play(tutorialDone);
    }
    AdSdk& sdk() { return engine->service<AdSdk>(); }

    // Plays frame by frame until `done` holds, giving the network wall-clock time; false after
    // `wallSeconds`. Not a timing check: the limit only keeps a broken build from hanging.
    template <class Pred>
    bool playUntil(Pred done, double wallSeconds = kHangGuard.count()) {
        return player->framesUntil(done, wallSeconds);
    }
    // The SDK is up and holds a ready interstitial and rewarded video.
    bool adsReady() {
        return playUntil([&] {
            return sdk().isInterstitialReady(AddIds::AppLovinInterstitialId) &&
                   sdk().isRewardedAdReady(AddIds::AppLovinRVId);
        });
    }
    bool fullScreenAd() { return sdk().fullScreenView() != nullptr; }
    Adds& adds() { return *Adds::Instance(); }
    GameManager& gm() { return *GameManager::Instance(); }
    // The game's interstitial request (the ad-loading panel, then the facade), played through.
    bool interstitialAfterRequest() {
        gm().ShowAds();
        player->wait(GameManager::kAdLoadingSeconds + 0.2f);
        return fullScreenAd();
    }
    // Waits out the countdown and presses the close button, as a player watching to the end.
    bool watchToTheEndAndClose() {
        if (!playUntil([&] { return player->isShown("AdClose"); })) return false;
        if (!player->press("AdClose")) return false;
        player->frames(2);
        return !fullScreenAd();
    }

private:
    HttpOptions defaultOptions_;
};

}  // namespace qm::testing
