#include "game/scenes/ServicesBuilder.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/UIManager.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudStyle.h"
#include "game/services/AppTracking.h"
#include "game/services/GDPRScript.h"
#include "game/services/GameDialogs.h"
#include "game/services/NotificationController.h"
#include "game/services/PopupView.h"
#include "game/services/TWAppNotifications.h"

namespace qm {

namespace {
// A question may be asked only when the player is free: the tutorial is over, no cut-scene plays,
// and no panel, conversation or close view is open.
bool quietMoment(Engine& engine) {
    if (!PrefKeys::tutorialDone()) return false;
    for (PlayableDirector* d : engine.findObjectsOfType<PlayableDirector>())
        if (d->playing()) return false;
    UIManager* ui = UIManager::Instance();
    return !ui || !ui->PanelOpen();
}

// The game's dialog box, over a shade that takes every click beside it.
GameDialogs& buildDialogBox(Scene& s, GameObject& managers) {
    auto& dialogs = managers.addComponent<GameDialogs>();
    GameObject& canvas = HudBuilder::Canvas(s, "PopupCanvas", 20, false);
    GameObject& shade = HudBuilder::FullScreen(canvas, "PopupPanel", HudStyle::kShade).gameObject();
    GameObject& box =
        HudBuilder::Box(shade, "PopupBox", kCentre, {0, 0}, {1100, 480}, HudStyle::kPanelOpaque).gameObject();
    dialogs.titleText = &HudBuilder::Label(box, "PopupTitle", kTop, {0, -40}, {1000, 80}, "", 52);
    dialogs.messageText = &HudBuilder::Label(box, "PopupMessage", kCentre, {0, 30}, {1000, 160}, "", 34);
    Ref<GameDialogs> ref = &dialogs;
    for (int i = 0; i < GameDialogs::kMaxButtons; ++i) {
        ui::Button& b = HudBuilder::Button(box, "PopupBtn_" + std::to_string(i), kBottom,
                                           {-340.0f + 340.0f * float(i), 50}, {320, 100}, "");
        HudBuilder::LabelOf(b)->text = "OK";  // written anew by every question
        b.onClick.bindPersistent([ref, i] {
            if (GameDialogs* d = ref.get()) d->Answer(i);
        });
        dialogs.buttons.push_back(&b);
    }
    dialogs.panel = &shade;
    shade.setActive(false);
    // While a box is open the controls stand still and a captured pointer is let go.
    dialogs.shownChanged.bindPersistent([](bool open) {
        if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(open);
    });
    return dialogs;
}
}  // namespace

void ServicesBuilder::Build(Scene& s, GameObject& managers) {
    managers.addComponent<AppTracking>();
    auto& gdpr = managers.addComponent<GDPRScript>();
    managers.addComponent<NotificationController>();
    managers.addComponent<TWAppNotifications>();
    buildDialogBox(s, managers);
    managers.addComponent<PopupView>().quietMoment = [&engine = s.engine()] { return quietMoment(engine); };

    // The consent question, in the panels' own look, over a shade that takes every click.
    GameObject& canvas = HudBuilder::Canvas(s, "ConsentCanvas", 20, false);
    GameObject& shade = HudBuilder::FullScreen(canvas, "ConsentPanel", HudStyle::kShade).gameObject();
    GameObject& box =
        HudBuilder::Box(shade, "ConsentBox", kCentre, {0, 0}, {1100, 560}, HudStyle::kPanelOpaque)
            .gameObject();
    HudBuilder::TermLabel(box, "ConsentTitle", kTop, {0, -40}, {1000, 80}, "Share usage data?", 52);
    HudBuilder::TermLabel(
        box, "ConsentText", kCentre, {0, 30}, {1000, 240},
        "Quillmart can send which screens you visit and the levels you reach, with no "
        "personal details, to help us improve the game. You can change this in the settings.",
        34);
    Ref<GDPRScript> ref = &gdpr;
    HudBuilder::Button(box, "ConsentYesBtn", kBottom, {-220, 60}, {360, 100}, "Yes", HudStyle::kConfirm)
        .onClick.bindPersistent([ref] {
            if (GDPRScript* g = ref.get()) g->Answer(true);
        });
    HudBuilder::Button(box, "ConsentNoBtn", kBottom, {220, 60}, {360, 100}, "No", HudStyle::kSecondary)
        .onClick.bindPersistent([ref] {
            if (GDPRScript* g = ref.get()) g->Answer(false);
        });
    shade.setActive(false);  // shown by the prompt's start when the question is still open
    gdpr.panel = &shade;
}

}  // namespace qm
