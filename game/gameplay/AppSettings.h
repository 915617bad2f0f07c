#pragma once
// The render-size limit and dynamic resolution of a scene. When it wakes it fixes the static
// render scale so the 3D picture is drawn no wider than the chosen width; each frame, when
// dynamic resolution is on, it steps the main camera's buffer scale towards the frame-rate target.
#include "engine/core/Component.h"

namespace qm {

class Camera;

enum class RenderRes : int { _Native = 0, _1440p = 1, _1080p = 2, _720p = 3 };
enum class Framerate : int { _30 = 0, _60 = 1, _120 = 2 };

class AppSettings : public Component {
public:
    static AppSettings* Instance();
    static Camera* MainCamera();

    RenderRes maxRenderSize = RenderRes::_720p;
    bool variableResolution = false;
    Framerate targetFramerate = Framerate::_30;
    float minScale = 0.5f;
    float axisBias = 0.5f;  // 0.5 shares the dynamic scale equally between width and height
    float currentDynamicScale = 1;
    float maxScale = 1;  // the static render scale computed when it woke

    static constexpr float kDynamicStep = 0.1f;

    // Render scale for a screen width: the target width over the screen width, in 0.1 .. 1.
    static float ScaleFor(RenderRes res, int screenWidth);
    static const char* Name(RenderRes res);
    void ToggleSRPBatcher(bool enabled);

protected:
    void awake() override;
    void update() override;
};

}  // namespace qm
