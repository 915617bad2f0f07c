/*
 * Gives back, through stock::PlayerCanMove, the movement that PriceTag::OnMouseDown takes away.
 */
#include "game/stock/ItemPriceUI.h"

#include "game/stock/StockCommon.h"

namespace qm {

void ItemPriceUI::OK() {
    stock::PlayerCanMove(true);
}

}  // namespace qm
