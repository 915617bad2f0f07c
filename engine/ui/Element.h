#pragma once
// The layout rectangle every UI object carries. Coordinates are canvas units (the canvas scales
// them to pixels), y grows upwards, as authored layouts are written:
//
//   anchorMin/anchorMax  fractions of the parent rectangle the corners are tied to
//   pivot                the point of this rectangle (0..1) that its position refers to
//   anchoredPosition     the pivot's offset from the anchor reference point
//   sizeDelta            size beyond the anchored span (equals the size when both anchors meet)
//
// The object's Transform stays the truth for tweens: its local position is the pivot's offset
// from the parent's pivot, and its world position is the pivot in screen pixels (origin
// bottom-left), so moving a UI object to another's world position works as for any object. When
// the parent's size changes (a resized window) the anchored position is kept and the local
// position follows; when something writes the local position (a tween), the anchored position
// follows it.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectF.h"

namespace qm::ui {

class Canvas;

class Element : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    // Children are cut to this rectangle when drawn and when hit (scroll view viewports).
    bool clipChildren = false;

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);

    // Anchored at one point of the parent: anchors = anchor, pivot = anchor unless given.
    void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    void place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    // Fills the parent, inset by the margins (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Resolved size in canvas units.
    glm::vec2 size();
    // The rectangle on screen in window pixels (origin top-left), the transform's scale and
    // rotation included (as its bounding box).
    RectF screenRect();
    // Scale from canvas units to pixels at this element (canvas scale x transform scales).
    float pixelScale();

    Element* parentElement() const;
    Canvas* canvas() const;
    // The element on `obj`, added when missing.
    static Element& of(GameObject& obj);

    // Brings this element's transform in line with its parent rectangle. Called top-down by the
    // UI system each frame and by the accessors above along the parent chain.
    void syncLayout(glm::vec2 parentSize, glm::vec2 parentPivot);
    glm::vec2 cachedSize() const { return size_; }

private:
    friend class Canvas;
    void resolveChain();
    glm::vec2 referenceOffset(glm::vec2 parentSize, glm::vec2 parentPivot) const;

    glm::vec2 anchored_{0.0f};
    glm::vec2 writtenLocal_{0.0f};  // the local position this element last wrote
    glm::vec2 refSeen_{0.0f};       // the reference offset that write used
    glm::vec2 size_{100.0f, 100.0f};
};

// Local matrix of a transform (translation x rotation x scale).
glm::mat4 localMatrix(const Transform& t);

}  // namespace qm::ui
