#pragma once
// The store on the shop computer: the store panel (one tab per product group, one row per
// product, the two cash labels), the delivery countdown panel with its fast-delivery button and
// the prompt shown while it runs, and the computer that opens the store. Built into the HUD
// canvas; the stock manager and the countdown live on the scene's managers object.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qm {

class UIManager;

struct StoreBuilder {
    // Canvas units of the 1920 x 1080 reference layout.
    static constexpr float kPanelWidth = 1840, kPanelHeight = 1040;
    static constexpr int kColumns = 4;

    static void Build(Scene& scene, GameObject& hudCanvas, GameObject& managers, UIManager& ui);
    // Object names of a row and its buttons ("CARD_PACK_1" -> "Row_CARD_PACK_1", "CARD_PACK_1_PlusBtn").
    static std::string RowName(const std::string& product);
    static std::string RowButtonName(const std::string& product, const std::string& button);
};

}  // namespace qm
