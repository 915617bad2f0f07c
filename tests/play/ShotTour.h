#pragma once
// A picture tour for the windowed play tests: each step acts once when it begins, then waits until
// its condition has held on `settleFrames` frames (so the picture is laid out and drawn) and names
// the picture the shop saves from that frame. A tour still going after three minutes of real time
// stops at the step that did not finish: the limit only keeps a broken build from hanging, and
// under the sanitizers on two busy cores a tour that downloads and decodes videos takes a minute.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/play/WindowedShop.h"

struct ShotStep {
    std::string what;
    std::function<void()> act;    // once, when the step begins
    std::function<bool()> until;  // checked every frame
    std::string shot;             // saved on the frame the step ends
};

class ShotTour {
public:
    ShotTour(WindowedShop& shop, std::vector<ShotStep> steps, int settleFrames)
        : shop_(shop), steps_(std::move(steps)), settleFrames_(settleFrames),
          deadline_(std::chrono::steady_clock::now() + std::chrono::minutes(3)) {}

    // For WindowedHooks::beforeFrame; false ends the run. While `ready` is false (the scene is
    // still coming up) the tour waits.
    bool frame(bool ready) {
        if (next_ >= steps_.size()) return false;
        if (std::chrono::steady_clock::now() > deadline_) {
            failure = steps_[next_].what;
            return false;
        }
        if (!ready) return true;
        ShotStep& s = steps_[next_];
        if (!begun_) s.act(), begun_ = true, settled_ = 0;
        if (s.until() && ++settled_ > settleFrames_) {
            shop_.shot = s.shot;
            ++next_, begun_ = false;
        }
        return true;
    }

    std::string failure;  // the step that did not finish; empty when every step did

private:
    WindowedShop& shop_;
    std::vector<ShotStep> steps_;
    int settleFrames_;
    std::chrono::steady_clock::time_point deadline_;
    std::size_t next_ = 0;
    bool begun_ = false;
    int settled_ = 0;
};
