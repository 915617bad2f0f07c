// The goods in the real window at 1280x720, for looking at: a shop with every pack and card box on
// its racks and delivery boxes of several products on the floor, seen from where a player stands
// at a shelf, before a price tag, at the display tables, over the boxes and carrying one, the
// store's pictures, and a pack taken by hand and held up to be opened. Pictures only: skipped
// unless QM_PLAY_SHOTS=DIR is set (goods-shelf.png, goods-tags.png, goods-tables.png,
// goods-wallracks.png, goods-boxes.png, goods-carried.png, goods-store.png, goods-pack-held.png,
// goods-pack-open.png); the goods' behaviour is covered headless in tests/stock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/character/FirstPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/cards/CardOpenManager.h"
#include "game/data/DefaultData.h"
#include "game/gameplay/GameManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/stock/Item.h"
#include "game/stock/ProductArt.h"
#include "game/stock/Rack.h"
#include "tests/play/ShotTour.h"
#include "tests/play/WindowedShop.h"

namespace {

using namespace qm;

// Every pack and card box on the racks of four shelves, two tables and two wall racks, and five
// delivery boxes on the floor in front of the shelves.
GameData stockedShop() {
    GameData g = DefaultData::shared().Get_Default_Data();
    std::vector<ProductType> goods;
    for (int i = 0; i < kProductTypeCount; ++i)
        if (ProductArt::Series(ProductType(i)) >= 0) goods.push_back(ProductType(i));
    size_t next = 0;
    auto piece = [&](ProductType kind, int id, int racks, int quantity) {
        List<Racks_Data> rs;
        for (int r = 0; r < racks; ++r)
            rs.push_back({goods[next++ % goods.size()], r, quantity, 3.5f + float(r)});
        g.shelf_Data->push_back(Shelf_Data{id, kind, rs});
    };
    int id = 0;
    for (int i = 0; i < 4; ++i) piece(ProductType::FURNITURE_1, id++, 4, 8);
    for (int i = 0; i < 2; ++i) piece(ProductType::TABLE_1, id++, 4, 6);
    for (int i = 0; i < 2; ++i) piece(ProductType::FURNITURE_4, id++, 3, 6);
    for (Products_Data& grp : *g.products_Data)
        for (Single_Product_Data& r : *grp.single_Product_Data) {
            const int n = r.productType == ProductType::FURNITURE_1   ? 4
                          : r.productType == ProductType::TABLE_1     ? 2
                          : r.productType == ProductType::FURNITURE_4 ? 2
                                                                      : 0;
            if (n) r.numberOfProducts_Bought = r.placed_Objects = n;
        }
    const ProductType boxes[] = {ProductType::CARD_PACK_1, ProductType::CARD_PACK_6, ProductType::CARD_BOX_2,
                                 ProductType::CARD_BOX_7, ProductType::CARD_PACK_4};
    for (int i = 0; i < 5; ++i) {
        g.itemBoxMain->push_back(ItemBoxMain{boxes[i], g.counter, 12 - 2 * i, -1.2f + 0.65f * float(i % 3), 0,
                                             2.6f + 0.5f * float(i / 3)});
        g.counter += 1;
    }
    return g;
}

TEST(WindowedGoods, TheStockedShopSeenFromWhereAPlayerStands) {
    if (!std::getenv("QM_PLAY_SHOTS")) GTEST_SKIP() << "pictures only: set QM_PLAY_SHOTS=DIR to run";
    WindowedShop shop;
    ASSERT_TRUE(WindowedShop::returningPlayer(stockedShop()));
    Engine& engine = shop.engine();
    // The player's feet at `at`, turned to `yaw`, the view pitched by `pitch` (down is positive).
    auto stand = [&](glm::vec3 at, float yaw, float pitch) {
        GameObject* p = GameManager::Instance()->player.get();
        p->transform().setPosition(at);
        p->transform().setLocalEulerAngles({0, yaw, 0});
        if (auto* fp = p->getComponent<FirstPersonController>())
            if (GameObject* cam = fp->cameraTarget.get()) cam->transform().setLocalEulerAngles({pitch, 0, 0});
    };
    auto still = [] { return true; };
    auto press = [&](const std::string& n) {
        GameObject* o = engine.find(n);
        ui::Button* b = o ? o->getComponent<ui::Button>() : nullptr;
        return b && ui::click(*b);
    };
    auto carrying = [] {
        auto* p = GameManager::Instance()->player->getComponent<PhysicsPickup>();
        return p && p->item_Box;
    };
    auto takePack = [&](const std::string& rackPath) {
        GameObject* r = engine.find(rackPath);
        std::vector<Item*> items = r ? r->getComponent<Rack>()->Items() : std::vector<Item*>{};
        if (!items.empty()) items.back()->IAction();
    };
    auto shown = [&](const std::string& n) {
        GameObject* o = engine.find(n);
        return o && o->activeInHierarchy();
    };
    ShotTour tour(
        shop,
        {
            {"a card shelf close",
             [&] {
                 stand({-3.3f, 0, -0.9f}, -90, 12);
             },
             still, "goods-shelf.png"},
            {"its price tags a step away",
             [&] {
                 stand({-3.85f, 0, -1.2f}, -90, 38);
             },
             still, "goods-tags.png"},
            {"the display tables",
             [&] {
                 stand({1.8f, 0, -0.6f}, -90, 30);
             },
             still, "goods-tables.png"},
            {"the wall racks",
             [&] {
                 stand({-1.2f, 0, -2.0f}, 180, 15);
             },
             still, "goods-wallracks.png"},
            {"the delivery boxes",
             [&] {
                 stand({-0.55f, 0, 1.75f}, 0, 50);
             },
             still, "goods-boxes.png"},
            {"a box carried", [&] { press("PickDropBtn"); }, [&] { return carrying(); }, "goods-carried.png"},
            {"the products' pictures in the store", [&] { press("StoreBtn"), press("CardsTabBtn"); },
             [&] { return shown("Store_Panel"); }, "goods-store.png"},
            {"a pack taken off its rack by hand",
             [&] {
                 press("StoreCloseBtn");
                 takePack("Shelf_1/Rack_0");
             },
             [] { return CardOpenManager::Instance()->isSingleCardPicked; }, "goods-pack-held.png"},
            {"the pack held up to be opened",
             [] {
                 if (ui::Button* b = Items_Manager::Instance()->openCardBtn.get()) ui::click(*b);
             },
             [] { return CardOpenManager::Instance()->IsViewOpen(); }, "goods-pack-open.png"},
        },
        20);
    WindowedHooks hooks;
    hooks.beforeFrame = [&](Window&) {
        GameManager* gm = GameManager::Instance();
        return tour.frame(gm && gm->player && engine.time().time > 2);
    };
    const int code = shop.run(1280, 720, hooks);
    if (shop.noWindow()) GTEST_SKIP() << "no offscreen GL window here: " << shop.windowError;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(tour.failure, "") << "this step did not finish: " << tour.failure;
}

}  // namespace
