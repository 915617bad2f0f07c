#pragma once
// Put next to a Camera: each frame (after every lateUpdate) it shows the winning virtual camera,
// blending from the previous one with `defaultBlend`. The first camera ever shown is cut to.
// While no virtual camera is enabled the camera stays where it is (its own transform rules).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include "engine/render/CameraBlend.h"

namespace qm {

class VirtualCamera;

struct CameraPose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
};

class CameraBrain : public Component {
public:
    CameraBlend defaultBlend = CameraBlend::easeInOut(2);
    bool ignoreTimeScale = false;  // blend on real time (e.g. while the game is paused)
    // (incoming, outgoing) when the live virtual camera changes; outgoing may be null.
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    VirtualCamera* activeVirtualCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }
    float blendWeight() const { return blending_ ? blend_.weight(elapsed_) : 1; }
    const CameraBlend& activeBlend() const { return blend_; }

    // The pose last shown (the frame on screen) while a virtual camera outside the camera's own
    // hierarchy is live: the camera's transform may have moved with its parent since (the
    // player's body pushed in a physics step), and a tap on the screen is aimed from what the
    // player saw.
    bool hasShownPose() const;
    const CameraPose& shownPose() const { return shown_; }
    // Called by the render system once per frame; dt in seconds (game or real per the flag).
    void tick(float gameDt, float realDt);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    CameraPose currentPose() const;
    void apply(const CameraPose& p);

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> from_;  // outgoing camera, followed live while it exists
    CameraPose fromSnapshot_;  // used once the outgoing camera is gone or was a blend itself
    bool fromIsSnapshot_ = false;
    CameraBlend blend_;
    float elapsed_ = 0;
    bool blending_ = false;
    bool everShown_ = false;
    CameraPose shown_;
    long shownFrame_ = -10;  // the frame that showed it
};

}  // namespace qm
