#include "game/scenes/ServicesBuilder.h"

#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "game/scenes/HudBuilder.h"
#include "game/services/AppTracking.h"
#include "game/services/GDPRScript.h"
#include "game/services/NotificationController.h"
#include "game/services/PopupView.h"
#include "game/services/TWAppNotifications.h"

namespace qm {

namespace {
}

void ServicesBuilder::Build(Scene& s, GameObject& managers) {
    managers.addComponent<AppTracking>();
    auto& gdpr = managers.addComponent<GDPRScript>();
    managers.addComponent<NotificationController>();
    managers.addComponent<TWAppNotifications>();
    managers.addComponent<PopupView>();

    // The consent question, in the panels' own look, over a shade that takes every click.
    GameObject& canvas = HudBuilder::Canvas(s, "ConsentCanvas", 20, false);
    GameObject& shade = HudBuilder::FullScreen(canvas, "ConsentPanel", {0, 0, 0, 0.6f}).gameObject();
    GameObject& box =
        HudBuilder::Panel(shade, "ConsentBox", kCentre, {0, 0}, {1100, 560}, {0.1f, 0.12f, 0.16f, 1})
            .gameObject();
    HudBuilder::TermLabel(box, "ConsentTitle", kTop, {0, -40}, {1000, 80}, "Share usage data?", 52);
    HudBuilder::TermLabel(
        box, "ConsentText", kCentre, {0, 30}, {1000, 240},
        "Quillmart can send which screens you visit and the levels you reach, with no "
        "personal details, to help us improve the game. You can change this in the settings.",
        34);
    Ref<GDPRScript> ref = &gdpr;
    HudBuilder::Button(box, "ConsentYesBtn", kBottom, {-220, 60}, {360, 100}, "Yes", {0.2f, 0.6f, 0.3f, 1})
        .onClick.bindPersistent([ref] {
            if (GDPRScript* g = ref.get()) g->Answer(true);
        });
    HudBuilder::Button(box, "ConsentNoBtn", kBottom, {220, 60}, {360, 100}, "No", {0.35f, 0.35f, 0.4f, 1})
        .onClick.bindPersistent([ref] {
            if (GDPRScript* g = ref.get()) g->Answer(false);
        });
    shade.setActive(false);  // shown by the prompt's start when the question is still open
    gdpr.panel = &shade;
}

}  // namespace qm
