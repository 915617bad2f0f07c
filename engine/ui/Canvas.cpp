/*
 * Works out how many pixels a canvas unit covers and writes the result into the canvas's own
 * rectangle and transform. Enabling registers the canvas with UiSystem and disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/ui/Element.h"
#include "engine/ui/UiSystem.h"

namespace qm::ui {

namespace {
std::atomic<float> g_userScale{1.0f};
}

void Canvas::setUserScale(float scale) {
    // std::clamp would let NaN through, so a non-finite scale becomes 1 first.
    g_userScale = std::clamp(std::isfinite(scale) ? scale : 1.0f, kMinUserScale, kMaxUserScale);
}

float Canvas::userScale() {
    return g_userScale;
}

float Canvas::scaleFactor() const {
    const Screen& s = engine().service<Screen>();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float logW = std::log2(float(s.width()) / referenceResolution.x);
    float logH = std::log2(float(s.height()) / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving evenly: a 3840x1080 window on a 1920x1080
    // reference gives logs 1 and 0, so a match of 0.5 yields 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m) * (followsUserScale ? g_userScale.load() : 1.0f);
}

// A larger user scale leaves fewer units: 1920x1080 pixels at 1.5 make 1280x720.
glm::vec2 Canvas::size() const {
    const Screen& s = engine().service<Screen>();
    return glm::vec2(float(s.width()), float(s.height())) / scaleFactor();
}

Element& Canvas::element() {
    return Element::of(gameObject());
}

void Canvas::applyScreen() {
    const Screen& s = engine().service<Screen>();
    float k = scaleFactor();
    Element& e = element();
    e.pivot = {0.5f, 0.5f};
    e.anchorMin = e.anchorMax = {0.5f, 0.5f};
    e.size_ = glm::vec2(float(s.width()), float(s.height())) / k;
    e.sizeDelta = e.size_;
    Transform& t = transform();
    t.localPosition = {s.width() * 0.5f, s.height() * 0.5f, 0.0f};
    t.localRotation = glm::quat(1, 0, 0, 0);
    t.localScale = {k, k, 1.0f};
    // Copies the position just written, so these lines must follow the localPosition assignment.
    e.writtenLocal_ = glm::vec2(t.localPosition);
    e.refSeen_ = glm::vec2(t.localPosition);
    e.anchored_ = {0, 0};
}

void Canvas::onEnable() {
    if (transform().parent())
        Log::warning("ui", "canvas '" + gameObject().name + "' is not a scene root; its layout assumes one");
    engine().service<UiSystem>().addCanvas(*this);
}

void Canvas::onDisable() {
    // Uses findService and a null check, so disabling also works when UiSystem is absent.
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace qm::ui
