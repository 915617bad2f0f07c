/*
 * Flattens the element trees of the active canvases into nodes_, then answers drawing and input
 * from that one list. traverse() rebuilds it from nothing, with visit() going depth first so a
 * parent lands before its children; drawList() reads it forwards and raycast() backwards, so what
 * is painted last is hit first. A PointerState per pointer id lives from press to release and ties
 * the pointer calls together, while selected_ picks the field that gets text and keys. Controls
 * receive new input only while some EventSystem is active and enabled; without one, a press in
 * progress is cancelled.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Interactive.h"
#include "engine/ui/Text.h"

namespace qm::ui {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
}
UiSystem::~UiSystem() = default;

UiSystem& uiSystem() {
    return Engine::current().service<UiSystem>();
}
bool click(Interactive& control) {
    return uiSystem().click(control);
}

// Registration ---------------------------------------------------------------------------

void UiSystem::addCanvas(Canvas& c) {
    // Erasing first means adding a canvas twice moves it to the back instead of listing it twice;
    // dead references are swept out in the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
    canvases_.push_back(&c);
}

void UiSystem::removeCanvas(Canvas& c) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

void UiSystem::addEventSystem(EventSystem& e) {
    std::erase_if(eventSystems_, [&](const Ref<EventSystem>& r) { return !r || r.get() == &e; });
    eventSystems_.push_back(&e);
}

void UiSystem::removeEventSystem(EventSystem& e) {
    std::erase_if(eventSystems_, [&](const Ref<EventSystem>& r) { return !r || r.get() == &e; });
    // Another enabled event system keeps input on, so presses in progress carry on undisturbed.
    if (eventSystem()) return;
    // Input is off: presses in progress end without a click, like a lifted finger.
    auto pointers = std::move(pointers_);
    // The map is emptied before cancel() runs, because cancelling calls into controls, and one
    // that came back into the pointer methods would otherwise change the map being walked.
    pointers_.clear();
    for (auto& [id, s] : pointers) cancel(s);
}

EventSystem* UiSystem::eventSystem() const {
    // Searched from the back: of several enabled event systems the one added last wins, and
    // disabling it hands over to the one before.
    for (auto it = eventSystems_.rbegin(); it != eventSystems_.rend(); ++it)
        if (EventSystem* e = it->get(); e && e->isActiveAndEnabled()) return e;
    return nullptr;
}

// Layout ---------------------------------------------------------------------------------

void UiSystem::layout() {
    traverse();
}

// Runs again for each draw list and each raycast, not just once per frame, so an element moved a
// moment ago is hit and painted where it now is. It also replaces the raw Element pointers in
// nodes_, which must not be used across frames.
void UiSystem::traverse() {
    nodes_.clear();
    screenHeight_ = float(engine_.service<Screen>().height());
    // Must come before the loop below, which dereferences the references without a null check.
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> order;
    for (auto& r : canvases_)
        if (r->isActiveAndEnabled()) order.push_back(r.get());
    // The stable sort keeps canvases of equal sortOrder in the order they were added, so ties do
    // not flicker between frames.
    std::stable_sort(order.begin(), order.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : order) {
        c->applyScreen();
        Transform* parent = c->transform().parent();
        glm::mat4 parentWorld = parent ? parent->localToWorld() : glm::mat4(1.0f);
        // As the root skips syncLayout(), the parent size and pivot given here go unused; its
        // children get the canvas's own.
        visit(c->element(), parentWorld, {0, 0}, {0.5f, 0.5f}, 1.0f, true, {}, false, c->sortOrder, true);
    }
}

void UiSystem::visit(Element& e, const glm::mat4& parentWorld, glm::vec2 parentSize, glm::vec2 parentPivot,
                     float alpha, bool blocks, RectF clip, bool clipped, int canvasOrder, bool isRoot) {
    GameObject& obj = e.gameObject();
    if (!obj.activeSelf() || obj.isDestroyed()) return;
    // Goes before the matrix and size are read below; this element's size is then handed to its
    // children, so layout flows strictly from parent to child.
    if (!isRoot) e.syncLayout(parentSize, parentPivot);
    glm::mat4 world = parentWorld * localMatrix(e.transform());
    glm::vec2 size = e.cachedSize();
    // Corners relative to the pivot, which is the local origin: size 100 x 40 with pivot (0.5,
    // 0.5) gives lo (-50, -20) and hi (50, 20).
    glm::vec2 lo = -e.pivot * size, hi = (glm::vec2(1.0f) - e.pivot) * size;
    glm::vec2 mn(1e30f), mx(-1e30f);
    // All four corners are needed, since under rotation any of them can be the outermost.
    for (glm::vec2 c : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
        glm::vec4 w = world * glm::vec4(c, 0.0f, 1.0f);
        mn = glm::min(mn, glm::vec2(w));
        mx = glm::max(mx, glm::vec2(w));
    }
    // Flips y from bottom-left to top-left origin: on a 1080 pixel high screen a top edge at y
    // 1060 becomes 20.
    RectF rect{mn.x, screenHeight_ - mx.y, mx.x - mn.x, mx.y - mn.y};
    for (CanvasGroup* g : obj.getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Nested groups multiply, so 0.5 inside 0.5 shows at 0.25. Blocking works the other way:
        // once a group switches it off, no group further down can switch it back on.
        alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        blocks = blocks && g->blocksRaycasts;
    }
    for (Interactive* i : obj.getComponents<Interactive>()) i->refreshTint();
    // The length of the matrix's y axis, which rotation leaves unchanged.
    float pixelScale = glm::length(glm::vec3(world[1]));
    nodes_.push_back({&e, rect, clip, clipped, alpha, blocks, pixelScale, world, canvasOrder});
    // Narrowed only after the node was stored, so an element is not clipped by its own rectangle,
    // only its descendants are. Nested clips intersect.
    if (e.clipChildren) {
        clip = clipped ? clip.intersect(rect) : rect;
        clipped = true;
    }
    for (Transform* child : e.transform().children()) {
        GameObject& c = child->gameObject();
        if (!c.activeSelf()) continue;  // visit would skip it too; this spares the lookup
        // A child without an Element ends the walk there: its whole subtree is neither painted nor
        // hit.
        if (Element* ce = c.getComponent<Element>())
            visit(*ce, world, size, e.pivot, alpha, blocks, clip, clipped, canvasOrder, false);
    }
}

void UiSystem::lateUpdate(float) {
    traverse();
}

// The returned reference is to a member that the next call refills, so callers should not keep it.
const std::vector<DrawItem>& UiSystem::drawList() {
    traverse();
    draw_.clear();
    const InputField* focused = dynamic_cast<const InputField*>(selected_.get());
    for (const Node& n : nodes_) {
        // Several graphics on one object are painted in component order.
        for (auto& comp : n.element->gameObject().components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g || g->isDestroyed() || !g->enabled()) continue;
            DrawItem d;
            d.element = n.element;
            d.image = dynamic_cast<const Image*>(g);
            d.text = dynamic_cast<const Text*>(g);
            if (!d.image && !d.text) continue;
            d.rect = n.rect;
            d.clip = n.clip;
            d.clipped = n.clipped;
            d.alpha = n.alpha;
            d.color = g->color * g->tint;
            d.color.a *= n.alpha;
            d.pixelScale = n.pixelScale;
            d.world = n.world;
            d.canvasOrder = n.canvasOrder;
            d.caret = focused && d.text && focused->textComponent.get() == d.text && focused->caretVisible();
            draw_.push_back(d);
        }
    }
    return draw_;
}

// Hit testing ----------------------------------------------------------------------------

bool UiSystem::catchesRays(Element& e) {
    // An enabled Interactive catches the point even without a graphic, and whether it is
    // interactable is not asked: a greyed-out button still shields what lies beneath it.
    for (auto& comp : e.gameObject().components()) {
        if (comp->isDestroyed()) continue;
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled() && g->raycastTarget) return true;
        if (auto* i = dynamic_cast<Interactive*>(comp.get()); i && i->enabled()) return true;
    }
    return false;
}

Element* UiSystem::raycast(glm::vec2 pos) {
    traverse();
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->blocks || !it->rect.contains(pos) || (it->clipped && !it->clip.contains(pos))) continue;
        if (catchesRays(*it->element)) return it->element;
    }
    return nullptr;
}

// Climbs from the hit element through its parents to the nearest control that `want` accepts, so a
// press on a button's label reaches the button. Different predicates on one hit can give different
// controls, such as a button for the press and an ancestor for the drag.
Interactive* UiSystem::controlAt(Element* hit, bool (*want)(const Interactive&)) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (Interactive* i : t->gameObject().getComponents<Interactive>())
            if (i->isActiveAndEnabled() && want(*i)) return i;
    return nullptr;
}

bool UiSystem::isPointerOverUi(glm::vec2 pos) {
    return eventSystem() && raycast(pos);
}

bool UiSystem::wantsKeyboard() const {
    auto* f = dynamic_cast<const InputField*>(selected_.get());
    return f && f->isFocused() && eventSystem();
}

void UiSystem::setSelected(Interactive* control) {
    Interactive* old = selected_.get();
    if (old == control) return;
    // Stored before the callbacks, so a control that asks for the selection from deselect() or
    // select() already sees the new one.
    selected_ = control;
    if (old) old->deselect();
    if (control) control->select();
}

// Pointer routing ------------------------------------------------------------------------

void UiSystem::cancel(PointerState& s) {
    // cancelPress() stands in for pointerUp(), so no click follows, and endDrag() goes only to a
    // target that had a beginDrag().
    if (Interactive* p = s.pressed.get()) p->cancelPress();
    if (s.dragging)
        if (Interactive* d = s.dragTarget.get()) d->endDrag({});
    s = PointerState{};
}

bool UiSystem::pointerDown(glm::vec2 pos, int pointerId) {
    // Recorded before anything can return, so presses that the UI ignores are in the record too.
    engine_.recordInput({.op = InputOp::PointerDown, .a = pos.x, .b = pos.y, .i = pointerId});
    // A second press with an id still held means its release never came; the old press is
    // cancelled, not clicked.
    if (auto old = pointers_.find(pointerId); old != pointers_.end()) {
        cancel(old->second);
        pointers_.erase(old);
    }
    if (!eventSystem()) return false;
    Element* hit = raycast(pos);
    Interactive* control = controlAt(hit, [](const Interactive&) { return true; });
    // Comes before the return for a miss, so a press on empty space also drops the selection.
    if (selected_ && selected_.get() != control) setSelected(nullptr);
    if (!hit) return false;
    PointerState s;
    s.pressPos = s.lastPos = pos;
    // A control that is not interactable gets no press, yet the call still returns true and the
    // game does not see the event.
    if (control && control->isInteractable()) s.pressed = control;
    if (Interactive* d = controlAt(hit, [](const Interactive& i) { return i.wantsDrag(); });
        d && d->isInteractable())
        s.dragTarget = d;
    pointers_[pointerId] = s;
    if (Interactive* p = s.pressed.get()) p->pointerDown({pointerId, pos, pos, {0, 0}});
    return true;
}

bool UiSystem::pointerMove(glm::vec2 pos, int pointerId) {
    auto it = pointers_.find(pointerId);
    // Plain hovering only reports whether UI lies below and is not recorded.
    if (it == pointers_.end()) return isPointerOverUi(pos);
    engine_.recordInput({.op = InputOp::PointerMove, .a = pos.x, .b = pos.y, .i = pointerId});
    PointerState& s = it->second;
    EventSystem* es = eventSystem();
    if (!es) {
        cancel(s);
        pointers_.erase(it);
        return false;
    }
    PointerEvent ev{pointerId, pos, s.pressPos, pos - s.lastPos};
    s.lastPos = pos;
    Interactive* d = s.dragTarget.get();
    // Measured from the press point, not the last move: with a threshold of 10, moves to 6 and
    // then 12 pixels away start the drag on the second. When the drag belongs to another control
    // than the press, the press is cancelled, so letting go does not click it.
    if (!s.dragging && d && glm::length(pos - s.pressPos) >= es->dragThreshold) {
        s.dragging = true;
        if (Interactive* p = s.pressed.get(); p && p != d) {
            p->cancelPress();
            s.pressed.reset();
        }
        d->beginDrag(ev);
    }
    if (s.dragging && d && d->isInteractable()) d->drag(ev);
    return true;
}

bool UiSystem::pointerUp(glm::vec2 pos, int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    engine_.recordInput({.op = InputOp::PointerUp, .a = pos.x, .b = pos.y, .i = pointerId});
    // Copied and erased before any callback, so a handler that sends pointer input of its own
    // finds this press already finished.
    PointerState s = it->second;
    pointers_.erase(it);
    if (!eventSystem()) {
        cancel(s);
        return false;
    }
    PointerEvent ev{pointerId, pos, s.pressPos, pos - s.lastPos};
    if (s.dragging)
        if (Interactive* d = s.dragTarget.get()) d->endDrag(ev);
    if (Interactive* p = s.pressed.get()) {
        p->pointerUp(ev);
        // A click needs the release over the control that took the press, still usable.
        Interactive* under = controlAt(raycast(pos), [](const Interactive&) { return true; });
        if (under == p && p->isInteractable()) {
            // Set before the handler runs, as click() compares only the address afterwards.
            lastClicked_ = p;
            p->pointerClick(ev);
        }
    }
    return true;
}

bool UiSystem::wheel(glm::vec2 pos, float notches) {
    engine_.recordInput({.op = InputOp::Wheel, .a = pos.x, .b = pos.y, .c = notches});
    if (!eventSystem()) return false;
    Element* hit = raycast(pos);
    if (!hit) return false;
    // True is returned below even when nothing scrolls: UI under the pointer takes the wheel.
    if (Interactive* s = controlAt(hit, [](const Interactive& i) { return i.wantsScroll(); });
        s && s->isInteractable())
        s->scroll(notches);
    return true;
}

bool UiSystem::textInput(std::string_view utf8) {
    engine_.recordInput({.op = InputOp::Text, .name = std::string(utf8)});
    if (!eventSystem()) return false;
    auto* f = dynamic_cast<InputField*>(selected_.get());
    return f && f->isInteractable() && f->typeText(utf8);
}

bool UiSystem::keyDown(UiKey key) {
    engine_.recordInput({.op = InputOp::UiKey, .i = int(key)});
    if (!eventSystem()) return false;
    auto* f = dynamic_cast<InputField*>(selected_.get());
    return f && f->isInteractable() && f->keyPressed(key);
}

// Test helpers ---------------------------------------------------------------------------

bool UiSystem::click(Interactive& control) {
    glm::vec2 at = control.element().screenRect().center();
    // Cleared so that an earlier click on the same control cannot count for this one.
    lastClicked_ = nullptr;
    pointerDown(at, kTestPointer);
    pointerUp(at, kTestPointer);
    return lastClicked_ == &control;
}

bool UiSystem::tap(glm::vec2 pos) {
    // Reports whether the press landed on UI, not whether something was clicked.
    bool took = pointerDown(pos, kTestPointer);
    pointerUp(pos, kTestPointer);
    return took;
}

void UiSystem::drag(glm::vec2 from, glm::vec2 to, int steps) {
    pointerDown(from, kTestPointer);
    // At least one step, which avoids dividing by zero and makes the last move land exactly on
    // `to`; with 8 steps the first goes an eighth of the way.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        pointerMove(from + (to - from) * (float(i) / float(steps)), kTestPointer);
    pointerUp(to, kTestPointer);
}

}  // namespace qm::ui
