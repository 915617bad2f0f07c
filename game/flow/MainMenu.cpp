/*
 * Handles the main menu's buttons, mostly by a click sound followed by a call to another system:
 * the loading screen for play, the address opener for links, and guarded requests for ads and
 * analytics. Whether the tutorial is done decides between starting directly and asking first. Cash
 * is read from and written to the live game data, and the label is refreshed after a change.
 */
#include "game/flow/MainMenu.h"

#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/device/UrlOpener.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/GuardedRequest.h"
#include "game/ads/TWAnalytics.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/SaveLoadData.h"
#include "game/flow/Loading_Manager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Performance_Setting.h"
#include "game/gameplay/Texts.h"
#include "game/scenes/GameplayScene.h"
#include "game/ledger/ShopLedger.h"

namespace qm {

namespace {
void Analytics(const std::string& screen) {
    // Returning false tells the guard that no analytics object was there to take the request.
    GuardedRequest("analytics", "No Analytics", [&] {
        TWAnalytics* a = TWAnalytics::Instance();
        if (!a) return false;
        a->LogScreen(screen);
        return true;
    });
}

}  // namespace

Ref<MainMenu> MainMenu::instance_;

MainMenu* MainMenu::Instance() {
    return instance_.get();
}

void MainMenu::awake() {
    instance_ = this;
}

void MainMenu::onDestroy() {
    // If another menu has already registered itself, its entry is kept.
    if (instance_ == this) instance_.reset();
}

void MainMenu::start() {
    Performance_Setting::ApplyStoredUiScale();
    // Zero stands for no language chosen yet. Storing 1 before the panel opens means the next
    // start does not ask again, even if the player picks nothing.
    if (Prefs::getInt(PrefKeys::Language) == 0) {
        Prefs::setInt(PrefKeys::Language, 1);
        if (Performance_Setting* ps = Performance_Setting::Instance())
            if (GameObject* panel = ps->languagePanel.get()) panel->setActive(true);
    }
    // Continue is offered only once the tutorial is done, the same condition that makes Play show
    // the prompt.
    if (ui::Button* b = loadBtn.get()) b->gameObject().setActive(PrefKeys::tutorialDone());
    ShowCash();
    Analytics("InMainMenu");
}

void MainMenu::Click() {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
}

void MainMenu::ShowCash() {
    ui::Text* t = cashText.get();
    const GameData* d = LiveGame::Data();
    // Either the label or the game data may be absent; the label then keeps its text.
    if (!t || !d) return;
    t->text = Texts::Money(d->Cash);
}

void MainMenu::Play() {
    Click();
    // With progress to lose, the player chooses in the prompt, whose choices are to continue or
    // start anew. Otherwise the shop loads at once.
    if (PrefKeys::tutorialDone()) {
        if (GameObject* p = promptPanel.get()) p->setActive(true);
        return;
    }
    LoadThroughLoadingScreen(engine(), kGameplaySceneName);
}

void MainMenu::NewGame() {
    SaveLoadData::ClearAllData();  // the file and its backup: a new game never comes back from it
    // Removes the preferences along with the save, the language choice and tutorial progress
    // included. Both stores are emptied before the data is initialised again, and the scene is
    // requested last so that it starts from the fresh state.
    Prefs::deleteAll();
    if (DataManager* dm = DataManager::Instance()) dm->Initialized();
    LoadThroughLoadingScreen(engine(), kGameplaySceneName);
}

void MainMenu::LoadGame() {
    Click();
    LoadThroughLoadingScreen(engine(), kGameplaySceneName);
}

void MainMenu::RateUs() {
    Click();
    GuardedRequest("ads", "No Ads", [] {
        AddsCalling* ads = AddsCalling::Instance();
        if (!ads) return false;
        ads->ShowRating();
        return true;
    });
}

void MainMenu::MoreGames() {
    Click();
    // The qualifier sets the Settings type apart from this class's own Settings method.
    engine().service<UrlOpener>().open(qm::Settings::get("MoreGamesUrl"));
}

void MainMenu::Privacy() {
    Click();
    engine().service<UrlOpener>().open(qm::Settings::get("PrivacyUrl"));
}

void MainMenu::SoundOnOff() {
    Click();
    // True means paused, so the first press hides entry 0, shows entry 1 and pauses the audio.
    // Without both icons the audio still switches.
    soundPauseToggle = !soundPauseToggle;
    if (soundOnOff.size() >= 2) {
        if (GameObject* on = soundOnOff[0].get()) on->setActive(!soundPauseToggle);
        if (GameObject* off = soundOnOff[1].get()) off->setActive(soundPauseToggle);
    }
    engine().service<AudioSystem>().setPaused(soundPauseToggle);
}

void MainMenu::AddCoins() {
    Click();
    if (GameData* d = LiveGame::Data()) {
        d->Cash += kCoinReward;
        ShopLedger::of(engine()).reward(kCoinReward);
        ShowCash();
        // Saved after Cash and the ledger have both received the reward.
        LiveGame::SaveAndLoad();
    }
    Analytics("CashAdded");
    ShowRewardedAds();  // the coins are granted whether or not a video is shown
}

void MainMenu::Settings() {
    if (Performance_Setting* ps = Performance_Setting::Instance()) ps->Settings();
}

void MainMenu::PlayOnShot(const AudioClipPtr& clip) {
    if (MusicManager* m = MusicManager::Instance()) m->PlayOneShot(clip);
}

void MainMenu::ShowAds() {
    GuardedRequest("ads", "No Ads", [] {
        AddsCalling* ads = AddsCalling::Instance();
        if (!ads) return false;
        ads->ShowAds();
        return true;
    });
}

void MainMenu::ShowRewardedAds() {
    GuardedRequest("ads", "No Ads", [] {
        AddsCalling* ads = AddsCalling::Instance();
        if (!ads) return false;
        // No callback is passed, since nothing here depends on the video being watched.
        ads->ShowRewardedAds(nullptr);
        return true;
    });
}

}  // namespace qm
