/*
 * Stores whether the ad settings allow card play in GameManager before firing the matching event;
 * a missing Adds instance counts as off.
 */
#include "game/cards/GamblingObj_Activation.h"

#include "game/ads/Adds.h"
#include "game/gameplay/GameManager.h"

namespace qm {

void GamblingObj_Activation::start() {
    Adds* adds = Adds::Instance();
    const bool on = adds && adds->GamblingStatus == Adds::Status::Yes;
    if (GameManager* gm = GameManager::Instance()) gm->canShowGambling = on;
    if (on)
        show_Gambling_Event.invoke();
    else
        hide_Gambling_Event.invoke();
}

}  // namespace qm
