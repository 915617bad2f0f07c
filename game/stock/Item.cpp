/*
 * Moves one item between box, rack and hand while keeping the rack's counter, the save records and
 * the item's parent in step. OnMouseDown puts it on the aimed rack, either from a carried box or,
 * through Drop_Single_Card, from the hand. Pick_Single_Card counts it out of its rack and attaches
 * it to a pose at the camera. While it is in hand, inHand_ and the from fields remember its
 * origin, so that onDestroy can write it back into the save.
 */
#include "game/stock/Item.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/data/ItemLibrary.h"
#include "game/gameplay/Texts.h"
#include "game/interaction/CardHolding.h"
#include "game/interaction/Items_Manager.h"
#include "game/stock/ItemInBox.h"
#include "game/stock/ProductArt.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Rack.h"
#include "game/stock/ShelfDataManager.h"
#include "game/stock/Shelf_Main.h"
#include "game/stock/StockCommon.h"

namespace qm {

namespace {
void setColliders(GameObject& o, bool on) {
    for (Collider* c : o.getComponents<Collider>()) c->setEnabled(on);
}
// Replaces all listeners, so a button shared by many packs runs one action; an empty fn only
// clears it.
void rebind(const Ref<ui::Button>& b, std::function<void()> fn) {
    if (ui::Button* btn = b.get()) {
        btn->onClick.removeAllListeners();
        if (fn) btn->onClick.addListener(std::move(fn));
    }
}
}  // namespace

void Item::start() {
    // Packs and card boxes are taken off racks by hand; a special card stays on its card table.
    CanInteract = item && ProductArt::Series(item->ProductType) >= 0;
    if (Rack* r = rack.get(); r && item) index = r->LayoutIndex(item->ProductType);
}

// Goes by the parent: the rack field is set before a placement is accepted, so it does not prove
// that the item stands there.
bool Item::IsOn(const Rack* r) const {
    return r && transform().parent() == &r->transform();
}

RackBase* Item::StandsOn() const {
    Rack* r = rack.get();
    return IsOn(r) ? r : nullptr;
}

// A refusal returns false before any count, parent or collider changes, though rack may already
// point at the refusing rack. Callers rely on the result to know whether the item left the box or
// the hand.
bool Item::OnMouseDown() {
    stock::ClickSound();
    Rack* r = stock::AimedRack();
    if (!r || !item) {
        stock::Prompt("You can't place it here");
        return false;
    }
    rack = r;
    if (!r->isItemAssigned) r->Assign(item);
    if (r->current_Hold_Item != item) {
        stock::Prompt("You can't place it here");
        return false;
    }
    if (!r->ShelfCapacityStatus()) {
        stock::Prompt("This shelf is full");
        return false;
    }
    // Only an item out of the carried box counts against it: a pack held by hand came off a rack.
    if (ItemInBox* box = stock::CarriedBox(); box && box->StillHolds(gameObject())) {
        // Lowers what the box reports as remaining: with 8 slots and 2 used, this item makes 3
        // used and 5 is recorded.
        box->usedQuantity += 1;
        box->Store_Product_Box_Data();
    }
    if (GameData* d = stock::Data())
        if (Single_Product_Data* rec = stock::ProductRecord(*d, item->ProductType)) rec->placed_Objects += 1;

    const int slot = r->FirstFreeSlot();  // before this item joins the rack's children
    transform().setParent(&r->transform(), true);
    index = r->LayoutIndex(item->ProductType);
    index_Pick_Drop_Index = slot;
    // The item glides to the marker but takes its scale at once; without a marker neither is
    // changed here.
    if (GameObject* marker = r->SlotMarker(item->ProductType, slot)) {
        auto& tw = engine().service<Tweens>();
        tw.moveTo(transform(), marker->transform().position(), kMoveSeconds);
        tw.rotateTo(transform(), marker->transform().rotation(), kMoveSeconds);
        transform().localScale = marker->transform().localScale;
    }
    gameObject().layer = kOnRackLayer;
    setColliders(gameObject(), true);

    r->capacityCounter += 1;
    r->SaveProductQuantity();
    // Saved together with the box's remaining count and the placement count, so a restart
    // never finds an item gone from the box but missing from the rack.
    stock::Save();
    r->Set_Default_Price();
    ShelfDataManager::NotifyCategories();
    return true;
}

void Item::Pick_Single_Card() {
    CardHolding* held = CardHolding::Current();
    if (!held || !item || ProductArt::Series(item->ProductType) < 0) return;
    // A special card in hand is a held card too: taking a pack now would drop it from the hand.
    if (held->holdsSingleCard() || held->holdsRevealedCard()) {
        stock::Prompt("Card is already Picked");
        return;
    }
    // The colliders stay off while the pack is in hand; Drop_Single_Card turns them on again.
    setColliders(gameObject(), false);
    held->takeSingleCard(*this);
    // A full rack counts the pack out as any other: its count, record and items stay equal and
    // the pack can go back.
    if (Rack* r = rack.get()) {
        Shelf_Main* shelf = r->Shelf();
        r->Remove_Card_When_Picked(*this);
        // Marked as in hand only once it has really left the rack; otherwise onDestroy would add a
        // unit that the rack still counts.
        if (shelf && !IsOn(r)) {
            inHand_ = true;
            fromShelf_ = shelf->ID;
            fromRack_ = r->rack_ID;
            fromCapacity_ = r->capacity;
        }
    }

    ProductManager* pm = ProductManager::Instance();
    if (GameObject* pose = pm ? pm->card_Pick_Pos_In_Cam.get() : nullptr) {
        transform().setParent(&pose->transform(), true);
        auto& tw = engine().service<Tweens>();
        tw.moveTo(transform(), pose->transform().position(), kMoveSeconds);
        tw.rotateTo(transform(), pose->transform().rotation(), kMoveSeconds);
    }
    gameObject().layer = kHeldLayer;

    if (Items_Manager* im = Items_Manager::Instance()) {
        Items_Manager::SetShown(im->openCardBtn, true);
        Items_Manager::SetShown(im->actionBtn, true);
        // A Ref and not a plain pointer: the button can outlive the pack, and a click then does
        // nothing.
        Ref<Item> self = this;
        rebind(im->actionBtn, [self] {
            if (Item* it = self.get()) it->Drop_Single_Card();
        });
        Texts::Set(im->actionBtnText, Texts::Translate("PLACE PACK"));
    }
}

// Puts the held pack on newRack, which HandHeldPack::setHeldCardRack keeps up to date. The hand is
// released only after OnMouseDown succeeds, so a refused pack stays held with its button still
// working.
void Item::Drop_Single_Card() {
    Rack* target = newRack.get();
    if (target && target->OnCardTable()) {
        stock::Prompt("You can place Special Cards Here");
        return;
    }
    if (!target || (target->isItemAssigned && target->current_Hold_Item != item)) {
        stock::Prompt("Point On Rack");
        return;
    }
    if (target != rack.get()) {
        // Provisional values: a successful OnMouseDown sets both again from the aimed rack.
        rack = target;
        index_Pick_Drop_Index = target->capacityCounter;
    }
    if (target->capacityCounter >= target->capacity) return;
    setColliders(gameObject(), true);
    if (!OnMouseDown()) {
        setColliders(gameObject(), false);  // still in hand
        return;
    }
    if (CardHolding* held = CardHolding::Current()) held->releaseSingleCard();
    // The rack counts the pack again from here on, so onDestroy must not return it a second time.
    inHand_ = false;
    newRack = nullptr;
    if (Items_Manager* im = Items_Manager::Instance()) {
        Items_Manager::SetShown(im->openCardBtn, false);
        Texts::Set(im->actionBtnText, "");
        Items_Manager::SetShown(im->actionBtn, false);
        rebind(im->actionBtn, nullptr);
    }
}

// A placed or opened pack has inHand_ cleared, by Drop_Single_Card or UsedUp, and is not counted
// again.
void Item::onDestroy() {
    if (inHand_) ReturnToRackRecord();
}

// Works on the save record and not on the Rack, which may already be destroyed. Without data, a
// product or the furniture's record it does nothing.
void Item::ReturnToRackRecord() {
    inHand_ = false;
    GameData* d = stock::Data();
    Shelf_Data* shelf = d && item ? stock::ShelfRecord(*d, fromShelf_) : nullptr;
    if (!shelf) return;
    if (!shelf->racks) shelf->racks.emplace();
    Racks_Data* rec = nullptr;
    for (Racks_Data& r : *shelf->racks)
        if (r.rack_ID == fromRack_) rec = &r;
    const std::string where =
        "rack " + std::to_string(fromRack_) + " of furniture " + std::to_string(fromShelf_);
    // With a capacity of 6, a record at 5 goes up to 6, while one at 6 is left alone and only a
    // warning is logged.
    if (rec && (rec->productType != item->ProductType || rec->productQuantity >= fromCapacity_)) {
        Log::warning("stock", "the pack in hand cannot go back to " + where +
                                  ": it is full or holds another product now");
        return;
    }
    if (rec) {
        rec->productQuantity += 1;
    } else {
        // A rack without a record gets a new one holding this single pack. Its price is the
        // product's tag value if above zero, else its cost: a tag of 0 and a cost of 4 give 4.
        const float price = item->PriceTagCurrentValue > 0 ? item->PriceTagCurrentValue : item->cost;
        shelf->racks->push_back(Racks_Data{item->ProductType, fromRack_, 1, price});
    }
    Log::info("stock", "the pack in hand went back to " + where);
    stock::Save();
}

}  // namespace qm
