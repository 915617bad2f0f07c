/*
 * Builds the graphics buttons, the shop sign with its close view and renaming panel, and two small
 * presentation components. The larger builders create the objects, store them in the gameplay
 * component that will use them, and bind events that call back into it. Callbacks look up their
 * target on each event, through a Ref or the GameManager, and do nothing when it is null. ShopSign
 * reads the WorldText of the board and the fascia, so both texts must be in place before it is
 * called.
 */
#include "game/scenes/SettingsBuilder.h"

#include <string>

#include "engine/character/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Outline.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiBuilder.h"
#include "game/gameplay/AppSettings.h"
#include "game/gameplay/ChangeShopName.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Performance_Setting.h"
#include "game/gameplay/ShopName.h"
#include "game/gameplay/SkyBoxTween.h"
#include "game/gameplay/Texts.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudStyle.h"

namespace qm {

namespace {
const glm::vec4 kSettingsPanelColour = HudStyle::kPanel;

// Looks the player up when an event fires, so the sign's handlers need no player while the scene
// is being built. Null when there is no GameManager, no player or no controller on it.
FirstPersonController* playerController() {
    GameManager* gm = GameManager::Instance();
    GameObject* p = gm ? gm->player.get() : nullptr;
    return p ? p->getComponent<FirstPersonController>() : nullptr;
}
}  // namespace

// Button i, highlight i and preset i belong together: the loop fills both lists in the same order
// and passes the same i to Apply_Graphics_Settings. The lists must be empty on entry, or the
// indices shift.
void SettingsBuilder::Graphics(GameObject& box, Performance_Setting& ps, float y) {
    HudBuilder::TermLabel(box, "GraphicsLabel", kTopLeft, {60, y}, {300, 70}, "Graphics", HudStyle::kHeading)
        .alignment = ui::TextAlign::MiddleLeft;
    // Buttons 130 wide every 140 leave gaps of 10: the levels at 400, 540 and 680, Auto in the
    // fourth place at 820.
    constexpr float kWidth = 130, kStep = 140;
    // The loop indexes this array up to kQualityLevels, so a new level needs a term here too.
    static const char* kTerms[] = {"Low", "Medium", "High"};
    Ref<Performance_Setting> psRef = &ps;
    for (int i = 0; i < RenderSettings::kQualityLevels; ++i) {
        ui::Button& b = HudBuilder::Button(box, std::string("Graphics_") + kTerms[i], kTopLeft,
                                           {400 + float(i) * kStep, y - 5}, {kWidth, 70}, kTerms[i],
                                           HudStyle::kSecondary);
        HudBuilder::LabelOf(b)->fontSize = 28;
        ui::Image& markImg = HudBuilder::Panel(b.gameObject(), "Highlighter", kCentre, {0, 0}, {kWidth, 70},
                                               {0.2f, 0.8f, 0.35f, 0.45f});
        markImg.cornerRadius = HudStyle::kButtonRadius;
        GameObject& mark = markImg.gameObject();
        // The mark covers the whole button, so it must let the pointer through.
        mark.getComponent<ui::Image>()->raycastTarget = false;
        mark.transform().setSiblingIndex(0);  // under the label
        mark.setActive(false);
        b.onClick.bindPersistent([psRef, i] {
            if (Performance_Setting* p = psRef.get()) p->Apply_Graphics_Settings(i);
        });
        ps.graphics_highlighters.push_back(&mark);
        ps.asset.push_back(RenderSettings::qualityPreset(i));
    }
    // Auto: the preset the machine's memory suggests, as on the first run.
    ui::Button& autoBtn = HudBuilder::Button(box, "Graphics_Auto", kTopLeft, {400 + 3 * kStep, y - 5},
                                             {kWidth, 70}, "Auto", HudStyle::kSecondary);
    HudBuilder::LabelOf(autoBtn)->fontSize = 28;
    autoBtn.onClick.bindPersistent([psRef] {
        if (Performance_Setting* p = psRef.get()) p->Apply_Auto_Settings();
    });
}

void SettingsBuilder::Presentation(Scene& s, GameObject& managers) {
    managers.addComponent<AppSettings>();
}

void SettingsBuilder::SkyFade(Scene& s) {
    // The sky comes up as the shop opens its eyes; the tutorial's intro may switch it off first.
    s.createObject("SkyBoxTween").addComponent<SkyBoxTween>();
}

void SettingsBuilder::ShopSign(Scene& s, GameObject& board, GameObject& fascia, GameObject& hud) {
    board.addComponent<BoxCollider>().setSize({2.6f, 0.45f, 0.06f});
    board.addComponent<Outline>().setEnabled(false);
    auto& sign = board.addComponent<ShopName>();

    // The close view: straight in front of the board, the name filling the upper half.
    GameObject& cam = s.createObject("ShopNameCam", &board.transform());
    cam.transform().localPosition = {0, -0.35f, -1.9f};
    cam.addComponent<VirtualCamera>().priority = 20;
    cam.setActive(false);
    sign.vc = &cam;
    // Entering the close view passes false and leaving it passes true, so these two handlers have
    // to stay a pair.
    sign.In_Event.bindPersistent([] {
        if (FirstPersonController* fp = playerController()) fp->ChangeMoveSpeed(false);
    });
    sign.Out_Event.bindPersistent([] {
        if (FirstPersonController* fp = playerController()) fp->ChangeMoveSpeed(true);
    });

    // The renaming panel along the bottom of the screen.
    GameObject& panel =
        HudBuilder::Box(hud, "ColorAndNamePanel", kBottom, {0, 30}, {1100, 380}, kSettingsPanelColour).gameObject();
    auto& names = s.createObject("ChangeShopName").addComponent<ChangeShopName>();
    names.shopText1 = board.getComponent<WorldText>();
    names.shopText2 = fascia.getComponent<WorldText>();
    names.colorAndNamePanel = &panel;
    HudStyle::Title(HudBuilder::TermLabel(panel, "ShopNameTitle", kTop, {0, -20}, {900, 60}, "Shop Name", 40));
    ui::InputField& field =
        ui::UiBuilder::inputField(ui::Element::of(panel), "ShopNameInput", Texts::Translate("Enter name"));
    ui::Element& fe = field.element();
    // The anchor is the panel's top-left corner and the pivot the field's own, so the position
    // below is the offset between those two corners.
    fe.anchorMin = fe.anchorMax = kTopLeft;
    fe.pivot = {0, 1};
    fe.setAnchoredPosition({40, -100});
    fe.sizeDelta = {560, 80};
    HudStyle::Tile(*field.gameObject().getComponent<ui::Image>());
    names.inputField = &field;

    // The letters' colour: a band of hues, bright at the top, with a swatch of the pick.
    GameObject& pickObj = HudBuilder::Node(panel, "ColorPicker", kTopRight, {-40, -100}, {360, 160});
    // Fully transparent: it gives the picker one 360 x 160 surface to be pressed on, while the
    // bands only show the colours.
    pickObj.addComponent<ui::Image>().color = {0, 0, 0, 0};
    constexpr int kBands = 12;
    for (int i = 0; i < kBands; ++i)
        for (int row = 0; row < 2; ++row) {
            // Each band is painted with the colour at its own centre: band 0 of the top row takes
            // u = 0.5 / 12 = 0.042 and v = 0.25. Twelve bands of 30 and two rows of 80 fill the
            // 360 x 160 area exactly.
            const float u = (float(i) + 0.5f) / kBands, v = row == 0 ? 0.25f : 0.75f;
            auto& band = HudBuilder::Panel(pickObj, "Hue_" + std::to_string(i) + "_" + std::to_string(row),
                                           kTopLeft, {float(i) * 30, -float(row) * 80}, {30, 80},
                                           ui::ColorPicker::colorAt(u, v));
            ui::Element& be = ui::Element::of(band.gameObject());
            be.pivot = {0, 1};
            band.raycastTarget = false;
        }
    auto& picker = pickObj.addComponent<ui::ColorPicker>();
    auto& swatch = HudBuilder::Panel(panel, "ColorPreview", kTopRight, {-415, -100}, {60, 80}, {1, 1, 1, 1});
    picker.preview = &swatch;
    Ref<ChangeShopName> namesRef = &names;
    picker.onValueChanged.bindPersistent([namesRef](glm::vec4 c) {
        if (ChangeShopName* n = namesRef.get()) n->Change_Color(c);
    });
    names.picker = &picker;

    HudBuilder::Button(panel, "ShopNameApplyBtn", kBottom, {-150, 30}, {260, 90}, "Apply", HudStyle::kConfirm)
        .onClick.bindPersistent([namesRef] {
            if (ChangeShopName* n = namesRef.get()) n->Change_Name();
        });
    names.backBtn = &HudBuilder::Button(panel, "ShopNameBackBtn", kBottom, {150, 30}, {260, 90}, "Back", HudStyle::kSecondary);
    panel.setActive(false);
}

}  // namespace qm
