/*
 * Assembles HUD objects in layers: Node makes a placed child object, Panel and Label put an image
 * or text on it, and Box, TermLabel and Button build on those. Looks come from HudStyle, and
 * wording from Texts, with a Localize component holding the term. The helpers return references to
 * components that live on the scene's objects, so callers can adjust them further. LanguageButtons
 * combines these pieces into a language picker and registers its entries with a LanguageMain.
 */
#include "game/scenes/HudBuilder.h"

#include "engine/core/Engine.h"
#include "engine/l10n/LanguageSelector.h"
#include "engine/l10n/Localization.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/CurrentLanguage.h"
#include "game/gameplay/LanguageMain.h"
#include "game/gameplay/Texts.h"

namespace qm {

// The event system goes on a scene object of its own, not under the canvas. Each call with
// `withEvents` set creates another one.
GameObject& HudBuilder::Canvas(Scene& scene, const std::string& name, int sortOrder, bool withEvents) {
    GameObject& root = scene.createObject(name);
    auto& c = root.addComponent<ui::Canvas>();
    c.sortOrder = sortOrder;
    ui::Element::of(root);
    if (withEvents) scene.createObject("EventSystem").addComponent<ui::EventSystem>();
    return root;
}

GameObject& HudBuilder::Node(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                             glm::vec2 size) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    ui::Element::of(o).place(anchor, pos, size);
    return o;
}

ui::Image& HudBuilder::Panel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                             glm::vec2 size, glm::vec4 color) {
    GameObject& o = Node(parent, name, anchor, pos, size);
    auto& img = o.addComponent<ui::Image>();
    img.color = color;
    return img;
}

ui::Image& HudBuilder::Box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                           glm::vec2 size, glm::vec4 color) {
    ui::Image& img = Panel(parent, name, anchor, pos, size, color);
    HudStyle::Panel(img);
    return img;
}

ui::Image& HudBuilder::FullScreen(GameObject& parent, const std::string& name, glm::vec4 color) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    ui::Element::of(o).stretch();
    auto& img = o.addComponent<ui::Image>();
    img.color = color;
    return img;
}

ui::Text& HudBuilder::Label(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                            glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color) {
    GameObject& o = Node(parent, name, anchor, pos, size);
    auto& t = o.addComponent<ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

ui::Text& HudBuilder::TermLabel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                glm::vec2 size, const std::string& term, float fontSize, glm::vec4 color) {
    ui::Text& t = Label(parent, name, anchor, pos, size, Texts::Translate(term), fontSize, color);
    // The text is already translated at creation; keeping the term here lets it be looked up again
    // in another language.
    t.gameObject().addComponent<Localize>().term = term;
    return t;
}

ui::Button& HudBuilder::Button(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                               glm::vec2 size, const std::string& term, glm::vec4 color) {
    ui::Image& bg = Panel(parent, name, anchor, pos, size, color);
    HudStyle::Raised(bg);
    auto& b = bg.gameObject().addComponent<ui::Button>();
    b.targetGraphic = &bg;
    // LabelOf finds the label by this name, so the suffix must stay the same in both places.
    GameObject& labelObj = bg.gameObject().scene().createObject(name + "Text", &bg.transform());
    ui::Element::of(labelObj).stretch();
    auto& t = labelObj.addComponent<ui::Text>();
    t.text = Texts::Translate(term);
    t.fontSize = HudStyle::kBody;
    t.bold = true;
    // Without a term there is no Localize, so text the owner sets by hand has no term attached to
    // replace it.
    if (!term.empty()) labelObj.addComponent<Localize>().term = term;
    return b;
}

// Looks the label up from the button object's current name, so it returns null once either object
// is renamed, or for a button built without such a child.
ui::Text* HudBuilder::LabelOf(ui::Button& b) {
    Transform* t = b.transform().find(b.gameObject().name + "Text");
    return t ? t->gameObject().getComponent<ui::Text>() : nullptr;
}

LanguageMain& HudBuilder::LanguageButtons(Scene& s, GameObject& list) {
    auto& languages = list.addComponent<LanguageMain>();
    const auto& known = s.engine().service<Localization>().languages();
    for (size_t i = 0; i < known.size(); ++i) {
        // Integer division picks the row and the remainder the column: i = 3 gives x = 450, y =
        // -110. Buttons of 430 x 96 thus leave gaps of 20 across and 14 down.
        const float x = float(i % 2) * 450, y = -float(i / 2) * 110;
        ui::Button& b = HudBuilder::Button(list, "Language_" + known[i].code, {0, 1}, {x, y}, {430, 96}, "",
                                           HudStyle::kSecondary);
        ui::Image& markImg = HudBuilder::Panel(b.gameObject(), "Highlighter", {0.5f, 0.5f}, {0, 0}, {430, 96},
                                               {0.2f, 0.8f, 0.35f, 0.35f});
        HudStyle::Tile(markImg);
        GameObject& mark = markImg.gameObject();
        // The highlighter covers the whole button, so it must not catch the pointer in the
        // button's place.
        mark.getComponent<ui::Image>()->raycastTarget = false;
        // Button has already added the label, so the highlighter moves to first child to lie
        // beneath the text.
        mark.transform().setSiblingIndex(0);
        ui::Text* label = HudBuilder::LabelOf(b);
        label->text = known[i].nativeName;
        b.gameObject().addComponent<LanguageSelector>().language = known[i].name;
        auto& entry = b.gameObject().addComponent<CurrentLanguage>();
        entry.highlighter = &mark;
        entry.languageText = label;
        // The handler holds a Ref and checks it on each click, so a click after the entry is gone
        // does nothing.
        Ref<CurrentLanguage> entryRef = &entry;
        b.onClick.bindPersistent([entryRef] {
            if (CurrentLanguage* e = entryRef.get()) e->Click_Task();
        });
        languages.languages.push_back(&entry);
    }
    return languages;
}

}  // namespace qm
