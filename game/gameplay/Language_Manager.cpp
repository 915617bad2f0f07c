/*
 * Handles a press in the language row: the button's selector applies its language first, and only
 * after that succeeds is the index saved.
 */
#include "game/gameplay/Language_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/l10n/LanguageSelector.h"
#include "game/gameplay/LiveGame.h"

namespace qm {

void Language_Manager::OnPressed(int index) {
    if (index < 0 || size_t(index) >= languages_Btns.size()) return;
    ui::Button* b = languages_Btns[size_t(index)].get();
    auto* selector = b ? b->gameObject().getComponent<LanguageSelector>() : nullptr;
    // An unknown language changes nothing, the remembered entry included.
    if (!selector || !selector->apply()) return;
    GameData* d = LiveGame::Data();
    if (!d) return;
    // Written before the save, because saving swaps in a fresh copy and `d` must not be used
    // afterwards.
    d->selectedLanguageIndex = index;
    LiveGame::SaveAndLoad();
}

}  // namespace qm
