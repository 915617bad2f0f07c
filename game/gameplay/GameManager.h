#pragma once
// Controller of the gameplay scene: continues the saved game or rebuilds it from the defaults,
// places the player, reads the card-play switch, holds the scene references other systems
// share, and wraps every ad and analytics request so that a missing service never breaks play.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace qm {

class PhysicsPickup;

class GameManager : public Component {
public:
    // The scene's manager; null outside the gameplay scene. Never searches.
    static GameManager* Instance();
    // The player's pick-up controller; null outside the gameplay scene.
    static PhysicsPickup* PlayerPickup();
    // Something is in the player's hands: the shop's fixed objects ignore a use then.
    static bool PlayerHandsFull();

    // Scene references -------------------------------------------------------------------------
    Ref<GameObject> player;       // carries PhysicsPickup and the first-person controller
    Ref<GameObject> playerChild;  // camera pivot: only its pitch is changed here
    Ref<GameObject> TrackPad;
    bool isCamFocused = false;  // a close-up view (counter computer, shop sign) is open
    Ref<GameObject> tableItemPointerArrow;
    MaterialPtr skyboxMat;                   // the sky whose "_Exposure" the presentation settings tween
    Ref<GameObject> playerPosAfterTutorial;  // stand point when a saved game continues
    bool canShowGambling = false;            // card play switched on for this scene

    // Ad pacing --------------------------------------------------------------------------------
    Ref<GameObject> adIsLoadingPanel;                 // shown during the 3 s before an interstitial request
    bool is_AD_Shown_Recently = false;                // true for 30 s after an ad moment
    static constexpr float kAdLoadingSeconds = 3.0f;  // game seconds
    static constexpr float kAdMomentSeconds = 30.0f;  // game seconds

    // Player placement -------------------------------------------------------------------------
    // Teleports: hides the player, sets its world pose, shows it again (so the character
    // controller accepts the jump).
    void SetPlayerPosAndRot(Transform& t);
    // Moves smoothly over 0.5 s: body turns about the vertical axis only, the camera pivot takes
    // the stand point's pitch.
    void SetPlayerPosition(Transform& t);
    static constexpr float kMoveSeconds = 0.5f;

    void TimeScale(float t);
    void ActivateTest();
    void PlayOnShot();                          // the click, on the music source
    void PlayOnShot(const AudioClipPtr& clip);  // any clip, once, on the same source
    void SetMouseValue() {}
    void TutorialCheck(bool) {}

    // Ad and analytics wrappers ------------------------------------------------------------------
    void ShowAds();          // starts the ad-is-loading routine
    void ShowRewardedAds();  // no completion callback: callers grant their reward themselves
    void GoogleAnalytic(const std::string& str);
    void WaitForCounterAd();
    void Call_AD_With_Delay() {}
    // The ad-is-loading routine (panel 3 s, then one interstitial request, then hide).
    RoutineId StartAdIsLoading();

protected:
    void awake() override;
    void start() override;

private:
    Routine AD_IS_LOADING();
    Routine FirstFrame();
    Routine AdMomentWindow();
    RoutineId adMomentRoutine_ = 0;
};

}  // namespace qm
