/*
 * Turns anchors, pivot, sizeDelta and the parent's size into a local position and a resolved size.
 * resolveChain() gathers the elements from this one up to the nearest canvas and lays them out
 * from the top down, since each needs its parent's finished size. setAnchoredPosition() and the
 * size and screen queries run it first. writtenLocal_ and refSeen_ record the last write, which is
 * how a tween's change to the transform is told apart from the element's own.
 */
#include "engine/ui/Element.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RatioFitter.h"

namespace qm::ui {

glm::mat4 localMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition);
    m *= glm::mat4_cast(t.localRotation);
    return glm::scale(m, t.localScale);
}

glm::vec2 Element::referenceOffset(glm::vec2 parentSize, glm::vec2 parentPivot) const {
    // The pivot picks a point within the anchored span, measured from the parent's pivot. With
    // both anchors at (0, 1) in an 800 x 600 parent pivoted at its centre, the result is (-400,
    // 300).
    glm::vec2 ref = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentSize * (ref - parentPivot);
}

void Element::syncLayout(glm::vec2 parentSize, glm::vec2 parentPivot) {
    // The fitter goes first because it may change the anchors and sizeDelta read below.
    if (RatioFitter* f = gameObject().getComponent<RatioFitter>()) f->fit(parentSize);
    glm::vec3& local = transform().localPosition;
    // The outside write was made against the old reference, so refSeen_ is subtracted before it is
    // replaced. If refSeen_.x is 400 and a tween writes 390, anchored_.x becomes -10; a new
    // reference of 500 then gives 490.
    if (glm::vec2(local) != writtenLocal_) anchored_ = glm::vec2(local) - refSeen_;  // moved from outside
    glm::vec2 ref = referenceOffset(parentSize, parentPivot);
    local.x = anchored_.x + ref.x;
    local.y = anchored_.y + ref.y;
    writtenLocal_ = glm::vec2(local);
    refSeen_ = ref;
    size_ = parentSize * (anchorMax - anchorMin) + sizeDelta;
}

glm::vec2 Element::anchoredPosition() const {
    glm::vec2 local(transform().localPosition);
    return local != writtenLocal_ ? local - refSeen_ : anchored_;
}

void Element::setAnchoredPosition(glm::vec2 p) {
    // Brings refSeen_ in line with the current anchors, so those must be set before this call, as
    // place() and stretch() do.
    resolveChain();
    anchored_ = p;
    glm::vec3& local = transform().localPosition;
    local.x = p.x + refSeen_.x;
    local.y = p.y + refSeen_.y;
    writtenLocal_ = glm::vec2(local);
}

void Element::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    place(anchor, anchor, position, size);
}

void Element::place(glm::vec2 anchor, glm::vec2 pivotPoint, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    sizeDelta = size;
    setAnchoredPosition(position);
}

void Element::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Margins of 10 left and 30 right in a parent 200 wide give a width of 160 centred at -10, so
    // the edges lie at -90 and 70.
    setAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

Element* Element::parentElement() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<Element>() : nullptr;
}

Canvas* Element::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) return c;
    return nullptr;
}

Element& Element::of(GameObject& obj) {
    if (Element* e = obj.getComponent<Element>()) return *e;
    return obj.addComponent<Element>();
}

void Element::resolveChain() {
    std::vector<Element*> chain;
    for (Element* e = this; e; e = e->parentElement()) {
        chain.push_back(e);
        if (e->gameObject().getComponent<Canvas>()) break;
    }
    std::reverse(chain.begin(), chain.end());
    for (size_t i = 0; i < chain.size(); ++i) {
        Element* e = chain[i];
        if (i == 0) {
            if (Canvas* c = e->gameObject().getComponent<Canvas>())
                c->applyScreen();
            else
                e->size_ = e->sizeDelta;  // a rectangle outside any canvas: its own size
            continue;
        }
        e->syncLayout(chain[i - 1]->size_, chain[i - 1]->pivot);
    }
}

glm::vec2 Element::size() {
    resolveChain();
    return size_;
}

RectF Element::screenRect() {
    resolveChain();
    glm::mat4 m = transform().localToWorld();
    glm::vec2 lo = -pivot * size_, hi = (glm::vec2(1.0f) - pivot) * size_;
    glm::vec2 mn(1e30f), mx(-1e30f);
    for (glm::vec2 c : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
        glm::vec4 w = m * glm::vec4(c, 0.0f, 1.0f);
        mn = glm::min(mn, glm::vec2(w));
        mx = glm::max(mx, glm::vec2(w));
    }
    float screenH = float(engine().service<Screen>().height());
    // World y grows upwards, the result's downwards: on a screen 600 high, a top edge at 500
    // becomes y = 100.
    return {mn.x, screenH - mx.y, mx.x - mn.x, mx.y - mn.y};
}

float Element::pixelScale() {
    resolveChain();
    return transform().lossyScale().y;
}

}  // namespace qm::ui
