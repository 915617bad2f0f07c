#pragma once
// One card of the card opening view: face down until the stack turns it over, then tapped to put
// it aside. Its face is the `face` renderer (the card's first material slot); its texts lie on it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class RevealedCard : public Component, public I_NOT_PICKABLE {
public:
    Ref<WorldText> cardNameText, card_DescriptionText, numberOfCardsText;
    Ref<MeshRenderer> face;

    void IAction() override;
    void TapOnRevealedCard();
    void Set_Card_Data(const std::string& cardName, const std::string& cardDescription, int cardValue);

protected:
    void awake() override { CanInteract = true; }
};

}  // namespace qm
