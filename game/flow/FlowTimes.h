#pragma once
// Start-up timings for --report: when the main menu first ran a frame (from the start of the
// process) and how long a scene change through the loading screen took, from the request to the
// first frame of the new scene.
#include <chrono>
#include <optional>
#include <string>

namespace qm {

struct FlowTimes {
    using Clock = std::chrono::steady_clock;
    static FlowTimes& get();

    Clock::time_point processStart = Clock::now();
    std::optional<double> menuFirstFrameMs;  // process start -> the menu's first frame
    std::optional<Clock::time_point> loadRequested;
    std::string loadScene;
    std::optional<double> loadToFirstFrameMs;  // Load_Scene -> the new scene's first frame
    std::string loadedScene;

    // Called once per frame with the active scene's name.
    void frame(const std::string& activeScene);
    // ",\"menu_ms\":..,\"play_to_gameplay_ms\":.." (null where not measured).
    std::string reportFields() const;
};

}  // namespace qm
