/*
 * Runs level choice on two preferences: UnlockedLevel says how far the list is open and Activity
 * carries the choice into the gameplay scene. Showing the panel resets the first and the
 * selection. Button presses then update the preferences and the marks, and Next or Back leaves
 * through the loading screen.
 */
#include "game/flow/LevelSelection.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "game/data/PrefKeys.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/Loading_Manager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/MusicManager.h"
#include "game/scenes/GameplayScene.h"
#include "game/ledger/ShopLedger.h"

namespace qm {


// The screen is a panel of the menu: it "starts" each time it is shown.
void LevelSelection::onEnable() {
    Prefs::setInt(PrefKeys::UnlockedLevel, kUnlockedAtStart);
    // Matches the first mark, so Next without a press starts level 0.
    currentActivityIndex_ = 0;
    ShowCash();
    UnlockLevels();
    for (size_t i = 0; i < selectedMarks.size(); ++i)
        if (GameObject* m = selectedMarks[i].get()) m->setActive(i == 0);
}

void LevelSelection::UnlockLevels() {
    const int unlocked = Prefs::getInt(PrefKeys::UnlockedLevel);
    // The stored number is the highest open index, not a count: 2 opens levels 0, 1 and 2. The
    // size check stops at the end of a shorter list.
    for (int i = 0; i <= unlocked && i < int(levels.size()); ++i) {
        if (ui::Button* b = levels[size_t(i)].get()) b->interactable = true;
        if (size_t(i) < lockImgs.size())
            if (GameObject* lock = lockImgs[size_t(i)].get()) lock->setActive(false);
    }
}

void LevelSelection::ShowCash() {
    ui::Text* t = cashText.get();
    const GameData* d = LiveGame::Data();
    if (!t || !d) return;
    std::ostringstream s;  // a plain decimal number, as the value reads
    s << d->Cash;
    t->text = s.str();
}

void LevelSelection::SelectLevel(int index) {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    currentActivityIndex_ = index;
    Prefs::setInt(PrefKeys::Activity, index);
    for (size_t i = 0; i < selectedMarks.size(); ++i)
        if (GameObject* m = selectedMarks[i].get()) m->setActive(int(i) == index);
}

void LevelSelection::Next() {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    // Written again because the selection may still be the default from onEnable, which does not
    // touch Activity.
    Prefs::setInt(PrefKeys::Activity, currentActivityIndex_);
    LoadThroughLoadingScreen(engine(), kGameplaySceneName);
}

void LevelSelection::Back() {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    LoadThroughLoadingScreen(engine(), kMainMenuSceneName);
}

void LevelSelection::AddCoins() {
    if (GameData* d = LiveGame::Data()) {
        d->Cash += 100;
        // The ledger gets the same amount as Cash so that the two agree; saving comes last, after
        // both have changed.
        ShopLedger::of(engine()).reward(100);
        ShowCash();
        LiveGame::SaveAndLoad();
    }
}

void LevelSelection::Levels_Video_Btn() {
    const int unlocked = Prefs::getInt(PrefKeys::UnlockedLevel) + 1;
    Prefs::setInt(PrefKeys::UnlockedLevel, unlocked);
    if (GameObject* video = levelVideoBtn.get()) {
        Transform* btn = &video->transform();
        // From 2, the first press gives 3, which opens level 3 and moves the button on to level 4.
        // The second gives 4, which is above the limit, so the button hides.
        if (unlocked > kVideoButtonLastLevel) {
            video->setActive(false);
        } else {
            video->setActive(true);
            size_t next = size_t(unlocked + 1);
            if (next < levels.size())
                if (ui::Button* b = levels[next].get()) {
                    btn->setParent(&b->transform(), false);
                    // Puts the button at its new parent's origin instead of keeping its offset
                    // from the old one.
                    btn->localPosition = glm::vec3(0);
                }
        }
    }
    UnlockLevels();
}

}  // namespace qm
