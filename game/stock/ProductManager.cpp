/*
 * Runs the store panel: awake puts the manager in its instance slot, then start fills the cash
 * labels, opens the remembered tab and finally hands over to StartStock. A tab click goes through
 * SelectItemMain, which leaves the switching to ShowTab and keeps the index in the game data,
 * where the next start reads it. Panels and highlighters are matched by index, and empty
 * references are skipped.
 */
#include "game/stock/ProductManager.h"

#include "engine/core/InstanceSlot.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Texts.h"

namespace qm {

ProductManager* ProductManager::Instance() {
    return InstanceSlot<ProductManager>::get();
}
bool ProductManager::ShopHasProducts() {
    ProductManager* pm = Instance();
    return pm && pm->Check_Have_Products();
}

void ProductManager::awake() {
    InstanceSlot<ProductManager>::set(this);
}

void ProductManager::start() {
    UpdateStoreCashTexts();
    // The store opens on the tab chosen last (an index the panel lacks falls back to the first).
    GameData* d = LiveGame::Data();
    const int tab = d ? d->currentMainProductIndex : 0;
    // With three panels, a stored 2 opens tab 2, while a stored 3 or -1 opens tab 0.
    ShowTab(tab >= 0 && size_t(tab) < items_Main_Panel.size() ? tab : 0);
    StartStock();
}

void ProductManager::UpdateStoreCashTexts() {
    GameData* d = LiveGame::Data();
    if (!d) return;
    Texts::Set(cashText, Texts::Money(d->Cash));
    Texts::Set(cashText2, Texts::Money(d->Cash));
}

void ProductManager::SelectItemMain(int index) {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    ShowTab(index);
    if (GameData* d = LiveGame::Data()) d->currentMainProductIndex = index;
}

void ProductManager::ShowTab(int index) {
    // Hide first, so the tab that opens is enabled after the others have closed.
    for (size_t i = 0; i < items_Main_Panel.size(); ++i)
        if (int(i) != index) {
            if (GameObject* p = items_Main_Panel[i].get()) p->setActive(false);
            if (i < mainHighlighters.size())
                if (GameObject* h = mainHighlighters[i].get()) h->setActive(false);
        }
    // An index outside the list gets here with every panel already hidden.
    if (index < 0 || size_t(index) >= items_Main_Panel.size()) return;
    if (size_t(index) < mainHighlighters.size())
        if (GameObject* h = mainHighlighters[size_t(index)].get()) h->setActive(true);
    if (GameObject* p = items_Main_Panel[size_t(index)].get()) p->setActive(true);
}

}  // namespace qm
