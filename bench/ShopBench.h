#pragma once
// What the shop benchmarks share: a scratch data folder with the tutorial done and the log quiet
// for the run, and the frame times of the stepped engine (the worst and the mean).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/data/PrefKeys.h"

namespace qm::bench {

class ScratchShop {
public:
    ScratchShop() {
        std::string tpl = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
        dir_ = ::mkdtemp(tpl.data());
        DataFolder::setOverride(dir_);
        Prefs::reload();
        Prefs::setInt(PrefKeys::TutorialDone, 1);
        Log::setEnabled(false);
    }
    ~ScratchShop() {
        Log::setEnabled(true);
        DataFolder::clearOverride();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchShop(const ScratchShop&) = delete;
    ScratchShop& operator=(const ScratchShop&) = delete;

private:
    std::filesystem::path dir_;
};

struct FrameTimes {
    double worst = 0, total = 0;
    long frames = 0;

    // One 1/60 s step of the engine, timed.
    void step(Engine& engine) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(1.0f / 60);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, ms);
        total += ms;
        ++frames;
    }
    void report(benchmark::State& state) const {
        state.counters["worst_frame_ms"] = worst;
        state.counters["mean_frame_ms"] = frames ? total / double(frames) : 0;
    }
};

}  // namespace qm::bench
