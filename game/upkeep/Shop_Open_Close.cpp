#include "game/upkeep/Shop_Open_Close.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/Texts.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/interaction/TutorialSteps.h"
#include "game/upkeep/UpkeepCommon.h"

namespace qm {

void Shop_Open_Close::start() {
    Door_Open_Close();
}

void Shop_Open_Close::Door_Open_Close() {
    GameData* d = LiveGame::Data();
    const bool open = d && d->shop_Status;
    if (PhysicsPickup* p = GameManager::PlayerPickup()) p->shop_Status = open;
    if (GameObject* mesh = shopOpenCloseMesh.get())
        engine().service<Tweens>().localRotateTo(mesh->transform(), glm::vec3(0, open ? 0 : 180, 0),
                                                 kTurnSeconds);
    if (open) upkeep::ReleasePlayer();
    const std::string shown = Texts::Translate(open ? kOpenTerm : kClosedTerm);
    for (const Ref<WorldText>& t : {text1, text2})
        if (WorldText* w = t.get()) w->text = shown;
}

void Shop_Open_Close::IAction() {
    GameData* d = LiveGame::Data();
    if (!d) return;
    d->shop_Status = !d->shop_Status;
    const bool opened = d->shop_Status;
    Door_Open_Close();
    LiveGame::SaveAndLoad();
    // The tutorial's step moves on when the shop opens at that step, not at any other use.
    TutorialSteps* steps = PrefKeys::tutorialDone() ? nullptr : TutorialSteps::Current();
    if (opened && steps && steps->StepDone(TutorialSteps::Done::ShopOpened)) {
        // Used once in the tutorial: the next step switches the sign on again when it wants it.
        for (Collider* c : gameObject().getComponents<Collider>()) c->setEnabled(false);
        steps->Activate_Objects_Collider();
        upkeep::ShowControls();
        upkeep::ReleasePlayer();
    }
}

}  // namespace qm
