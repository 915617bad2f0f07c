#pragma once
// The machine's production: copies of a product (the checkout's display of it) travel the machine's
// path one after another and fill a delivery box slot by slot; the full box then slides out. One
// per scene.
//
// It makes only boxes that were paid for: an order placed in the store opened through the machine
// is the machine's to deliver (instead of the delivery countdown's), each box it makes counted off
// the order like a delivered one. A box still ordered when the game stops is delivered at the
// next start as every undelivered order is.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/ProductType.h"

namespace qm {

class DelayTrigger;
class ItemInBox;

class ClothingMachineManager : public Component {
public:
    static ClothingMachineManager* Instance();

    ProductType currentGenerateType = ProductType::CARD_PACK_1;
    Ref<GameObject> Pos_1, Pos_2, Pos_3;  // the machine's path
    Ref<ItemInBox> generatedItemBox;        // the box being filled
    Ref<GameObject> itemBoxEndTransform;    // where the first full box of a run goes
    float delay = 0;                        // stagger of the copy being started
    Ref<GameObject> pickTutorialTransform;  // where the tutorial stands the player to take the box
    bool isMachineProcessing = false;
    int colliderCounter = 0;
    bool openedTheStore = false;  // the store on screen was opened through the machine
    // Starts the taken orders once the store panel is gone, so the player sees the first copy go.
    Ref<DelayTrigger> startDelay;
    static constexpr float kStartDelaySeconds = 0.5f;

    static constexpr float kStagger = 0.15f;  // between the copies' starts
    static constexpr float kLegSeconds[4] = {0.1f, 0.25f, 0.65f, 0.65f};
    static constexpr float kBoxOutSeconds = 0.45f;
    // Later boxes of a run go beside the first, on along the chute's line, in rows laid on one
    // another, so none lands on the last.
    static constexpr float kBoxOutSpacing = 0.7f;
    static constexpr int kBoxesPerRow = 3;
    static constexpr float kBoxRowHeight = 0.6f;

    // Fills one ordered box of currentGenerateType; nothing when none is ordered or it is busy.
    void GenerateCurrentProductType();
    // The store closes: when the machine opened it, it takes every card order waiting and makes
    // the boxes one after another. Answers whether it took them (the countdown then does not run).
    bool TakeOrders();
    // Starts the next box of the taken orders, if one is left and the machine is idle.
    void MakeNextBox();

protected:
    void awake() override;

private:
    void CopyArrived(ItemInBox& box, size_t slot, GameObject& copy, bool last);
    bool CanMake(ProductType t) const;

    std::deque<ProductType> orders_;  // boxes taken and not yet started
    int boxesOut_ = 0;                // boxes of this run slid out so far
};

}  // namespace qm
