/*
 * Makes a pressed entry the single highlighted one in the language list, applies its language and
 * saves its position.
 */
#include "game/gameplay/CurrentLanguage.h"

#include "engine/l10n/LanguageSelector.h"
#include "game/gameplay/LanguageMain.h"
#include "game/gameplay/LiveGame.h"

namespace qm {

void CurrentLanguage::Click_Task() {
    LanguageMain* list = LanguageMain::Instance();
    int index = -1;
    if (list)
        for (size_t i = 0; i < list->languages.size(); ++i) {
            CurrentLanguage* e = list->languages[i].get();
            if (e) e->Mark(false);
            // The position in the list is what gets saved: the third entry stores 2.
            if (e == this) index = int(i);
        }
    // Must follow the loop, which unmarks this entry as well.
    Mark(true);
    if (auto* selector = gameObject().getComponent<LanguageSelector>()) selector->apply();
    GameData* d = LiveGame::Data();
    // An entry outside the list still applies its language but saves no index.
    if (!d || index < 0) return;
    d->selectedLanguageIndex = index;
    LiveGame::SaveAndLoad();
}

void CurrentLanguage::Mark(bool chosen) {
    if (GameObject* h = highlighter.get()) h->setActive(chosen);
    if (ui::Text* t = languageText.get()) t->color = chosen ? kChosen : kOther;
}

}  // namespace qm
