/*
 * Writes a card's name and description into whichever texts are assigned, wrapping the description
 * with CardArt::Wrap at 22.
 */
#include "game/cards/PickedSpecialCard.h"

#include "game/cards/CardArt.h"

namespace qm {

void PickedSpecialCard::Set_Card_Data(const std::string& cardName, const std::string& cardDescription) {
    if (WorldText* t = cardNameText.get()) t->text = cardName;
    if (WorldText* t = card_DescriptionText.get()) t->text = CardArt::Wrap(cardDescription, 22);
}

}  // namespace qm
