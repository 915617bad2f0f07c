/*
 * Starts the gameplay scene: awake either stands the player at the saved game's point or rebuilds
 * the data from the defaults, and start launches a routine that reads the card-play switch. Other
 * systems reach the player through the static lookups, which give null or false while no manager
 * is registered. Ad and analytics calls go through GuardedRequest, with a lambda that returns
 * false when the service object is missing.
 */
#include "game/gameplay/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/device/Vibration.h"
#include "engine/tween/Tweens.h"
#include "game/ads/Adds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/GuardedRequest.h"
#include "game/ads/TWAnalytics.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/MusicManager.h"
#include "game/interaction/PhysicsPickup.h"

namespace qm {

GameManager* GameManager::Instance() {
    return InstanceSlot<GameManager>::get();
}

PhysicsPickup* GameManager::PlayerPickup() {
    GameManager* gm = Instance();
    GameObject* p = gm ? gm->player.get() : nullptr;
    return p ? p->getComponent<PhysicsPickup>() : nullptr;
}

bool GameManager::PlayerHandsFull() {
    PhysicsPickup* p = PlayerPickup();
    return p && p->isPicked;
}

void GameManager::awake() {
    InstanceSlot<GameManager>::set(this);
    if (PrefKeys::tutorialDone()) {
        if (GameObject* stand = playerPosAfterTutorial.get()) SetPlayerPosAndRot(stand->transform());
        return;
    }
    // Until the tutorial is completed every gameplay start begins a new game from the defaults.
    LiveGame::RebuildFromDefaults();
}

void GameManager::start() {
    startRoutine(FirstFrame());
}

Routine GameManager::FirstFrame() {
    engine().service<Vibration>().initialize();
    try {
        // A status other than Yes writes false; without an Adds object the field keeps the value
        // it had.
        if (Adds* adds = Adds::Instance()) canShowGambling = adds->GamblingStatus == Adds::Status::Yes;
    } catch (...) {
        // A broken settings object leaves card play off, as a missing one does.
    }
    GoogleAnalytic("In Gameplay");
    co_await wait(0.2f);
}

void GameManager::SetPlayerPosAndRot(Transform& t) {
    GameObject* p = player.get();
    if (!p) return;
    p->setActive(false);
    p->transform().setPosition(t.position());
    p->transform().setRotation(t.rotation());
    p->setActive(true);
}

void GameManager::SetPlayerPosition(Transform& t) {
    GameObject* p = player.get();
    if (!p) return;
    auto& tw = engine().service<Tweens>();
    tw.moveTo(p->transform(), t.position(), kMoveSeconds);
    // The body turns about the vertical axis only: x and z of the stand point's rotation are
    // dropped (and the rest normalised), as a tilted stand point must not tilt the player.
    glm::quat r = t.rotation();
    // Keeping only w and y and scaling back to length 1 leaves the turn about the vertical. A
    // tilted rotation with w 0.6 and y 0.6 has length 0.849 here and becomes 0.707 and 0.707, a
    // turn of 90 degrees. If both are near zero there is no such turn to recover, and the identity
    // stands in so that nothing is divided by zero.
    glm::quat yawOnly(r.w, 0.0f, r.y, 0.0f);
    float len = glm::length(yawOnly);
    yawOnly = len > 1e-6f ? yawOnly / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    tw.rotateTo(p->transform(), yawOnly, kMoveSeconds);
    // The pitch dropped from the body goes to the pivot as a local rotation, so it adds to the
    // body's turn instead of replacing it.
    if (GameObject* pivot = playerChild.get())
        tw.localRotateTo(pivot->transform(), glm::vec3(t.eulerAngles().x, 0.0f, 0.0f), kMoveSeconds);
}

void GameManager::TimeScale(float t) {
    engine().time().timeScale = t;
}

void GameManager::ActivateTest() {
    if (GameObject* pad = TrackPad.get()) pad->setActive(!pad->activeSelf());
}

void GameManager::PlayOnShot() {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
}

void GameManager::PlayOnShot(const AudioClipPtr& clip) {
    if (MusicManager* m = MusicManager::Instance()) m->PlayOneShot(clip);
}

void GameManager::ShowAds() {
    StartAdIsLoading();
}

RoutineId GameManager::StartAdIsLoading() {
    return startRoutine(AD_IS_LOADING());
}

Routine GameManager::AD_IS_LOADING() {
    if (GameObject* panel = adIsLoadingPanel.get()) panel->setActive(true);
    co_await wait(kAdLoadingSeconds);
    GuardedRequest("ads", "No Ads", [] {
        AddsCalling* ads = AddsCalling::Instance();
        if (!ads) return false;
        ads->ShowAds();
        return true;
    });
    // The panel is looked up again rather than kept across the wait, as it may have been destroyed
    // in between. It is hidden even when the lambda found no ad service.
    if (GameObject* panel = adIsLoadingPanel.get()) panel->setActive(false);
}

void GameManager::ShowRewardedAds() {
    GuardedRequest("ads", "No Ads", [] {
        AddsCalling* ads = AddsCalling::Instance();
        if (!ads) return false;
        ads->ShowRewardedAds(nullptr);
        return true;
    });
}

void GameManager::GoogleAnalytic(const std::string& str) {
    GuardedRequest("analytics", "No Analytics", [&] {
        TWAnalytics* a = TWAnalytics::Instance();
        if (!a) return false;
        a->LogScreen(str);
        return true;
    });
}

// Another ad moment starts the window afresh. The older routine has to be stopped first, or it
// would clear the flag too early: with moments at 0 s and 20 s the flag falls at 50 s, not at 30
// s.
void GameManager::WaitForCounterAd() {
    stopRoutine(adMomentRoutine_);
    is_AD_Shown_Recently = true;
    adMomentRoutine_ = startRoutine(AdMomentWindow());
}

Routine GameManager::AdMomentWindow() {
    co_await wait(kAdMomentSeconds);
    is_AD_Shown_Recently = false;
}

}  // namespace qm
