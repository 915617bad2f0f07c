#pragma once
// A data folder of its own per test (settings.json, the analytics files, preferences) and a local
// collector that records the batches POSTed to it.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "tests/net/LocalServer.h"
#include "tests/support/HangGuard.h"

namespace qm::testing {

class Collector {
public:
    Collector()
        : server_([this](httplib::Server& s) {
              s.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
                  std::lock_guard lock(m_);
                  bodies_.push_back(req.body);
                  contentTypes_.push_back(req.get_header_value("Content-Type"));
                  res.status = status.load();
                  res.set_content("{}", "application/json");
              });
          }) {}
    std::string url() const { return server_.url("/events"); }
    std::vector<std::string> bodies() const {
        std::lock_guard lock(m_);
        return bodies_;
    }
    std::vector<std::string> contentTypes() const {
        std::lock_guard lock(m_);
        return contentTypes_;
    }
    // Every event name received, in order, over all batches.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const std::string& b : bodies()) {
            auto j = nlohmann::json::parse(b, nullptr, false);
            if (j.is_discarded() || !j.contains("events")) continue;
            for (const auto& e : j["events"]) out.push_back(e.value("event", "?"));
        }
        return out;
    }
    std::atomic<int> status{200};

private:
    mutable std::mutex m_;
    std::vector<std::string> bodies_, contentTypes_;
    LocalServer server_;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qm-services-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        DataFolder::setOverride(dir_);
        Prefs::reload();
        Settings::reload();
    }
    void TearDown() override {
        engine.reset();
        DataFolder::clearOverride();
        Prefs::reload();
        Settings::reload();
        std::filesystem::remove_all(dir_);
    }
    // settings.json as a managed install would write it, then read by the game.
    void writeSettings(const std::string& json) {
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "settings.json") << json;
        Settings::reload();
    }
    std::string readFile(const std::filesystem::path& p) const {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<std::string> lines(const std::filesystem::path& p) const {
        std::vector<std::string> out;
        std::ifstream in(p);
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) out.push_back(l);
        return out;
    }
    // Steps frames of `dt` real seconds until `done` holds, giving the local server real time
    // to answer. Not a timing check: the deadline only keeps a broken build from hanging.
    template <class F>
    bool stepUntil(F done, float dt = 1.0f / 60.0f) {
        const auto end = std::chrono::steady_clock::now() + kHangGuard;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine->step(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void steps(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            engine->step(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::filesystem::path dir() const { return dir_; }

    std::unique_ptr<Engine> engine;

private:
    std::filesystem::path dir_;
};

}  // namespace qm::testing
