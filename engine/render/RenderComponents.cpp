// Registration of the simple render components with the render service.
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"

namespace qm {

namespace {
template <class T>
void enlist(T* c) {
    // The template keyword is needed because the type of c depends on T; that type also picks the
    // overload of add().
    c->engine().template service<RenderSystem>().add(c);
}
template <class T>
void delist(T* c) {
    // With no render service to be found there is no list to leave.
    if (auto* rs = c->engine().template findService<RenderSystem>()) rs->remove(c);
}
}  // namespace

void MeshRenderer::onEnable() {
    enlist(this);
}
void MeshRenderer::onDisable() {
    delist(this);
}
void Light::onEnable() {
    enlist(this);
}
void Light::onDisable() {
    delist(this);
}
void Outline::onEnable() {
    enlist(this);
}
void Outline::onDisable() {
    delist(this);
}
void WorldText::onEnable() {
    enlist(this);
}
void WorldText::onDisable() {
    delist(this);
}

const TextLayout& WorldText::layout() const {
    // Laid out again when the text or alignment has changed; size is not compared, as the layout
    // is in em.
    if (!hasLayout_ || laidOut_ != text || laidOutAlign_ != alignment) {
        laidOut_ = text;
        laidOutAlign_ = alignment;
        hasLayout_ = true;
        const Font* f = Font::defaultFont();
        layout_ = f ? f->layout(text, alignment) : TextLayout{};
    }
    return layout_;
}

float WorldText::drawnSize() const {
    const float width = layout().max.x - layout().min.x;  // em
    // A text 10 em wide at size 0.2 spans 2; with a maxWidth of 1.5 it shrinks to 0.15. A zero
    // width fails the test, so it is never the divisor.
    return maxWidth > 0 && width * fontSize > maxWidth ? maxWidth / width : fontSize;
}

}  // namespace qm
