#pragma once
// The machine's production: copies of a product (the checkout's display of it) travel the machine's
// path one after another and fill a delivery box slot by slot; the full box then slides out. One
// per scene.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/ProductType.h"

namespace qm {

class ItemInBox;

class ClothingMachineManager : public Component {
public:
    static ClothingMachineManager* Instance();

    ProductType currentGenerateType = ProductType::CARD_PACK_1;
    Ref<GameObject> Pos_1, Pos_2, Pos_3;  // the machine's path
    // The box being filled; without one, a new delivery box of the product holding `boxSlots`
    // is made at Pos_3 (with its save record, like a delivered box).
    Ref<ItemInBox> generatedItemBox;
    int boxSlots = 6;
    Ref<GameObject> itemBoxEndTransform;    // where the full box goes
    float delay = 0;                        // stagger of the copy being started
    Ref<GameObject> pickTutorialTransform;  // where the tutorial stands the player to take the box
    bool isMachineProcessing = false;
    int colliderCounter = 0;

    static constexpr float kStagger = 0.15f;  // between the copies' starts
    static constexpr float kLegSeconds[4] = {0.1f, 0.25f, 0.65f, 0.65f};
    static constexpr float kBoxOutSeconds = 0.45f;

    void GenerateCurrentProductType();

protected:
    void awake() override;

private:
    void CopyArrived(ItemInBox& box, size_t slot, GameObject& copy, bool last);
};

}  // namespace qm
