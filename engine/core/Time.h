#pragma once
// Engine clocks. Game time = real time x timeScale; a time scale of 0 freezes game-time waits
// and the physics step but not real-time waits.

namespace qm {

struct Time {
    double time = 0;          // game seconds since start
    double unscaledTime = 0;  // real seconds since start
    float deltaTime = 0;      // game seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 50.0f;   // physics step, game seconds
    float maximumDeltaTime = 1.0f / 3.0f;  // caps a long stall so it does not run dozens of steps
    double fixedTime = 0;                  // game time of the last physics step
    long frameCount = 0;
    int fixedStepsThisFrame = 0;
    int targetFrameRate = -1;  // frames per second the windowed loop paces itself to; <= 0: unpaced
};

}  // namespace qm
