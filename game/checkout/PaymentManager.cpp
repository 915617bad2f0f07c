#include "game/checkout/PaymentManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/checkout/CounterCustomers.h"
#include "game/checkout/ItemOnTable.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/Texts.h"
#include "game/stock/Item.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Rack.h"
#include "game/stock/ShelfDataManager.h"
#include "game/stock/Shelf_Main.h"
#include "game/story/TaskManager.h"

namespace qm {

namespace {

void setDetection(const Ref<Rigidbody>& body, CollisionDetection mode) {
    if (Rigidbody* b = body.get()) b->setCollisionDetectionMode(mode);
}

bool isSpecialCard(ProductType t) {
    GameData* d = LiveGame::Data();
    if (!d || !d->specialCards) return false;
    for (int i = 0; i < d->specialCards->size(); ++i)
        if ((*d->specialCards)[i] == t) return true;
    return false;
}

// The rack that sells the next unit of `t`: the first one, in shelf and rack order, holding it.
Rack* rackSelling(ProductType t) {
    ProductManager* pm = ProductManager::Instance();
    if (!pm) return nullptr;
    for (const Ref<Shelf_Main>& s : pm->shelf_Main) {
        if (!s) continue;
        for (const Ref<Rack>& r : s->racks)
            if (r && r->isItemAssigned && r->current_Hold_Item && r->current_Hold_Item->ProductType == t &&
                !r->Items().empty())
                return r.get();
    }
    return nullptr;
}

}  // namespace

PaymentManager* PaymentManager::Instance() {
    return InstanceSlot<PaymentManager>::get();
}

void PaymentManager::awake() {
    InstanceSlot<PaymentManager>::set(this);
}

void PaymentManager::start() {
    products_Tween_Transform.clear();
    for (const Ref<GameObject>& p : products_Tween_Transform_To_Vector)
        if (GameObject* o = p.get()) products_Tween_Transform.push_back(o->transform().position());
    Existed_Category();
    // The racks report every placement and removal; the list of products on offer follows.
    if (ShelfDataManager* m = ShelfDataManager::Instance()) {
        Ref<PaymentManager> self = this;
        categoriesListener_ = m->existedCategoryChanged.addListener([self] {
            if (PaymentManager* p = self.get()) p->Existed_Category();
        });
    }
}

void PaymentManager::onDestroy() {
    if (ShelfDataManager* m = ShelfDataManager::Instance())
        m->existedCategoryChanged.removeListener(categoriesListener_);
    if (InstanceSlot<PaymentManager>::get() == this) InstanceSlot<PaymentManager>::set(nullptr);
}

void PaymentManager::lateUpdate() {
    if (WorldText* screen = registerScreenText.get()) screen->text = Texts::Get(totalText);
}

void PaymentManager::Existed_Category() {
    existed_Category.clear();
    GameData* d = LiveGame::Data();
    if (!d || !d->shelf_Data) return;
    for (int i = 0; i < d->shelf_Data->size(); ++i) {
        const Shelf_Data& s = (*d->shelf_Data)[i];
        if (!s.racks) continue;
        for (int j = 0; j < s.racks->size(); ++j) {
            ProductType t = (*s.racks)[j].productType;
            if (std::find(existed_Category.begin(), existed_Category.end(), t) == existed_Category.end())
                existed_Category.push_back(t);
        }
    }
}

const ItemDisplayedOnTable* PaymentManager::Entry(ProductType t) const {
    for (const ItemDisplayedOnTable& e : totalItemsPurchase_able)
        if (e.productType == t) return &e;
    return nullptr;
}

int PaymentManager::UnitsOnRacks(ProductType t) const {
    ProductManager* pm = ProductManager::Instance();
    if (!pm) return 0;
    int n = 0;
    for (const Ref<Shelf_Main>& s : pm->shelf_Main) {
        if (!s) continue;
        for (const Ref<Rack>& r : s->racks)
            if (r && r->isItemAssigned && r->current_Hold_Item && r->current_Hold_Item->ProductType == t)
                n += int(r->Items().size());
    }
    return n;
}

bool PaymentManager::PurchaseInProgress() const {
    if (!displayedItemOnTable.empty()) return true;
    PaymentReturnManager* pay = PaymentReturnManager::Instance();
    return pay && pay->is_Decision_Taken;
}

void PaymentManager::GenerateItemsOnTable() {
    // The counter serves one purchase at a time: a second arrival signal while one is on the
    // counter or unpaid would lay out (and take off the racks) a second purchase on top.
    if (PurchaseInProgress()) return;
    ProductManager* pm = ProductManager::Instance();
    // Only products that the racks really hold and that the counter can show are drawn; the
    // save's list and the racks agree, so this is the whole list but for a damaged save.
    std::vector<ProductType> offer;
    for (ProductType t : existed_Category)
        if (Entry(t) && UnitsOnRacks(t) > 0) offer.push_back(t);
    if (existed_Category.empty() || !pm || !pm->Check_Have_Products() || offer.empty()) {
        if (GameObject* c = checkout::CurrentCustomer()) checkout::SendToPass(*c);
        return;
    }
    const ProductType product = offer[size_t(Random::range(0, int(offer.size())))];
    const ItemDisplayedOnTable& e = *Entry(product);
    grandTotal = 0;
    int n = e.itemTotalQuantity <= 1 ? 1 : Random::range(1, e.itemTotalQuantity);
    // Units beyond the rack stock are not sold: the customer takes what the racks hold.
    n = std::min(n, UnitsOnRacks(product));
    const bool special = isSpecialCard(product);
    laidOut_ = 0;
    float sum = 0;
    for (int k = 0; k < n; ++k) {
        ItemScriptable* def = nullptr;
        const float price = [&] {
            Rack* r = rackSelling(product);
            def = r ? r->current_Hold_Item : nullptr;
            return def ? def->PriceTagCurrentValue : 0.0f;
        }();
        if (!def) break;
        GameObject* obj =
            engine().instantiate(e.itemOnTable, e.itemParent ? &e.itemParent->transform() : nullptr);
        if (!obj) break;
        obj->name = "CounterProduct_" + std::to_string(k);
        ItemOnTable* unit = obj->getComponent<ItemOnTable>();
        if (!unit) unit = &obj->addComponent<ItemOnTable>();
        if (!unit->item) unit->item = def;
        TweenProductOnTable(*obj);
        delay += kStaggerSeconds;
        obj->setActive(true);
        displayedItemOnTable.push_back(unit);
        if (special)
            if (TaskManager* tm = TaskManager::Instance()) tm->TaskCompletionWithExtraDesc(5);
        Remove_Products_When_Customer_Purchased(*unit);
        sum += price;
        ++laidOut_;
    }
    // Charged in whole cents, as the till shows it: a price set to fractions of a cent (a market
    // price of 3.125) would otherwise credit another amount than the one shown, typed and changed.
    grandTotal = std::round((grandTotal + sum) * 100.0f) / 100.0f;
    saleProduct = product;
    saleUnits = laidOut_;
    Payment_Receiving();
}

void PaymentManager::TweenProductOnTable(GameObject& obj) {
    auto& tw = engine().service<Tweens>();
    std::vector<glm::vec3> path = products_Tween_Transform;
    if (!path.empty()) {
        const int col = landingColumns > 0 ? laidOut_ % landingColumns : 0;
        const int row = landingColumns > 0 ? laidOut_ / landingColumns : 0;
        path.back() += landingStep * (float(col) - float(std::max(landingColumns, 1) - 1) / 2.0f) +
                       glm::vec3(0, 0.13f, 0) * float(row);
    } else {
        path.push_back(obj.transform().position());
    }
    Ref<Rigidbody> body = obj.getComponent<Rigidbody>();
    Ref<PaymentManager> self = this;
    Sequence& seq = tw.sequence();
    seq.append(tw.pathTo(obj.transform(), path, kPathSeconds, PathSpace::World, kPathResolution)
                   .setDelay(delay)
                   .onStart([body] { setDetection(body, CollisionDetection::Continuous); }));
    seq.appendInterval(kSettleSeconds);
    seq.appendCallback([body, self] {
        setDetection(body, CollisionDetection::Discrete);
        if (PaymentManager* p = self.get()) p->startRoutine(p->TweenDelay());
    });
}

Routine PaymentManager::TweenDelay() {
    co_await wait(delay);
    delay = 0;
}

bool PaymentManager::Remove_Products_When_Customer_Purchased(ItemOnTable& item) {
    if (!item.item) return false;
    Rack* rack = rackSelling(item.item->ProductType);
    if (!rack) return false;
    std::vector<Item*> items = rack->Items();
    Item* last = items.back();  // the most recently placed
    Shelf_Main* shelf = rack->Shelf();
    // The rack's count, its save record (removed at 0, with its price tag and the product
    // list), its tag and product, and the save: the same bookkeeping as a pack taken by hand.
    rack->Remove_Card_When_Picked(*last);
    GameObject& sold = last->gameObject();
    sold.setActive(false);
    if (GameObject* out = outProductParent.get()) sold.transform().setParent(&out->transform(), true);
    // Sold units are gone for good; keeping them would pile up an object per sale for hours.
    engine().destroy(&sold);
    if (shelf && !shelf->HaveProducts()) {
        shelf->have_Products = false;
        checkout::RemoveShopWaypoint(shelf->waypoint.get());
    }
    return true;
}

void PaymentManager::Payment_Receiving() {
    const int t = int(std::trunc(grandTotal));
    const int received = Random::range(t + 5, t + 20);
    const float change = float(received) - grandTotal;
    Texts::Set(receivedText, Texts::Money(float(received)));
    Texts::Set(totalText, ConvertCommaToDot(grandTotal));
    Texts::Set(changeText, Texts::Money(change));
}

std::string PaymentManager::ConvertCommaToDot(float digit) {
    std::string s = Texts::Money(digit);
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

void PaymentManager::ResetData() {
    grandTotal = 0;
    Texts::Set(receivedText, Texts::Money(0));
    Texts::Set(totalText, Texts::Money(0));
    Texts::Set(changeText, Texts::Money(0));
    DeactivateObjects();
}

void PaymentManager::DeactivateObjects() {
    for (const ItemDisplayedOnTable& e : totalItemsPurchase_able) {
        GameObject* parent = e.itemParent.get();
        if (!parent) continue;
        for (Transform* c : parent->transform().children()) {
            c->gameObject().setActive(false);
            // A cleared product is never shown again: it goes rather than piling up.
            engine().destroy(&c->gameObject());
        }
    }
    displayedItemOnTable.clear();
    laidOut_ = 0;
}

}  // namespace qm
