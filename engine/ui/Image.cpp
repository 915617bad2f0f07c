/*
 * Clamps the fill for readers and sizes the element to its sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Element.h"

namespace qm::ui {

float Image::clampedFill() const {
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    if (!sprite) return;
    Element& e = element();
    glm::vec2 parentSpan(0.0f);
    if (Element* p = e.parentElement()) parentSpan = p->size() * (e.anchorMax - e.anchorMin);
    // The anchored span is added back at layout: a 256 pixel sprite stretched across an 800 wide
    // parent needs -544.
    e.sizeDelta = glm::vec2(float(sprite->width()), float(sprite->height())) - parentSpan;
}

}  // namespace qm::ui
