#include "game/gameplay/UIManager.h"

#include <cstdio>
#include <vector>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Prefs.h"
#include "engine/core/WallClock.h"
#include "engine/device/UrlOpener.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"
#include "engine/l10n/Localize.h"
#include "engine/tween/Tweens.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Performance_Setting.h"
#include "game/gameplay/ProblemReport.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/stock/ProductManager.h"
#include "game/story/TutorialHandler.h"
#include "game/upkeep/CountdownTimer.h"

namespace qm {

namespace {

void click() {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
}
}  // namespace

UIManager* UIManager::Instance() {
    return InstanceSlot<UIManager>::get();
}

void UIManager::awake() {
    InstanceSlot<UIManager>::set(this);
}

void UIManager::start() {
    if (!PrefKeys::tutorialDone()) show(storeBtn, false);
    ActionBtnStatus();
    startRoutine(Clock());
}

std::tm UIManager::LocalNow() {
    return WallClock::local();
}

Routine UIManager::Clock() {
    static constexpr const char* kWeekdays[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                "THURSDAY", "FRIDAY", "SATURDAY"};
    for (;;) {
        const std::tm now = localTime();
        const int minute = now.tm_hour * 60 + now.tm_min;
        if (ui::Text* t = timeText.get(); t && minute != shownMinute_) {
            char hhmm[8];
            std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", now.tm_hour, now.tm_min);
            t->text = hhmm;
            shownMinute_ = minute;
        }
        if (ui::Text* t = dayText.get(); t && now.tm_wday != shownDay_ && now.tm_wday >= 0 && now.tm_wday < 7) {
            // The weekday is a term, so it follows the language like the rest of the HUD.
            if (Localize* l = t->gameObject().getComponent<Localize>())
                l->setTerm(kWeekdays[now.tm_wday]);
            else
                t->text = kWeekdays[now.tm_wday];
            shownDay_ = now.tm_wday;
        }
        co_await nextFrame();
    }
}

bool UIManager::InCloseView() const {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->isCamFocused) return true;
    GameObject* store = store_Panel.get();
    return store && store->activeInHierarchy();
}

void UIManager::onDisable() {
    engine().service<TouchInput>().panelOpen = false;  // the next scene starts with a free look
}

bool UIManager::PanelOpen() const {
    if (InCloseView()) return true;
    if (ui::CanvasGroup* g = controls.get(); g && !g->interactable) return true;  // a view over the shop
    CountdownTimer* ct = CountdownTimer::Instance();
    Items_Manager* items = Items_Manager::Instance();
    TutorialHandler* tutorial = TutorialHandler::Instance();
    for (const Ref<GameObject>& panel : {pausedPanel, settingPanel, cashWarningPanel,
                                         ct ? ct->timerPrompt : Ref<GameObject>{},
                                         items ? items->priceSetPanel : Ref<GameObject>{},
                                         tutorial ? tutorial->tutorialOkButton : Ref<GameObject>{}})
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

void UIManager::lateUpdate() {
    // Read by the desktop input at the next frame's start: a captured pointer is let go for the
    // panel's buttons.
    engine().service<TouchInput>().panelOpen = PanelOpen();
    PhysicsPickup* aim = GameManager::PlayerPickup();
    ui::Image* mark = aim ? aim->crosshair.get() : nullptr;
    if (!mark) return;
    const bool shown = !InCloseView();
    if (mark->enabled() != shown) mark->setEnabled(shown);
}

void UIManager::Controls_Fader(bool status) {
    ui::CanvasGroup* g = controls.get();
    if (!g) return;
    auto& tw = engine().service<Tweens>();
    // The last call wins: a fade still running is replaced, touch blocking follows at once.
    tw.kill(*g);
    tw.fadeTo(*g, status ? 0.0f : 1.0f, kFadeSeconds);
    g->interactable = !status;
    g->blocksRaycasts = !status;
    // The joystick and look pad are drawn in the group; their input side follows its blocking.
    if (GameObject* rig = inputRig.get()) {
        std::vector<TouchControl*> pads;
        rig->getComponentsInChildren(pads, true);
        for (TouchControl* c : pads) c->setEnabled(!status);
    }
}

void UIManager::Open_Store() {
    click();
    if (CountdownTimer* ct = CountdownTimer::Instance(); ct && ct->isTimerStarted) {
        show(ct->timerPrompt, true);
        return;
    }
    show(store_Panel, true);
    if (ProductManager* pm = ProductManager::Instance()) pm->UpdateStoreCashTexts();
}

void UIManager::StoreClose() {
    show(store_Panel, false);
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->player.get() : nullptr;
    FirstPersonController* fp = player ? player->getComponent<FirstPersonController>() : nullptr;
    if (PrefKeys::tutorialDone()) {
        if (fp) fp->ChangeMoveSpeed(true);
        Controls_Fader(false);
        if (Progress_Manager* pm = Progress_Manager::Instance()) show(pm->progress, true);
    } else {
        // The tutorial holds the player still while its order is on the way. Closed before the
        // order, the store leaves them free to walk back to the computer: held still there, with
        // no delivery coming to release them, the first day could not go on.
        const CountdownTimer* ct = CountdownTimer::Instance();
        const bool delivering = ct && (ct->isPurchased || ct->isTimerStarted);
        if (fp) fp->ChangeMoveSpeed(!delivering);
        if (!delivering) Controls_Fader(false);
        show(storeBtn, false);
    }
}

void UIManager::Pause() {
    click();
    show(pausedPanel, true);
    if (GameManager* gm = GameManager::Instance()) gm->WaitForCounterAd();
}

void UIManager::Resume() {
    click();
    show(pausedPanel, false);
}

void UIManager::Restart() {
    click();
    const std::string name = engine().activeSceneName();
    if (loadScene)
        loadScene(name);
    else
        engine().loadScene(name);
}

void UIManager::Home() {
    click();
    if (loadScene)
        loadScene("MainMenu");
    else
        engine().loadScene("MainMenu");
}

void UIManager::RateUs() {
    click();
    engine().service<UrlOpener>().open(rateUsLink);
}

void UIManager::ReportProblem() {
    click();
    if (ui::Text* t = reportText.get()) t->text = ProblemReport::Make();
}

void UIManager::Settings() {
    if (Performance_Setting* ps = Performance_Setting::Instance())
        ps->Settings();
    else
        show(settingPanel, true);
}

void UIManager::ActionBtnStatus() {
    if (!PrefKeys::tutorialDone()) return;
    Items_Manager* im = Items_Manager::Instance();
    ui::CanvasGroup* g = controls.get();
    if (!im || !im->actionBtn || !g) return;
    im->actionBtn->transform().setParent(&g->transform(), true);
}

}  // namespace qm
