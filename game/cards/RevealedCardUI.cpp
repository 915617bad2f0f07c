/*
 * Fills one shop row from its item definition and turns a click on its button into a picked card.
 * A pick needs the card manager, an item and shelf space; without the space only the warning panel
 * opens and the shop is left as it is.
 */
#include "game/cards/RevealedCardUI.h"

#include "game/cards/CardArt.h"
#include "game/cards/CardOpenManager.h"
#include "game/gameplay/Texts.h"
#include "game/stock/ProductManager.h"

namespace qm {

void RevealedCardUI::start() {
    if (ui::Button* b = pickBtn.get()) {
        b->onClick.removeAllListeners();
        Ref<RevealedCardUI> self = this;
        b->onClick.addListener([self] {
            if (RevealedCardUI* r = self.get()) r->PickCard();
        });
    }
}

void RevealedCardUI::SetData(int counter) {
    if (!itemScriptable) return;
    Texts::Set(cardNameText, Texts::Translate(itemScriptable->itemName));
    Texts::Set(cardDescriptionText, Texts::Translate(itemScriptable->itemDescription));
    Texts::Set(cardCounterText, "X" + std::to_string(counter));
    Texts::Set(priceText, Texts::Money(itemScriptable->marketPrice));
}

void RevealedCardUI::PickCard() {
    CardOpenManager* m = CardOpenManager::Instance();
    if (!m || !itemScriptable) return;
    ProductManager* pm = ProductManager::Instance();
    if (!pm || !pm->IsShelfHaveSpace()) {
        if (GameObject* w = m->warningPanel.get()) w->setActive(true);
        return;
    }
    m->CloseSpecialCardShop();
    m->Pick_Reveal_Card(itemScriptable->ProductType);
    // Pick_Reveal_Card reports through isRevealedCardPicked, so this row becomes currentCardUI
    // only if the flag is set after the call.
    if (m->isRevealedCardPicked) m->currentCardUI = &gameObject();
}

}  // namespace qm
