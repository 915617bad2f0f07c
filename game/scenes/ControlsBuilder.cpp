/*
 * Adds the ControlsPanel component to the managers, then builds the widgets that drive it. Clicks
 * go from the buttons to that component, which gets the panel object and one entry per binding in
 * `rows`. The rows come from the shared KeyBindings list, in its order, at the time of the build.
 */
#include "game/scenes/ControlsBuilder.h"

#include "engine/input/KeyBindings.h"
#include "engine/ui/Anchors.h"
#include "game/gameplay/ControlsPanel.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudStyle.h"

namespace qm {
namespace {

const glm::vec4 kControlsBox = HudStyle::kPanelOpaque;
const glm::vec4 kControlsKey = HudStyle::kSecondary;
const glm::vec4 kControlsClose = HudStyle::kClose;
constexpr float kRowHeight = 62;

}  // namespace

void ControlsBuilder::Build(GameObject& canvas, GameObject& box, GameObject& managers) {
    auto& controls = managers.addComponent<ControlsPanel>();
    Ref<ControlsPanel> ref = &controls;
    // Handlers hold a Ref and test it on each click, so a click after the component is gone does
    // nothing.
    auto on = [ref](void (ControlsPanel::*fn)()) {
        return [ref, fn] {
            if (ControlsPanel* c = ref.get()) (c->*fn)();
        };
    };
    ui::Button& open = HudBuilder::Button(box, "ControlsBtn", kTopRight, {-130, -20}, {230, 80}, "CONTROLS");
    HudBuilder::LabelOf(open)->fontSize = 28;
    open.onClick.bindPersistent(on(&ControlsPanel::Open));

    // Created after the settings' own shade on the same canvas, so it draws over the settings.
    GameObject& shade = HudBuilder::FullScreen(canvas, "ControlsPanel", HudStyle::kShade).gameObject();
    controls.panel = &shade;
    GameObject& panel =
        HudBuilder::Box(shade, "ControlsBox", kCentre, {0, 0}, {1100, 960}, kControlsBox).gameObject();
    HudStyle::Title(HudBuilder::TermLabel(panel, "ControlsTitle", kTop, {0, -30}, {700, 70}, "CONTROLS", 52));
    // The pause shortcut finds this button by its path of object names, so renaming it, its box or
    // its panel breaks that lookup.
    HudBuilder::Button(panel, "ControlsCloseBtn", kTopRight, {-20, -20}, {100, 80}, "X", kControlsClose)
        .onClick.bindPersistent(on(&ControlsPanel::Close));
    HudBuilder::Button(panel, "ControlsResetBtn", kTopLeft, {20, -20}, {220, 80}, "RESET", kControlsKey)
        .onClick.bindPersistent(on(&ControlsPanel::Reset));
    // Rows step down by 62: -120, -182, -244. A thirteenth, at -864, still ends inside the
    // 960-high box.
    float y = -120;
    for (const KeyBindings::Binding& b : KeyBindings::shared().bindings()) {
        const std::string name = "Controls_" + b.action;
        HudBuilder::TermLabel(panel, name + "_Label", kTopLeft, {60, y}, {440, kRowHeight - 6}, b.term, 34)
            .alignment = ui::TextAlign::MiddleLeft;
        ui::Button& key =
            HudBuilder::Button(panel, name + "_Key", kTopLeft, {520, y}, {300, kRowHeight - 8}, "", kControlsKey);
        ui::Button& pad =
            HudBuilder::Button(panel, name + "_Pad", kTopLeft, {840, y}, {200, kRowHeight - 8}, "", kControlsKey);
        // Captured by value, since the handlers outlive this loop's `b`.
        const std::string action = b.action;
        key.onClick.bindPersistent([ref, action] {
            if (ControlsPanel* c = ref.get()) c->CaptureKey(action);
        });
        if (b.pad) {
            pad.onClick.bindPersistent([ref, action] {
                if (ControlsPanel* c = ref.get()) c->CapturePad(action);
            });
        } else {
            pad.interactable = false;  // walking and mouse look are the sticks' and the mouse's
        }
        // Both captions start empty; the row gives the component the labels to fill.
        controls.rows.push_back({action, HudBuilder::LabelOf(key), HudBuilder::LabelOf(pad)});
        y -= kRowHeight;
    }
    shade.setActive(false);
}

}  // namespace qm
