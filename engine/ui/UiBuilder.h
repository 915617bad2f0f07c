#pragma once
// Ready-made UI objects for scene builders and tests. Each creates the object(s) under `parent`
// with an Element and returns the main component; position them afterwards with
// element().place(...) or stretch(...).
//
//   auto& canvas = UiBuilder::canvas(scene, "HUD");
//   UiBuilder::eventSystem(scene);
//   Button& pause = UiBuilder::button(canvas.element(), "PauseBtn", "Pause");
//   pause.element().place({1, 1}, {-60, -60}, {100, 100});
//   pause.onClick.bindPersistent([&] { ui->Pause(); });
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Sprite.h"

namespace qm {
class Scene;
}

namespace qm::ui {

class Button;
class Canvas;
class Element;
class EventSystem;
class Image;
class InputField;
class ScrollView;
class Slider;
class Text;

class UiBuilder {
public:
    static Canvas& canvas(Scene& scene, std::string name, glm::vec2 referenceResolution = {1920.0f, 1080.0f},
                          int sortOrder = 0);
    static EventSystem& eventSystem(Scene& scene);
    // A bare rectangle (a container), 100 x 100 at the parent's centre.
    static Element& element(Element& parent, std::string name);
    static Image& image(Element& parent, std::string name, glm::vec4 color = {1, 1, 1, 1},
                        SpritePtr sprite = nullptr);
    static Text& text(Element& parent, std::string name, std::string text, float fontSize = 36.0f);
    // Background image (the tinted target) and a stretched child "Text" holding `label`.
    static Button& button(Element& parent, std::string name, std::string label);
    // Children: "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static Slider& slider(Element& parent, std::string name, float min = 0, float max = 1, float value = 0);
    // Children: "Placeholder" and "Text".
    static InputField& inputField(Element& parent, std::string name, std::string placeholder = "");
    // Children: "Viewport" (clips) and "Viewport/Content" (anchored to the top, stretched across).
    static ScrollView& scrollView(Element& parent, std::string name);

    // The label a button() made, or null.
    static Text* label(Button& button);
};

}  // namespace qm::ui
