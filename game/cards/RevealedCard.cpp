/*
 * Forwards a tap on an opened card to CardOpenManager::PutAside, and fills the card's three texts,
 * skipping those not assigned.
 */
#include "game/cards/RevealedCard.h"

#include "game/cards/CardArt.h"
#include "game/cards/CardOpenManager.h"

namespace qm {

// CanCardReveal gates only the interaction path; TapOnRevealedCard called directly reaches
// PutAside whatever the flag says.
void RevealedCard::IAction() {
    CardOpenManager* m = CardOpenManager::Instance();
    if (m && m->CanCardReveal) TapOnRevealedCard();
}

void RevealedCard::TapOnRevealedCard() {
    if (CardOpenManager* m = CardOpenManager::Instance()) m->PutAside(*this);
}

void RevealedCard::Set_Card_Data(const std::string& cardName, const std::string& cardDescription,
                                 int cardValue) {
    if (WorldText* t = cardNameText.get()) t->text = cardName;
    if (WorldText* t = card_DescriptionText.get()) t->text = CardArt::Wrap(cardDescription, 22);
    if (WorldText* t = numberOfCardsText.get()) t->text = std::to_string(cardValue);
}

}  // namespace qm
