#pragma once
// The headless shop with customers, served at the counter: waits for a shopper to reach the till
// and reads the counter screen, the racks and the HUD as the player sees them.
#include <string>

#include "engine/ui/Text.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/checkout/PaymentManager.h"
#include "game/stock/PriceTag.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Rack.h"
#include "game/stock/Shelf_Main.h"
#include "tests/customers/CustomerFixture.h"

namespace qm::testing {

class CheckoutTest : public CustomerTest {
protected:
    static constexpr const char* kTotal = "HUD/CounterFocusPanel/CounterScreenPanel/TotalRow/TotalText";
    static constexpr const char* kReceived =
        "HUD/CounterFocusPanel/CounterScreenPanel/ReceivedRow/ReceivedText";
    static constexpr const char* kChange = "HUD/CounterFocusPanel/CounterScreenPanel/ChangeRow/ChangeText";
    static constexpr const char* kGiven = "HUD/CounterFocusPanel/CounterScreenPanel/GivenRow/GivenText";

    // Boots the open shop with `packs` packs at `price` and the share of card payers fixed, so
    // the test knows how the next customer pays.
    ScriptedPlayer& openShopPaying(bool card, int packs, float price) {
        seedShop(packs, true, price);
        ScriptedPlayer& p = openShop();
        PaymentReturnManager::Instance()->cardShare = card ? 1.0f : 0.0f;
        return p;
    }
    // Waits until a customer stands at the counter with its purchase laid out.
    GameObject* waitForPurchase(float seconds = 150) {
        PaymentManager* pm = PaymentManager::Instance();
        if (!waitUntil(seconds, [&] { return !pm->displayedItemOnTable.empty(); })) return nullptr;
        return manager().current_Customer.get();
    }
    // The shop closed (nobody walks in), then one character of the cast led up to the counter with
    // a product taken: it steps into the counter trigger at queue slot 0, as a shopper does.
    ScriptedPlayer& closedShopPaying(bool card, int packs, float price) {
        seedShop(packs, false, price);
        ScriptedPlayer& p = openShop();
        PaymentReturnManager::Instance()->cardShare = card ? 1.0f : 0.0f;
        return p;
    }
    // `heading` > 0: it steps in at the till but walks on to that queue place.
    GameObject* leadToCounter(int cast = 0, int heading = 0) {
        GameObject* c = customer(cast);
        GameObject* slot = manager().reception_Waypoint.at(0).get();
        c->setActive(true);
        player->wait(1.5f);  // its first decision: past the closed shop
        check(c).collectProduct = true;
        check(c).is_In_Shop = true;
        manager().Current_NPC_In_Shop(c);
        c->transform().setPosition(slot->transform().position());
        ai(c).SetTarget(manager().reception_Waypoint.at(size_t(heading)).get());
        return waitForPurchase(5);
    }
    // The customer led to the counter, the counter view opened, the products bagged and the
    // customer's money (or card) taken: what is left is the change or the terminal. False where a
    // step failed.
    bool takePayment(ScriptedPlayer& p) {
        if (!leadToCounter() || !p.openCounterView()) return false;
        p.wait(ScriptedPlayer::kLandSeconds);
        p.bagAllProducts();
        return p.tapCustomerMoney();
    }
    Rack& rack() { return *ProductManager::Instance()->shelf_Main.at(0)->RackById(1); }
    // The rack's saved count (0 once its record is gone).
    int savedUnits() {
        for (Shelf_Data& s : *save.file->shelf_Data)
            for (Racks_Data& r : *s.racks)
                if (r.rack_ID == 1) return r.productQuantity;
        return 0;
    }
    glm::vec4 colour(const std::string& name) {
        GameObject* o = engine->find(name);
        ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
        return t ? t->color : glm::vec4(-1);
    }
    // Money lying on the counter's stack points.
    int moneyOnCounter() {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            if (GameObject* s = engine->find("MoneyStack_" + std::to_string(i)))
                n += s->transform().childCount();
        return n;
    }
};

}  // namespace qm::testing
