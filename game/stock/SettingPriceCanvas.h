#pragma once
// The price panel: a product's cost, its market price (cost + 10 %), a slider for the selling
// price with its profit, and buttons that step the price. Every value the slider takes is
// applied to every price tag of the product and saved.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace qm {

class PriceTag;

class SettingPriceCanvas : public Component {
public:
    Ref<ui::Slider> m_Slider;
    Ref<ui::Image> m_ProductIcon;
    Ref<ui::Text> m_ProductName, m_AvgCostText, m_MarketPriceText, m_ProfitText, m_PriceText;
    glm::vec4 m_ProfitColor{0, 1, 0, 1};
    glm::vec4 m_LossColor{1, 0, 0, 1};
    float incrementValue = 0.1f;  // dollars per held step
    float holdDuration = 0.05f;   // game seconds between held steps
    bool isIncrement = false, isButtonHeld = false;
    float MarketPrice = 0, AvgCost = 0, itemCost = 0, priceTagOldValue = 0;
    Ref<PriceTag> priceTag;

    static constexpr float kMinPrice = 0.1f;
    static constexpr float kMarketFactor = 1.1f;
    static constexpr float kMaxOfMarket = 1.5f;

    void SetItemData(const std::string& itemName, float itemCost, float marketPrice, PriceTag* tag,
                     const ui::SpritePtr& sp, float oldValue);
    void OnSliderButtonPress(bool Increment);
    void OnSliderButtonRelease();
    void AddTenPercent();
    void ReduceTenPercent();
    void SetMarketPrice();
    void SetRoundAmount();
    void CloseMenu();

    void UpdateSlider(float val);
    void SetSliderLimit(float min, float max);
    void ClampSliderValues();
    void SetSliderValues();
    void EvaluateProfit();
    void SetPriceSlider();

    static float CalculatePercentage(float Price, int Percentage) {
        return float(Percentage) / 100.0f * Price;
    }
    static float CalculatePercentageWithAdditionalValue(float Price, int Percentage) {
        return (float(Percentage) / 100.0f + 1.0f) * Price;
    }
    // Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float RoundHalfEven(float v);

private:
    Routine HoldRepeat();
    float value() const;
};

}  // namespace qm
