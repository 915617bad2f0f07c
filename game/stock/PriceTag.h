#pragma once
// A rack's price tag: shows the rack's price and opens the price panel for its product.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/WorldText.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class Rack;

class PriceTag : public Component, public I_NOT_PICKABLE {
public:
    float currentPrice = 0;  // dollars
    Ref<Rack> shelf;
    Ref<WorldText> tagText;
    float cost = 0, marketPrice = 0;  // carried by the content, not used

    // The figures' line height on the tag, and the width they may take: a longer price is drawn
    // smaller so that it stays on the tag.
    static constexpr float kTextSize = 0.046f, kTextWidth = 0.138f;

    void IAction() override { OnMouseDown(); }
    bool HighlightOnAim() const override { return true; }
    void OnMouseDown();
    // Shows `price` as "$0.00", within the tag.
    void ShowPrice(float price);

protected:
    void start() override { ShowPrice(currentPrice); }
};

}  // namespace qm
