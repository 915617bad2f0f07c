/*
 * Tracks which items a delivery box still holds and mirrors the remaining count and the floor
 * position into the save record with its ID. Place_All_Item moves at most one item per call
 * through Item::OnMouseDown, which in turn calls StillHolds and Store_Product_Box_Data on the
 * carried box.
 */
#include "game/stock/ItemInBox.h"

#include <algorithm>

#include "engine/core/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MusicManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/stock/Item.h"
#include "game/stock/Rack.h"
#include "game/stock/StockCommon.h"

namespace qm {

void ItemInBox::start() {
    // A restored box lists only the slots that still hold an item.
    totalItems.clear();
    // Slots are matched by object, and their order is kept: slots A, B, C with A removed leave B,
    // C, so B is placed next.
    for (const Ref<GameObject>& slot : totalItemsInBox) {
        bool removed = std::any_of(removed_Item.begin(), removed_Item.end(),
                                   [&](const Ref<GameObject>& r) { return r.get() == slot.get(); });
        if (!removed) totalItems.push_back(slot);
    }
    Position_Wait();
}

// Needs both a count above zero and a live object, since a listed item may have been destroyed.
bool ItemInBox::HasItems() const {
    return Remaining() > 0 && std::any_of(totalItems.begin(), totalItems.end(),
                                          [](const Ref<GameObject>& g) { return bool(g); });
}

bool ItemInBox::StillHolds(const GameObject& item) const {
    return std::any_of(totalItems.begin(), totalItems.end(),
                       [&](const Ref<GameObject>& g) { return g.get() == &item; });
}

void ItemInBox::Store_Product_Box_Data() {
    GameData* d = stock::Data();
    if (!d || !d->itemBoxMain) return;
    for (ItemBoxMain& r : *d->itemBoxMain)
        if (r.box_ID == ID) {
            r.products_In_Box_Quantity = Capacity() - usedQuantity;
            return;
        }
}

void ItemInBox::Position_Wait() {
    startRoutine(Store_Box_Positions());
}

Routine ItemInBox::Store_Box_Positions() {
    // The record is looked up after the wait, because it may have changed or gone by then. The
    // position is also read then, when a dropped box has had time to settle.
    co_await wait(kPositionWaitSeconds);
    GameData* d = stock::Data();
    if (!d || !d->itemBoxMain) co_return;
    for (ItemBoxMain& r : *d->itemBoxMain)
        if (r.box_ID == ID) {
            const glm::vec3 p = transform().position();
            r.X_Value = p.x;
            r.Z_Value = p.z;
            stock::Save();
            co_return;
        }
}

void ItemInBox::Place_All_Item(RackBase* shelf) {
    Rack* rack = dynamic_cast<Rack*>(shelf);
    if (rack && rack->OnCardTable()) {
        stock::Prompt("You can place Special Cards Here");
        return;
    }
    if (!rack || (rack->isItemAssigned && rack->current_Hold_Item &&
                  rack->current_Hold_Item->ProductType != productType)) {
        stock::Prompt("You can't place it here");
        return;
    }
    // A rack already holding as many items as this box has slots takes nothing from it.
    if (rack->capacityCounter < Capacity()) {
        auto next = std::find_if(totalItems.begin(), totalItems.end(),
                                 [](const Ref<GameObject>& g) { return bool(g); });
        if (next != totalItems.end()) {
            GameObject* obj = next->get();
            setLayerRecursively(*obj, 0);
            Item* it = obj->getComponent<Item>();
            // The item is erased only after success: OnMouseDown asks StillHolds whether it came
            // from this box, and an earlier erase would leave usedQuantity unchanged. IsOn
            // confirms that it went to the rack passed in, as OnMouseDown finds its rack by
            // itself.
            if (it && it->OnMouseDown() && it->IsOn(rack)) {
                totalItems.erase(next);
                MusicManager::Sound(&MusicManager::packPlaced);
            }
            else if (GameManager::PlayerHandsFull())
                setLayerRecursively(*obj, PhysicsPickup::kCarriedLayer);  // refused: back with the box
        }
    }
    if (!PrefKeys::tutorialDone()) {
        // A negative layout index is read as 0, and one past the end gives 0 slots. With 6 slots
        // the tutorial step is reported once the rack's counter reaches 6.
        int li = std::max(rack->LayoutIndex(productType), 0);
        int slots = li < int(rack->product_Rack_Positions.size())
                        ? int(rack->product_Rack_Positions[size_t(li)].shelf_Obj_Transform.size())
                        : 0;
        if (rack->capacityCounter >= slots) {
            stock::TutorialStepDone(gameObject(), TutorialSteps::Done::RackFilled);
        }
    }
    if (Items_Manager* im = Items_Manager::Instance()) Items_Manager::SetShown(im->item_Action_Btn, false);
}

}  // namespace qm
