/*
 * Keeps one shared set of timings: a per-frame call notes when the awaited scene becomes active,
 * and the report turns the results into JSON fields, with null for a missing time.
 */
#include "game/flow/FlowTimes.h"

#include <cstdio>

#include "game/flow/FlowScenes.h"

namespace qm {

FlowTimes& FlowTimes::get() {
    static FlowTimes t;
    return t;
}

void FlowTimes::frame(const std::string& activeScene) {
    auto now = Clock::now();
    if (!menuFirstFrameMs && activeScene == kMainMenuSceneName)
        menuFirstFrameMs = std::chrono::duration<double, std::milli>(now - processStart).count();
    // Clearing the request below makes this run once per load, so later frames of the scene leave
    // the time alone.
    if (loadRequested && activeScene == loadScene) {
        loadToFirstFrameMs = std::chrono::duration<double, std::milli>(now - *loadRequested).count();
        loadedScene = loadScene;
        loadRequested.reset();
    }
}

std::string FlowTimes::reportFields() const {
    auto num = [](const std::optional<double>& v) {
        if (!v) return std::string("null");
        char b[32];
        std::snprintf(b, sizeof b, "%.1f", *v);
        return std::string(b);
    };
    // The leading comma lets the fields follow others in an object.
    return ",\"menu_ms\":" + num(menuFirstFrameMs) + ",\"load_ms\":" + num(loadToFirstFrameMs) +
           ",\"loaded_scene\":\"" + loadedScene + "\"";
}

}  // namespace qm
