#pragma once
// A delivery box: its item slots in a fixed order, the items still to take (first = next to be
// placed) and its save record (by ID). Its position is recorded 3 s after it appears and after
// every drop.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/ProductType.h"
#include "game/interaction/ItemBoxBase.h"

namespace qm {

class Rack;

class ItemInBox : public ItemBoxBase {
public:
    ProductType productType = ProductType::CARD_PACK_1;
    int ID = 0;                                    // the record's box_ID
    std::vector<Ref<GameObject>> totalItemsInBox;  // every slot; the length is the capacity
    std::vector<Ref<GameObject>> totalItems;       // still to take, in slot order
    std::vector<Ref<GameObject>> removed_Item;     // slots found empty when restored
    int usedQuantity = 0;

    static constexpr float kPositionWaitSeconds = 3.0f;  // game seconds

    int Capacity() const { return int(totalItemsInBox.size()); }
    int Remaining() const { return Capacity() - usedQuantity; }

    // Writes the remaining quantity into the box's record, if it has one (the caller saves).
    void Store_Product_Box_Data();
    // Records the box's floor position (x, z) in its record 3 s from now, and saves.
    void Position_Wait();
    // The item action while this box is carried: its next item onto the aimed rack.
    void Place_All_Item(RackBase* shelf) override;
    bool HasItems() const override;
    // Whether `item` is one of the items still to take out of this box.
    bool StillHolds(const GameObject& item) const;
    void SavePositionLater() override { Position_Wait(); }

protected:
    void start() override;

private:
    Routine Store_Box_Positions();
};

}  // namespace qm
