#pragma once
// One row of the special card shop: a card type with the number held and its market price, and
// the button that hands the player one card of it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ItemScriptable.h"

namespace qm {

class RevealedCardUI : public Component {
public:
    ItemScriptable* itemScriptable = nullptr;
    Ref<ui::Text> cardNameText, cardCounterText, priceText, cardDescriptionText;
    Ref<ui::Button> pickBtn;

    // Name, "X" + count, market price.
    void SetData(int counter);
    void PickCard();

protected:
    void start() override;
};

}  // namespace qm
