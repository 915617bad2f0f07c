#pragma once
// Small helpers that build HUD objects on the UI model: panels, labels and buttons placed by an
// anchor of their parent (canvas units of a 1920 x 1080 reference layout).
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/HudStyle.h"

namespace qm {

class LanguageMain;

struct HudBuilder {
    // A canvas root (with its event system when `withEvents`).
    static GameObject& Canvas(Scene& scene, const std::string& name, int sortOrder, bool withEvents);
    static GameObject& Node(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                            glm::vec2 size);
    static ui::Image& Panel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                            glm::vec2 size, glm::vec4 color);
    // A panel in the HUD's look (HudStyle::Panel): rounded, edged, with a shadow.
    static ui::Image& Box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size, glm::vec4 color = HudStyle::kPanel);
    static ui::Image& FullScreen(GameObject& parent, const std::string& name, glm::vec4 color);
    static ui::Text& Label(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                           glm::vec2 size, const std::string& text, float fontSize = 36.0f,
                           glm::vec4 color = {1, 1, 1, 1});
    // A label showing the translation of `term`, following language switches.
    static ui::Text& TermLabel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                               glm::vec2 size, const std::string& term, float fontSize = 36.0f,
                               glm::vec4 color = {1, 1, 1, 1});
    // A button with a raised background (HudStyle::Raised) and a bold label child named
    // "<name>Text" holding the translated term (an empty term leaves the label for its owner).
    static ui::Button& Button(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                              glm::vec2 size, const std::string& term,
                              glm::vec4 color = HudStyle::kPrimary);
    static ui::Text* LabelOf(ui::Button& b);
    // One button per language the game ships in rows of two under `list`, the chosen one
    // highlighted; returns the list's LanguageMain.
    static LanguageMain& LanguageButtons(Scene& scene, GameObject& list);
};

}  // namespace qm
