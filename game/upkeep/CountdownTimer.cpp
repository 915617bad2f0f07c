/*
 * Runs the wait between a paid card order and its boxes as one coroutine. StartCountDown checks
 * the state flags, slides the panel in and starts the routine; FastDeliveryAds raises a flag that
 * the routine reads between waits. The routine clears the running and purchased flags itself once
 * the completion event has been fired.
 */
#include "game/upkeep/CountdownTimer.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Texts.h"

namespace qm {

namespace {
void clockTick(bool mute) {
    if (MusicManager* m = MusicManager::Instance()) m->Clock_Tic_Tic(mute);
}
std::string remainingText(float seconds) {
    return Texts::Translate("Time Remaining:") + std::to_string(std::lround(seconds));
}
}  // namespace

CountdownTimer* CountdownTimer::Instance() {
    return InstanceSlot<CountdownTimer>::get();
}

void CountdownTimer::awake() {
    InstanceSlot<CountdownTimer>::set(this);
}

void CountdownTimer::StartCountDown() {
    // A second start while one runs would tick two clocks into one label and deliver twice.
    if (!isPurchased || isTimerStarted) return;
    // Matches FastDeliveryAds, which shows no video before the tutorial is done.
    if (PrefKeys::tutorialDone())
        if (GameObject* icon = videoIcon.get()) icon->setActive(true);
    // The last countdown's slide-out, killed below, would have made the button usable again.
    if (ui::Button* b = videoBtn.get()) b->interactable = true;
    if (GameObject* panel = timerPanel.get()) {
        auto& tw = engine().service<Tweens>();
        tw.kill(*panel);
        tw.localMoveX(panel->transform(), InValue, kSlideInSeconds)
            .setDelay(kSlideInDelay)
            .setEase(Ease::OutBack);
    }
    clockTick(false);
    isTimerStarted = true;
    startRoutine(Countdown());
}

Routine CountdownTimer::Countdown() {
    // The start is fractional: 15.4 reads 15, 14 and so on down to 0 over sixteen one-second
    // waits, while 15.6 starts at 16 and ends on 1.
    float remaining = Random::range(kMinSeconds, kMaxSeconds);
    while (remaining > 0) {
        // Read once per pass, so a request takes effect when the current one-second wait is over.
        if (!fastDelivery) {
            Texts::Set(statusText, remainingText(remaining));
            co_await wait(1.0f);
            remaining -= 1;
        } else {
            remaining = 0;
            Texts::Set(statusText, remainingText(remaining));
            fastDelivery = false;
        }
    }
    // The last reading (0 after a fast delivery) stays up a moment before the panel leaves.
    co_await wait(kSlideOutDelay);
    if (GameObject* panel = timerPanel.get()) {
        // The slide's callback runs later, so it holds a Ref and checks it again in case the
        // button is gone by then.
        Ref<ui::Button> btn = videoBtn;
        auto& tw = engine().service<Tweens>();
        tw.kill(*panel);
        tw.localMoveX(panel->transform(), OutValue, kSlideOutSeconds).setEase(Ease::InBack).onComplete([btn] {
            if (ui::Button* b = btn.get()) b->interactable = true;
        });
    } else if (ui::Button* b = videoBtn.get()) {
        // Without a panel there is no slide to wait for.
        b->interactable = true;
    }
    clockTick(true);
    if (MusicManager* m = MusicManager::Instance()) m->PlayOneShot(m->arrived);
    Texts::Set(statusText, Texts::Translate("Product Arrived"));
    if (GameObject* prompt = timerPrompt.get()) prompt->setActive(false);
    // Both flags are still set here, so a listener calling StartCountDown is turned away by its
    // guard.
    timerCompletedAction.invoke();
    isTimerStarted = false;
    isPurchased = false;
}

void CountdownTimer::FastDeliveryAds() {
    if (!isTimerStarted) return;
    fastDelivery = true;
    if (ui::Button* b = videoBtn.get()) b->interactable = false;
    // The flag is already raised, so a tutorial player gets the fast delivery without an ad.
    if (!PrefKeys::tutorialDone()) return;
    if (GameManager* gm = GameManager::Instance()) {
        gm->ShowRewardedAds();
        gm->GoogleAnalytic("FastDeliveryReward");
    }
}

}  // namespace qm
