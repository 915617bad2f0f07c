/*
 * Marks the saved language's entry at start and passes false to the others; without game data
 * entry 0 is marked, and a saved index beyond the list marks none.
 */
#include "game/gameplay/LanguageMain.h"

#include "engine/core/InstanceSlot.h"
#include "game/gameplay/LiveGame.h"

namespace qm {

LanguageMain* LanguageMain::Instance() {
    return InstanceSlot<LanguageMain>::get();
}

void LanguageMain::awake() {
    InstanceSlot<LanguageMain>::set(this);
}

void LanguageMain::start() {
    GameData* d = LiveGame::Data();
    int chosen = d ? d->selectedLanguageIndex : 0;
    for (size_t i = 0; i < languages.size(); ++i)
        if (CurrentLanguage* e = languages[i].get()) e->Mark(int(i) == chosen);
}

}  // namespace qm
