#pragma once
// The windowed game: opens the window, boots the first scene and runs Engine::step with the
// measured frame time, drawing each frame (3D, then the UI) until quit or --seconds.
#include <functional>
#include <string>

#include "app/quillmart/Options.h"
#include "engine/core/Engine.h"

namespace qm {
class Window;
}

// What a check driving the real loop plugs in; all optional.
struct WindowedHooks {
    // At the start of every frame, before the window's events are read (push SDL events here).
    // Returning false ends the run after this frame.
    std::function<bool(qm::Window&)> beforeFrame;
    // Just before each step, with its frame time (the replay recording).
    std::function<void(float)> beforeStep;
    // A replay: each step's frame time comes from here (false ends the run) and the window's
    // input and size stay out of the game (the recording has its own).
    std::function<bool(float&)> replayStep;
    // After the frame is drawn, before the swap: the back buffer can be read.
    std::function<void(qm::Window&)> beforeSwap;
    // After every frame with its measured time in ms (events, step and draw, up to the finished
    // swap; not the wait for the target frame rate). GPU work is only finished with --report.
    std::function<void(double)> afterFrame;
    std::string* windowError = nullptr;  // receives the reason when no window could be opened
    // With --report: receives the window's and the frames' figures as members of the run's
    // report (",\"renderer\":…"); the caller prints the one report object.
    std::string* report = nullptr;
};

// Returns the process exit code (1 when no window could be opened).
int runWindowed(qm::Engine& engine, const Options& options, const std::string& firstScene,
                const WindowedHooks& hooks = {});
