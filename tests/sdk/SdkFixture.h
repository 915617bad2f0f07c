#pragma once
// The ad SDK in a bare headless engine, against an ad server on 127.0.0.1 started by the test:
// either the real quillmart-adserver (generated creatives, its switches) or routes of the
// test's own for broken answers. Every SDK event is recorded in order as one line, so a test
// reads what the adapter above would have seen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <stb_image_write.h>

#include "app/quillmart-adserver/AdServer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/sdk/AdSdk.h"
#include "tests/net/LocalAdServer.h"
#include "tests/net/LocalServer.h"

namespace qm::sdktest {

inline const std::string kInter = Settings::defaultValue("AppLovinInterstitialId");
inline const std::string kRewarded = Settings::defaultValue("AppLovinRVId");
inline const std::string kBanner = Settings::defaultValue("AppLovinBannerId");

inline std::string png(int w, int h) {
    std::vector<unsigned char> px(std::size_t(w) * std::size_t(h) * 4, 180);
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, w, h, 4, px.data(), w * 4);
    return out;
}

inline void appendTo(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<char*>(data), std::size_t(size));
}

// A picture in a format the decoder knows but the game never takes.
inline std::string bmp(int w, int h) {
    std::vector<unsigned char> px(std::size_t(w) * std::size_t(h) * 4, 90);
    std::string out;
    stbi_write_bmp_to_func(appendTo, &out, w, h, 4, px.data());
    return out;
}

// A small PNG whose first data chunk claims `bytes` (the file holds a few dozen).
inline std::string pngWithChunkClaiming(std::uint32_t bytes) {
    std::string p = png(4, 4);
    const std::size_t at = p.find("IDAT") - 4;
    for (int k = 0; k < 4; ++k) p[at + k] = char(bytes >> (24 - 8 * k));
    return p;
}

// A JPEG whose first Huffman table claims 510 codes of the 256 the format allows (a decoder that
// trusts it writes past its table).
inline std::string jpegWithOversizedHuffmanTable() {
    std::vector<unsigned char> px(16 * 16 * 3, 120);
    std::string jpg;
    stbi_write_jpg_to_func(appendTo, &jpg, 16, 16, 3, px.data(), 90);
    const std::size_t at = jpg.find("\xFF\xC4");
    if (at == std::string::npos) return jpg;
    const std::size_t length = std::size_t(static_cast<unsigned char>(jpg[at + 2])) << 8 |
                               static_cast<unsigned char>(jpg[at + 3]);
    std::string table(1, '\x00');  // class 0, slot 0
    table += std::string(14, '\x00') + "\xFF\xFF" + std::string(510, '\x01');
    const std::size_t newLength = table.size() + 2;
    std::string segment = "\xFF\xC4" + std::string(1, char(newLength >> 8)) + char(newLength & 0xFF) + table;
    return jpg.replace(at, 2 + length, segment);
}

// A JPEG whose scan decodes its first component with tables 3 and 2, which it never defines.
inline std::string jpegScanWithUndefinedTables() {
    std::vector<unsigned char> px(16 * 16 * 3, 120);
    std::string jpg;
    stbi_write_jpg_to_func(appendTo, &jpg, 16, 16, 3, px.data(), 90);
    const std::size_t sos = jpg.find("\xFF\xDA");
    if (sos != std::string::npos) jpg[sos + 6] = '\x32';  // marker, length, count, component id, tables
    return jpg;
}

// The SDK's connections outlive a server made inside a test body; without keep-alive the
// server's stop need not wait for them to time out.
inline void keepNoConnections(httplib::Server& s) {
    s.set_keep_alive_max_count(1);
}

// The real ad server on a content folder of its own, in this process.
struct RealAdServer : LocalAdServer {
    explicit RealAdServer(AdServerOptions o = {})
        : LocalAdServer(std::filesystem::temp_directory_path() /
                            ("qm-sdk-" + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name()),
                        o) {
        removeDir = true;
        EXPECT_TRUE(prepared()) << error;
    }
};

class SdkFixture : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> events;  // "interstitial loaded inter-1", "rewarded reward coins 1" ...

    SdkFixture() {
        engine.registerScene("Empty", [](Scene&) {});
        engine.boot("Empty");
        record("interstitial", sdk().interstitial);
        record("rewarded", sdk().rewarded);
        record("banner", sdk().banner);
        sdk().onInitialized.addListener([this] { events.push_back("initialised"); });
    }

    AdSdk& sdk() { return engine.service<AdSdk>(); }

    void record(const std::string& kind, AdEvents& e) {
        e.onLoaded.addListener(
            [=, this](const AdInfo& i) { events.push_back(kind + " loaded " + i.creativeId); });
        e.onLoadFailed.addListener([=, this](const std::string& id, const AdError& err) {
            events.push_back(kind + " load failed " + std::to_string(err.code));
            lastError = err.message;
        });
        e.onDisplayed.addListener(
            [=, this](const AdInfo& i) { events.push_back(kind + " displayed " + i.creativeId); });
        e.onDisplayFailed.addListener([=, this](const AdInfo&, const AdError& err) {
            events.push_back(kind + " display failed " + std::to_string(err.code));
        });
        e.onHidden.addListener([=, this](const AdInfo&) { events.push_back(kind + " hidden"); });
        e.onClicked.addListener([=, this](const AdInfo&) { events.push_back(kind + " clicked"); });
        e.onRevenuePaid.addListener([=, this](const AdInfo& i) { revenue += i.revenue; });
        e.onRewardReceived.addListener([=, this](const AdInfo&, const AdReward& r) {
            events.push_back(kind + " reward " + r.label + " " + std::to_string(r.amount));
        });
    }

    std::string lastError;
    double revenue = 0;

    void start(const std::string& serverUrl, const std::string& key = "") {
        sdk().setServerUrl(serverUrl);
        if (!key.empty()) sdk().setSdkKey(key);
        sdk().initialize();
    }

    // Frames of 1/60 s until `done` (the network needs real time: a short sleep per frame);
    // the real-time cap only keeps a broken test from hanging.
    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds cap = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + cap;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine.step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Simulated seconds: the countdowns run on the engine's real clock, which step() advances.
    void stepSeconds(float s) {
        for (int i = 0, n = int(s * 60.0f + 0.5f); i < n; ++i) engine.step(1.0f / 60.0f);
    }
    bool saw(const std::string& line) const {
        return std::find(events.begin(), events.end(), line) != events.end();
    }
    bool sawPrefix(const std::string& prefix) const {
        return std::any_of(events.begin(), events.end(),
                           [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    }
    GameObject* child(const char* name) {
        GameObject* v = sdk().fullScreenView();
        if (!v) return nullptr;
        std::vector<Transform*> todo{&v->transform()};
        while (!todo.empty()) {
            Transform* t = todo.back();
            todo.pop_back();
            if (t->gameObject().name == name) return &t->gameObject();
            for (Transform* c : t->children()) todo.push_back(c);
        }
        return nullptr;
    }
};

}  // namespace qm::sdktest
