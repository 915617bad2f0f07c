/*
 * Runs the price slider for one product and passes the chosen price on to its racks. SetItemData
 * fills the labels, sets the slider's range and restores the old price; from then on the buttons
 * only move the slider, and its change listener calls EvaluateProfit, which refreshes the labels
 * and has SetPriceSlider update the tags and the save. The tag must be stored before the slider is
 * set, because its rack decides which product is repriced.
 */
#include "game/stock/SettingPriceCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/gameplay/Texts.h"
#include "game/stock/PriceTag.h"
#include "game/stock/Rack.h"
#include "game/stock/ShelfDataManager.h"

namespace qm {

float SettingPriceCanvas::RoundHalfEven(float v) {
    float r = std::round(v);  // halves away from zero
    // For 2.5, std::round gives 3, which is odd, so one is taken off to reach 2. For -2.5 it gives
    // -3, and copysign makes the step go up to -2.
    if (std::fabs(v - std::trunc(v)) == 0.5f && std::fmod(r, 2.0f) != 0.0f) r -= std::copysign(1.0f, v);
    return r;
}

float SettingPriceCanvas::value() const {
    ui::Slider* s = m_Slider.get();
    return s ? s->value() : 0.0f;
}

void SettingPriceCanvas::SetItemData(const std::string& itemName, float cost, float /*marketPrice*/,
                                     PriceTag* tag, const ui::SpritePtr& sp, float oldValue) {
    // The market price passed in is ignored and worked out from the cost: a cost of 10 gives 11,
    // and a slider that runs from 0.1 to 16.5.
    MarketPrice = cost * kMarketFactor;
    itemCost = AvgCost = cost;
    priceTagOldValue = oldValue;
    priceTag = tag;
    Texts::Set(m_ProductName, itemName);
    Texts::Set(m_AvgCostText, Texts::Money(cost));
    Texts::Set(m_MarketPriceText, Texts::Money(MarketPrice));
    // The picture keeps the panel's frame (the image keeps its aspect inside it): at its own size a
    // card box's art ran under the labels beside it.
    if (ui::Image* icon = m_ProductIcon.get()) icon->sprite = sp;
    SetSliderValues();
    EvaluateProfit();
}

void SettingPriceCanvas::SetSliderValues() {
    ui::Slider* s = m_Slider.get();
    if (!s) return;
    // Without this, each opening of the panel would add one more listener to the same slider.
    s->onValueChanged.removeAllListeners();
    Ref<SettingPriceCanvas> self = this;
    s->onValueChanged.addListener([self](float) {
        if (SettingPriceCanvas* c = self.get()) c->EvaluateProfit();
    });
    SetSliderLimit(kMinPrice, MarketPrice * kMaxOfMarket);
    UpdateSlider(MarketPrice);
    ClampSliderValues();
    // Set last, so the panel opens on the price already in use and not on the market price.
    UpdateSlider(priceTagOldValue);
}

void SettingPriceCanvas::SetSliderLimit(float min, float max) {
    if (ui::Slider* s = m_Slider.get()) {
        s->setMinValue(min);
        s->setMaxValue(max);
    }
}

void SettingPriceCanvas::UpdateSlider(float val) {
    if (ui::Slider* s = m_Slider.get()) s->setValue(val);
}

void SettingPriceCanvas::ClampSliderValues() {
    if (ui::Slider* s = m_Slider.get()) s->setValue(std::clamp(s->value(), s->minValue(), s->maxValue()));
}

void SettingPriceCanvas::EvaluateProfit() {
    const float v = value();
    const float profit = v - AvgCost;
    Texts::Set(m_ProfitText, Texts::Money(profit));
    Texts::Set(m_PriceText, Texts::Money(v));
    SetPriceSlider();
    if (ui::Text* t = m_ProfitText.get())
        t->color = profit > 0   ? glm::vec4(0, 1, 0, 1)
                   : profit < 0 ? glm::vec4(1, 0, 0, 1)
                                : glm::vec4(1, 1, 1, 1);
}

// Tags are matched by the product type on their rack, so racks of the same product change
// together. The tags are updated first because Store_Price_Tags_Value copies their currentPrice
// into the save.
void SettingPriceCanvas::SetPriceSlider() {
    ShelfDataManager* m = ShelfDataManager::Instance();
    PriceTag* own = priceTag.get();
    Rack* ownRack = own ? own->shelf.get() : nullptr;
    if (!m || !ownRack || !ownRack->current_Hold_Item) return;
    const ProductType type = ownRack->current_Hold_Item->ProductType;
    const float v = value();
    for (const Ref<PriceTag>& ref : m->price_Tags) {
        PriceTag* tag = ref.get();
        Rack* r = tag ? tag->shelf.get() : nullptr;
        if (!r || !r->current_Hold_Item || r->current_Hold_Item->ProductType != type) continue;
        tag->currentPrice = v;
        tag->ShowPrice(v);
    }
    m->Store_Price_Tags_Value();
}

void SettingPriceCanvas::OnSliderButtonPress(bool Increment) {
    isButtonHeld = true;
    isIncrement = Increment;
    startRoutine(HoldRepeat());
}

Routine SettingPriceCanvas::HoldRepeat() {
    while (isButtonHeld) {
        // With the default values this is 0.1 every 0.05 seconds, or about 2 dollars per second of
        // holding.
        UpdateSlider(value() + (isIncrement ? incrementValue : -incrementValue));
        ClampSliderValues();
        co_await wait(holdDuration);
    }
}

void SettingPriceCanvas::OnSliderButtonRelease() {
    isButtonHeld = false;
}

// The step is a tenth of the market price, not of the current one: at a market price of 11 it is
// 1.10 wherever the slider stands.
void SettingPriceCanvas::AddTenPercent() {
    UpdateSlider(value() + MarketPrice * 0.1f);
    ClampSliderValues();
}

void SettingPriceCanvas::ReduceTenPercent() {
    UpdateSlider(value() + MarketPrice * -0.1f);
    ClampSliderValues();
}

void SettingPriceCanvas::SetMarketPrice() {
    UpdateSlider(MarketPrice);
    ClampSliderValues();
}

void SettingPriceCanvas::SetRoundAmount() {
    ui::Slider* s = m_Slider.get();
    if (!s) return;
    float r = RoundHalfEven(s->value());
    // Rounding can pass the top of the range: with a maximum of 6.6, a value of 6.6 rounds to 7
    // and drops to 6. At the low end 0.3 rounds to 0 and the clamp lifts it to 0.1.
    if (r > s->maxValue()) r -= 1;
    UpdateSlider(r);
    ClampSliderValues();
}

void SettingPriceCanvas::CloseMenu() {
    isButtonHeld = false;
    stopAllRoutines();
}

}  // namespace qm
