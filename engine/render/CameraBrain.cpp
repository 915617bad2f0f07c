#include "engine/render/CameraBrain.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"

namespace qm {

namespace {
CameraPose poseOf(const VirtualCamera& v) {
    return {v.eyePosition(), v.eyeRotation(), v.fieldOfView};
}
CameraPose mixPose(const CameraPose& a, const CameraPose& b, float w) {
    return {glm::mix(a.position, b.position, w), glm::slerp(a.rotation, b.rotation, w),
            glm::mix(a.fieldOfView, b.fieldOfView, w)};
}
}  // namespace

CameraPose CameraBrain::currentPose() const {
    Transform& t = transform();
    Camera* cam = gameObject().getComponent<Camera>();
    return {t.position(), t.rotation(), cam ? cam->fieldOfView : 60.0f};
}

bool CameraBrain::hasShownPose() const {
    // Only the last frame's, and only a view that stays where it is when the camera's carrier
    // moves (a close view): a view carried along with the camera (the player's eyes) is where the
    // camera's transform is.
    const VirtualCamera* live = live_.get();
    if (!live || engine().time().frameCount - shownFrame_ > 1) return false;
    auto root = [](const Transform* t) {
        while (t->parent()) t = t->parent();
        return t;
    };
    return root(&live->transform()) != root(&transform());
}

void CameraBrain::apply(const CameraPose& p) {
    shown_ = p;
    shownFrame_ = engine().time().frameCount;
    transform().setPosition(p.position);
    transform().setRotation(p.rotation);
    if (Camera* cam = gameObject().getComponent<Camera>()) cam->fieldOfView = p.fieldOfView;
}

void CameraBrain::tick(float gameDt, float realDt) {
    auto& rs = engine().service<RenderSystem>();
    VirtualCamera* best = rs.winningVirtualCamera();
    VirtualCamera* live = live_.get();
    if (best != live) {
        if (best) {
            if (!everShown_ || defaultBlend.isCut()) {
                blending_ = false;
            } else {
                // Blend from where the camera is now: a live outgoing camera is followed as it
                // moves; an interrupted blend or no camera at all is frozen where it stood.
                fromIsSnapshot_ = blending_ || !live;
                fromSnapshot_ = currentPose();
                from_ = fromIsSnapshot_ ? nullptr : live;
                blend_ = defaultBlend;
                elapsed_ = 0;
                blending_ = true;
            }
            everShown_ = true;
        } else {
            blending_ = false;  // nothing enabled: the camera stays where it is
        }
        live_ = best;
        cameraActivated.invoke(best, live);
    }
    VirtualCamera* target = live_.get();
    if (!target) return;
    CameraPose to = poseOf(*target);
    if (blending_) {
        elapsed_ += ignoreTimeScale ? realDt : gameDt;
        if (elapsed_ >= blend_.time) {
            blending_ = false;
        } else {
            if (!fromIsSnapshot_) {
                if (VirtualCamera* f = from_.get(); f && f->isActiveAndEnabled())
                    fromSnapshot_ = poseOf(*f);
                else
                    fromIsSnapshot_ = true;  // it went away: hold its last pose
            }
            apply(mixPose(fromSnapshot_, to, blend_.weight(elapsed_)));
            return;
        }
    }
    apply(to);
}

void CameraBrain::onEnable() {
    engine().service<RenderSystem>().add(this);
}
void CameraBrain::onDisable() {
    if (auto* rs = engine().findService<RenderSystem>()) rs->remove(this);
}

}  // namespace qm
