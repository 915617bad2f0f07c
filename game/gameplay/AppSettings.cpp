/*
 * Controls how many pixels the 3D picture costs, in two layers. On waking, a fixed render scale is
 * worked out from the screen width and the chosen limit. After that, each update may nudge a
 * separate dynamic scale by one step, depending on the last frame's time, and resize the buffers
 * to match.
 */
#include "game/gameplay/AppSettings.h"

#include <algorithm>
#include <cstdio>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace qm {

AppSettings* AppSettings::Instance() {
    return InstanceSlot<AppSettings>::get();
}

Camera* AppSettings::MainCamera() {
    return Camera::main();
}

float AppSettings::ScaleFor(RenderRes res, int screenWidth) {
    // Keeps the division below valid when the screen width is reported as zero.
    const int screen = std::max(screenWidth, 1);
    int target = screen;
    switch (res) {
        case RenderRes::_1440p:
            target = 2560;
            break;
        case RenderRes::_1080p:
            target = 1920;
            break;
        case RenderRes::_720p:
            target = 1280;
            break;
        case RenderRes::_Native:
            break;
    }
    // The upper bound prevents drawing above screen size: a 1280 target on a 2560 screen gives
    // 0.5, while on an 800 screen 1.6 becomes 1. Native divides the width by itself and gives 1.
    return std::clamp(float(target) / float(screen), 0.1f, 1.0f);
}

const char* AppSettings::Name(RenderRes res) {
    switch (res) {
        case RenderRes::_Native:
            return "_Native";
        case RenderRes::_1440p:
            return "_1440p";
        case RenderRes::_1080p:
            return "_1080p";
        case RenderRes::_720p:
            return "_720p";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

void AppSettings::awake() {
    InstanceSlot<AppSettings>::set(this);
    auto& render = engine().service<RenderSystem>();
    Log::info("render", "AppManager initializing");
    // The width is read once, here, so maxScale describes the screen as it was at waking.
    maxScale = ScaleFor(maxRenderSize, render.screenSize().x);
    render.settings().setRenderScale(maxScale);
#ifndef NDEBUG
    // A development build's note; players' logs stay free of it.
    char line[96];
    std::snprintf(line, sizeof line, "Settings render scale to %g%% based on %s", double(maxScale * 100),
                  Name(maxRenderSize));
    Log::info("render", line);
#endif
}

void AppSettings::update() {
    Camera* cam = MainCamera();
    if (!cam) return;
    if (!variableResolution) {
        cam->allowDynamicResolution = false;
        return;
    }
    cam->allowDynamicResolution = true;
    float target = 0;
    switch (targetFramerate) {
        case Framerate::_30:
            target = 1.0f / 30;
            break;
        case Framerate::_60:
            target = 1.0f / 60;
            break;
        case Framerate::_120:
            target = 1.0f / 120;
            break;
        default:
            // An unknown frame rate has no target, so the current scale is left alone.
            return;
    }
    // The real frame time: a paused game still draws as slowly as it does.
    const float last = engine().time().unscaledDeltaTime;
    // At a 30 fps target, a 0.05 s frame exceeds 0.033 s and lowers the scale from 1 to 0.9; a
    // frame on or under target raises it again.
    const float step = last > target ? -kDynamicStep : kDynamicStep;
    // The clamp needs minScale to be no greater than 1.
    currentDynamicScale = std::clamp(currentDynamicScale + step, minScale, 1.0f);
    // The bias weakens the scale on one axis: at 0.25 with a scale of 0.8, width takes it fully
    // (0.8) and height by half (0.9). At 0 only the width shrinks, at 1 only the height.
    const float w = glm::mix(1.0f, currentDynamicScale, std::clamp((1 - axisBias) * 2, 0.0f, 1.0f));
    const float h = glm::mix(1.0f, currentDynamicScale, std::clamp(axisBias * 2, 0.0f, 1.0f));
    engine().service<RenderSystem>().settings().resizeBuffers(w, h);
}

void AppSettings::ToggleSRPBatcher(bool enabled) {
    engine().service<RenderSystem>().settings().srpBatcher = enabled;
}

}  // namespace qm
