// The counter in the real window at 1280x720, in a full shop (two card shelves, two card tables,
// the door open): a cashier serves every customer in the close view, in cash and by card, until
// eight customers are inside at once; the frame times of those frames are printed. Skipped when no
// GL context can be made; runs with QM_PLAY_SHOTS=DIR (which saves the street and the shop as customers walk
// in, the products laid out in the close view, the change panel and the card terminal panel) or
// QM_PLAY_COUNTER=1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/Adds.h"
#include "game/checkout/ItemOnTable.h"
#include "game/checkout/PC.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/checkout/PaymentManager.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/data/DefaultData.h"
#include "game/scenes/CheckoutBuilder.h"
#include "tests/play/WindowedShop.h"

namespace {

using namespace qm;

GameData fullShop() {
    GameData g = DefaultData::shared().Get_Default_Data();
    g.shop_Status = true;
    for (int shelf : {0, 1}) {
        List<Racks_Data> racks;
        for (int r = 0; r < 4; ++r) racks.push_back({ProductType::CARD_PACK_1, r, 8, 3.0f});
        g.shelf_Data->push_back(Shelf_Data{shelf, ProductType::FURNITURE_1, racks});
    }
    g.shelf_Data->push_back(Shelf_Data{2, ProductType::CARD_TABLE_1, List<Racks_Data>{}});
    g.shelf_Data->push_back(Shelf_Data{3, ProductType::CARD_TABLE_1, List<Racks_Data>{}});
    for (Products_Data& grp : *g.products_Data)
        for (Single_Product_Data& r : *grp.single_Product_Data) {
            if (r.productType == ProductType::FURNITURE_1 || r.productType == ProductType::CARD_TABLE_1)
                r.numberOfProducts_Bought = r.placed_Objects = 2;
        }
    return g;
}

TEST(WindowedCounter, ServedInCashAndByCardUntilEightCustomersAreInside) {
#ifdef QM_SANITIZED
    GTEST_SKIP() << "minutes of software-rendered frames; the counter's behaviour is covered headless";
#endif
    // A minute or two of software-rendered frames: on request only (pictures or a measurement),
    // CI's time is kept for the headless scenarios that cover the same behaviour.
    if (!std::getenv("QM_PLAY_SHOTS") && !std::getenv("QM_PLAY_COUNTER"))
        GTEST_SKIP() << "set QM_PLAY_SHOTS=DIR or QM_PLAY_COUNTER=1 to run";
    WindowedShop shop;
    ASSERT_TRUE(WindowedShop::returningPlayer(fullShop()));
    Engine& engine = shop.engine();
    engine.addStartupHook([](Engine& e) {
        e.persistentScene().createObject("AdSettings").addComponent<Adds>().GamblingStatus =
            Adds::Status::Yes;
    });

    auto find = [&](const std::string& n) { return engine.find(n); };
    auto shown = [&](const std::string& n) {
        GameObject* o = find(n);
        return o && o->activeInHierarchy();
    };
    auto press = [&](const std::string& n) {
        GameObject* o = find(n);
        ui::Button* b = o ? o->getComponent<ui::Button>() : nullptr;
        return b && ui::click(*b);
    };
    auto label = [&](const std::string& n) {
        GameObject* o = find(n);
        ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
        return t ? t->text : std::string();
    };
    auto inside = [&] {
        int n = 0;
        AI_Manager* m = AI_Manager::Instance();
        if (!m) return 0;
        for (const Ref<GameObject>& r : m->totalNPC) {
            const glm::vec3 p = r->transform().position();
            n += r->activeInHierarchy() && std::abs(p.x) < 5 && std::abs(p.z) < 4;
        }
        return n;
    };

    // The cashier: one step per frame, waiting between steps in game time.
    enum class Do { Watch, Open, Bag, TapMoney, Pay, Ok };
    Do next = Do::Watch;
    double at = 0;  // game time of the next step
    int served = 0, most = 0;
    bool cashShot = false, cardShot = false, productsShot = false;
    std::vector<double> full;              // frame times with eight or more inside
    std::vector<std::string> streetShots;  // one a second from 13 s
    for (int i = 0; i < 8; ++i) streetShots.push_back("customers_" + std::to_string(i) + ".png");
    WindowedHooks hooks;
    hooks.beforeFrame = [&](Window&) {
        const double now = engine.time().time;
        most = std::max(most, inside());
        // The street and the shop from where the player stands, as the first customers walk in.
        if (!streetShots.empty() && now >= 13.0 + double(8 - streetShots.size())) {
            shop.shot = streetShots.front();
            streetShots.erase(streetShots.begin());
        }
        if (now > 300 || (most >= 8 && full.size() >= 300)) return false;
        if (now < at || now < 21) return true;
        PaymentManager* pm = PaymentManager::Instance();
        PaymentReturnManager* pay = PaymentReturnManager::Instance();
        AI_Manager* m = AI_Manager::Instance();
        GameObject* customer = m ? m->current_Customer.get() : nullptr;
        switch (next) {
            case Do::Watch:
                if (pm && !pm->displayedItemOnTable.empty() && customer) {
                    pay->cardShare = served % 2 ? 1.0f : 0.0f;  // cash, card, cash ...
                    next = pay->is_Payment_Focused ? Do::Bag : Do::Open;
                    at = now + 1.0;  // the products land
                }
                break;
            case Do::Open:
                find("CounterPC")->getComponent<PC>()->IAction();
                next = Do::Bag;
                at = now + 0.8;
                break;
            case Do::Bag:
                // The laid-out products as the player first sees them in the close view.
                if (!productsShot) {
                    shop.shot = "counter_products.png";  // this frame
                    productsShot = true;
                    at = now + 0.1;
                    break;
                }
                for (const Ref<ItemOnTable>& u : std::vector<Ref<ItemOnTable>>(pm->displayedItemOnTable))
                    if (u) u->IAction();
                next = Do::TapMoney;
                at = now + 0.3;
                break;
            case Do::TapMoney:
                if (AI_Check* c = customer->getComponent<AI_Check>())
                    for (const Ref<GameObject>& held : {c->cashMesh, c->atmMesh})
                        if (held && held->activeInHierarchy()) held->getComponent<CashClick>()->IAction();
                next = Do::Pay;
                at = now + (pay->is_ATM ? 2.7 : 0.3);
                break;
            case Do::Pay:
                if (pay->is_ATM) {
                    for (char k :
                         label("HUD/CounterFocusPanel/CounterScreenPanel/TotalRow/TotalText").substr(1))
                        press(k == '.' ? std::string("AtmKey_Dot") : std::string("AtmKey_") + k);
                } else {
                    const std::string change =
                        label("HUD/CounterFocusPanel/CounterScreenPanel/ChangeRow/ChangeText");
                    long cents = std::lround(std::stod(change.substr(1)) * 100.0);
                    for (const CheckoutBuilder::Money& money : CheckoutBuilder::MoneyButtons()) {
                        const long v = std::lround(double(money.value) * 100.0);
                        for (; cents >= v; cents -= v) press(CheckoutBuilder::MoneyButtonName(money));
                    }
                }
                next = Do::Ok;
                at = now + 0.6;  // the thrown money lands
                break;
            case Do::Ok:
                // The panels as the player reads them before pressing OK.
                if (bool& taken = pay->is_ATM ? cardShot : cashShot; !taken) {
                    shop.shot = pay->is_ATM ? "terminal_panel.png" : "change_panel.png";  // this frame
                    taken = true;
                    at = now + 0.1;
                    break;
                }
                EXPECT_TRUE(shown(pay->is_ATM ? "AtmPanel" : "ChangePanel"));
                if (press(pay->is_ATM ? "AtmOkBtn" : "PaymentOkBtn") && !pay->is_Decision_Taken) ++served;
                next = Do::Watch;
                at = now + 0.2;
                break;
        }
        return true;
    };
    hooks.afterFrame = [&](double ms) {
        if (inside() >= 8) full.push_back(ms);
    };
    const int code = shop.run(1280, 720, hooks, true);
    if (shop.noWindow()) GTEST_SKIP() << "no offscreen GL window here: " << shop.windowError;
    EXPECT_EQ(code, 0);
    EXPECT_GE(served, 4) << "both tables seated";
    EXPECT_TRUE(cashShot && cardShot);
    EXPECT_GE(most, 8) << "a full shop holds eight customers at once";
    if (!full.empty()) {
        std::sort(full.begin(), full.end());
        std::printf(
            "[ counter ] %zu frames with 8+ customers inside: median %.2f ms, p95 %.2f ms; served %d\n",
            full.size(), full[full.size() / 2], full[std::min(full.size() - 1, full.size() * 95 / 100)],
            served);
    }
}

}  // namespace
