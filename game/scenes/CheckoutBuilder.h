#pragma once
// The checkout content of the "Gameplay" scene: the counter computer with its close view (two
// virtual cameras and the camera brain they need), the product path and landing row on the
// counter, one counter template per sellable product, the till's money (note and coin
// templates, stack points), the card terminal with its card and key, and the HUD panels of the
// close view: counter screen, change buttons, terminal keypad, prompts.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/data/ProductType.h"

namespace qm {

struct CheckoutBuilder {
    struct Money {
        float value;  // dollars
        bool coin;
        const char* name;  // button "Note_<name>Btn" / "Coin_<name>Btn"
    };
    // Notes 1, 5, 10, 20, 50 and coins 0.01, 0.05, 0.10, 0.25, 0.50, largest first.
    static const std::vector<Money>& MoneyButtons();
    // The button a value is given with ("Note_20Btn", "Coin_0.05Btn").
    static std::string MoneyButtonName(const Money& m);
    // Exclusive bound of the units one customer buys of a product.
    static int PurchaseBound(ProductType t);

    // Adds the checkout managers to `managers` and builds the rest on the scene and the HUD
    // canvas. Runs after the customers' content (it wires the counter trigger and the
    // customers' money and cards).
    static void Build(Scene& scene, GameObject& hudCanvas, GameObject& managers);
};

}  // namespace qm
