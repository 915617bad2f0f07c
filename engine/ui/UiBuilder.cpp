/*
 * Assembles ready-wired UI objects. Everything placed under a parent starts in child, which
 * creates the object and gives it an Element; the calls that follow add components and set
 * starting sizes and colours. The composite controls build their parts first and then point the
 * control's references at them. Callers get the main component back and can adjust it further.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace qm::ui {
namespace {

GameObject& child(Element& parent, std::string name) {
    GameObject& obj = parent.gameObject().scene().createObject(std::move(name), &parent.transform());
    // Copies the layer at creation time, which hands the canvas's layer down through the tree.
    // Changing the parent's layer later does not reach children that already exist.
    obj.layer = parent.gameObject().layer;
    obj.addComponent<Element>();
    return obj;
}

}  // namespace

Canvas& UiBuilder::canvas(Scene& scene, std::string name, glm::vec2 referenceResolution, int sortOrder) {
    // Created without a parent, unlike the objects made by child, so a canvas starts its own tree.
    GameObject& obj = scene.createObject(std::move(name));
    obj.layer = 5;  // the UI layer
    obj.addComponent<Element>();
    Canvas& c = obj.addComponent<Canvas>();
    c.referenceResolution = referenceResolution;
    c.sortOrder = sortOrder;
    return c;
}

EventSystem& UiBuilder::eventSystem(Scene& scene) {
    return scene.createObject("EventSystem").addComponent<EventSystem>();
}

Element& UiBuilder::element(Element& parent, std::string name) {
    return Element::of(child(parent, std::move(name)));
}

Image& UiBuilder::image(Element& parent, std::string name, glm::vec4 color, SpritePtr sprite) {
    Image& img = child(parent, std::move(name)).addComponent<Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return img;
}

Text& UiBuilder::text(Element& parent, std::string name, std::string str, float fontSize) {
    Text& t = child(parent, std::move(name)).addComponent<Text>();
    t.text = std::move(str);
    t.fontSize = fontSize;
    return t;
}

Button& UiBuilder::button(Element& parent, std::string name, std::string label) {
    GameObject& obj = child(parent, std::move(name));
    Element::of(obj).sizeDelta = {320, 90};
    Image& bg = obj.addComponent<Image>();
    Button& b = obj.addComponent<Button>();
    // The background is the graphic that stands for the button's state; the label is a separate
    // child.
    b.targetGraphic = &bg;
    // label() finds this child by the name "Text", so the two strings must stay the same.
    Text& t = text(Element::of(obj), "Text", std::move(label), 36.0f);
    t.color = {0.1f, 0.1f, 0.1f, 1.0f};
    t.element().stretch();
    return b;
}

Slider& UiBuilder::slider(Element& parent, std::string name, float min, float max, float value) {
    GameObject& obj = child(parent, std::move(name));
    Element& root = Element::of(obj);
    root.sizeDelta = {400, 40};
    Slider& s = obj.addComponent<Slider>();
    Image& bg = image(root, "Background", {0.25f, 0.25f, 0.25f, 1.0f});
    bg.element().stretch(0, 10, 0, 10);
    Element& fillArea = element(root, "Fill Area");
    fillArea.stretch(5, 10, 15, 10);
    Image& fill = image(fillArea, "Fill", {0.3f, 0.75f, 0.3f, 1.0f});
    // Slider::updateVisuals rewrites the anchors of the fill and the handle on each update, so
    // only their sizes are worth setting here.
    fill.element().sizeDelta = {10, 0};
    Element& handleArea = element(root, "Handle Slide Area");
    handleArea.stretch(10, 0, 10, 0);
    Image& handle = image(handleArea, "Handle", {1, 1, 1, 1});
    // The handle's anchors meet in one point along the slide axis, so its width comes from this 30
    // alone; the 0 adds nothing to the height of the slide area.
    handle.element().sizeDelta = {30, 0};
    // Assigned before the limits and the value, because each of those setters redraws and skips
    // elements that are not set.
    s.fillRect = &fill.element();
    s.handleRect = &handle.element();
    s.targetGraphic = &handle;
    // The limits go in before the value, which would otherwise be clamped to the default 0 to 1.
    // For 10 to 20 the stored 0 first becomes 1 (limits 10 and 1), then 10 (limits 10 and 20), and
    // then takes the requested value.
    s.setMinValue(min);
    s.setMaxValue(max);
    s.setValueWithoutNotify(value);
    return s;
}

InputField& UiBuilder::inputField(Element& parent, std::string name, std::string placeholder) {
    GameObject& obj = child(parent, std::move(name));
    Element& root = Element::of(obj);
    root.sizeDelta = {500, 80};
    Image& bg = obj.addComponent<Image>();
    InputField& f = obj.addComponent<InputField>();
    f.targetGraphic = &bg;
    Text& ph = text(root, "Placeholder", std::move(placeholder), 32.0f);
    ph.color = {0.5f, 0.5f, 0.5f, 1.0f};
    ph.alignment = TextAlign::MiddleLeft;
    // The same insets, size and alignment as the typed text below, so the two line up.
    ph.element().stretch(16, 6, 16, 6);
    Text& t = text(root, "Text", "", 32.0f);
    t.color = {0.1f, 0.1f, 0.1f, 1.0f};
    t.alignment = TextAlign::MiddleLeft;
    t.richText = false;  // what the player types is shown as typed
    t.element().stretch(16, 6, 16, 6);
    // The field refers to both labels directly, so unlike a button's label their names are free to
    // change.
    f.textComponent = &t;
    f.placeholder = &ph;
    return f;
}

ScrollView& UiBuilder::scrollView(Element& parent, std::string name) {
    GameObject& obj = child(parent, std::move(name));
    Element& root = Element::of(obj);
    root.sizeDelta = {600, 400};
    Image& bg = obj.addComponent<Image>();
    bg.color = {0, 0, 0, 0.35f};
    ScrollView& s = obj.addComponent<ScrollView>();
    Element& viewport = element(root, "Viewport");
    viewport.stretch();
    viewport.clipChildren = true;
    Element& content = element(viewport, "Content");
    // Anchored along the whole top edge with the pivot at the top: the width follows the viewport,
    // and a larger sizeDelta.y extends the content downwards while the top stays in place.
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    // As high as the default root, so there is nothing to scroll until the caller enlarges it. A
    // height of 1000 in a view of 400 leaves 600 to scroll.
    content.sizeDelta = {0, 400};
    content.setAnchoredPosition({0, 0});
    s.viewport = &viewport;
    s.content = &content;
    return s;
}

Text* UiBuilder::label(Button& button) {
    Transform* t = button.transform().find("Text");
    // Gives null when the button has no child called "Text", so callers with hand-made buttons
    // must check the result.
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

}  // namespace qm::ui
