#pragma once
// The UI service: lays out every canvas once per frame (late update), routes input to the
// controls and hands drawers the ordered list of what to paint.
//
// Input from the window (positions in window pixels, origin top-left). Each call returns whether
// the UI took the event, so the game's own touch layer can ignore it:
//
//   ui.pointerDown(pos); ui.pointerMove(pos); ui.pointerUp(pos);   // mouse: id 0, touches: own ids
//   ui.wheel(pos, notches); ui.textInput("é"); ui.keyDown(UiKey::Backspace);
//
// Tests press controls through the very same path: ui.click(button) presses and releases at the
// centre of the button's rectangle, so whatever covers it, a canvas group, a disabled event
// system or a non-interactable state is honoured exactly as for a player.
#include <map>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectF.h"

namespace qm {
class Engine;
}

namespace qm::ui {

class Canvas;
class Element;
class EventSystem;
class Image;
class Interactive;
class Text;

// One graphic to paint, in painting order (later items on top).
struct DrawItem {
    Element* element = nullptr;
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
    RectF rect;  // window pixels, origin top-left (bounding box of a rotated element)
    RectF clip;  // valid when clipped
    bool clipped = false;
    glm::vec4 color;       // graphic colour x tint, alpha x the canvas groups' alpha
    float alpha = 1;       // canvas groups' alpha alone
    float pixelScale = 1;  // canvas units -> pixels here (font sizes)
    glm::mat4 world;       // element pivot space -> screen pixels (origin bottom-left)
    bool caret = false;    // a focused input field's text with its caret showing
    int canvasOrder = 0;
};

class UiSystem : public System {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    // Input ------------------------------------------------------------------------------
    bool pointerDown(glm::vec2 pos, int pointerId = 0);
    bool pointerMove(glm::vec2 pos, int pointerId = 0);
    bool pointerUp(glm::vec2 pos, int pointerId = 0);
    bool wheel(glm::vec2 pos, float notches);
    bool textInput(std::string_view utf8);
    bool keyDown(UiKey key);
    // True when a blocking UI element lies under the point (and input is on).
    bool isPointerOverUi(glm::vec2 pos);
    // A text field is being edited: keyboard shortcuts of the game should stand aside.
    bool wantsKeyboard() const;

    // Test helpers on the same path -------------------------------------------------------
    // Press and release at the centre of the control; true when that press clicked it.
    bool click(Interactive& control);
    bool tap(glm::vec2 pos);
    // Press at `from`, move in `steps` to `to`, release.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 8);

    // State --------------------------------------------------------------------------------
    EventSystem* eventSystem() const;
    Interactive* selected() const { return selected_.get(); }
    void setSelected(Interactive* control);
    // Topmost element catching the point, or null.
    Element* raycast(glm::vec2 pos);
    // Everything to paint this frame, laid out now.
    const std::vector<DrawItem>& drawList();
    // Lays out every canvas now (also done each late update).
    void layout();

    void lateUpdate(float dt) override;

    // Registration by the components themselves.
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    void addEventSystem(EventSystem& e);
    void removeEventSystem(EventSystem& e);

    static constexpr int kTestPointer = -1000;

private:
    struct Node {
        Element* element;
        RectF rect;
        RectF clip;
        bool clipped;
        float alpha;
        bool blocks;
        float pixelScale;
        glm::mat4 world;
        int canvasOrder;
    };
    struct PointerState {
        glm::vec2 pressPos{0.0f}, lastPos{0.0f};
        Ref<Interactive> pressed;
        Ref<Interactive> dragTarget;
        bool dragging = false;
    };
    void traverse();
    void visit(Element& e, const glm::mat4& parentWorld, glm::vec2 parentSize, glm::vec2 parentPivot,
               float alpha, bool blocks, RectF clip, bool clipped, int canvasOrder, bool isRoot);
    static bool catchesRays(Element& e);
    static Interactive* controlAt(Element* hit, bool (*want)(const Interactive&));
    void cancel(PointerState& s);

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<EventSystem>> eventSystems_;
    std::vector<Node> nodes_;
    std::vector<DrawItem> draw_;
    std::map<int, PointerState> pointers_;
    Ref<Interactive> selected_;
    Interactive* lastClicked_ = nullptr;
    float screenHeight_ = 0;
};

// The engine's UI system: `ui::click(button)` in a test reads like the player's tap.
UiSystem& uiSystem();
bool click(Interactive& control);

}  // namespace qm::ui
