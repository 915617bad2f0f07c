#pragma once
// The texts on a 3D special card (the one in the player's hand and the ones on card tables).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/WorldText.h"

namespace qm {

class PickedSpecialCard : public Component {
public:
    Ref<WorldText> cardNameText, card_DescriptionText;

    void Set_Card_Data(const std::string& cardName, const std::string& cardDescription);
};

}  // namespace qm
