#pragma once
// The gameplay HUD controller: fades the on-screen controls as one group around every panel and
// close-up view, opens and closes the store panel, runs the pause panel (resume, restart, home,
// rate, settings) and holds the warning panels other systems show.
#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace qm {

class UIManager : public Component {
public:
    static UIManager* Instance();

    Ref<ui::CanvasGroup> controls;  // joystick, look pad, buttons
    Ref<GameObject> pausedPanel;
    Ref<GameObject> store_Panel;
    Ref<GameObject> storeBtn;  // hidden during the tutorial
    Ref<GameObject> storeCloseBtn;
    Ref<GameObject> cashWarningPanel;
    Ref<ui::Button> addCashBtn_WarningPanel;
    Ref<GameObject> noProductWarningPanel;
    Ref<GameObject> inputRig;         // the joystick and look pad (their touch side)
    Ref<ui::Text> reportText;  // under the pause panel's buttons: where a problem report went
    Ref<ui::Text> timeText, dayText;  // the player's local time ("HH:mm") and weekday, every frame
    // The local time the clock shows (the machine's own; tests set another).
    std::function<std::tm()> localTime = LocalNow;
    static std::tm LocalNow();

    // The settings panel (its controls arrive with the settings work).
    Ref<GameObject> settingPanel;
    // The store page of the maker's promoted app, opened by RateUs.
    std::string rateUsLink = "https://play.google.com/store/apps/details?id=com.quillmart.cardshop";
    // Restart and Home load through the scene's loading screen when it has one (set by the scene
    // flow); without it the engine switches at once.
    std::function<void(const std::string&)> loadScene;

    static constexpr float kFadeSeconds = 0.35f;

    // true hides the controls (fade to 0, touches refused at once); false shows them.
    void Controls_Fader(bool status);
    void Open_Store();
    void StoreClose();
    void Pause();
    void Resume();
    void Restart();
    void Home();
    void RateUs();
    void ReportProblem();  // the pause panel's "Report a problem": shows where the replay went
    void Settings();
    void ActionBtnStatus();

    // A close view is on: the shop-name sign's, the counter's (the camera is focused) or the
    // computer's (the store panel).
    bool InCloseView() const;
    // A close view, a panel or a view over the shop (the controls faded) is open: the pointer
    // belongs to it.
    bool PanelOpen() const;

protected:
    void awake() override;
    void start() override;
    // The aim mark means nothing over a close view: hidden while one is on, back after.
    void lateUpdate() override;
    void onDisable() override;

private:
    Routine Clock();
    int shownMinute_ = -1, shownDay_ = -1;
};

}  // namespace qm
