#pragma once
// The headless shop with customers: a stocked card shelf restored from the save, the door opened
// by the player, and helpers to read where the customers are and what they are doing.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/nav/Navigation.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/customers/AiControllerWaypoints.h"
#include "game/data/PrefKeys.h"
#include "game/interaction/OtherInteractables.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {

class CustomerTest : public StockTest {
protected:
    static constexpr const char* kShelfPoint = "Shelf_0/Waypoint";

    // Call before play(): `shelves` card shelves at the first spots, each with rack 1 holding
    // `packs` Ember Starter Packs priced `price`, and the shop open or closed.
    void seedShop(int packs, bool open = true, float price = 3.0f, int shelves = 1) {
        seedCatalogue(100);
        GameData& f = *save.file;
        f.shelf_Data.emplace();
        for (int id = 0; id < shelves; ++id) {
            Shelf_Data shelf;
            shelf.ID = id;
            shelf.furnitureType = ProductType::FURNITURE_1;
            if (packs > 0) shelf.racks->push_back(Racks_Data{ProductType::CARD_PACK_1, 1, packs, price});
            f.shelf_Data->push_back(shelf);
        }
        for (Products_Data& g : *f.products_Data)
            for (Single_Product_Data& r : *g.single_Product_Data)
                if (r.productType == ProductType::FURNITURE_1)
                    r.numberOfProducts_Bought = r.placed_Objects = shelves;
        f.shop_Status = open;
        save.defaults = f;
        *save.live = f;
    }
    // Boots the shop as seeded (an open shop swings its door open by itself).
    ScriptedPlayer& openShop() {
        auto& p = play();
        p.frames(1);
        return p;
    }

    AI_Manager& manager() { return *AI_Manager::Instance(); }
    // Pooled characters are switched off, so they are reached through the cast list.
    GameObject* customer(int i) { return manager().totalNPC.at(size_t(i)).get(); }
    static AiControllerWaypoints& ai(GameObject* c) { return *c->getComponent<AiControllerWaypoints>(); }
    static AI_Check& check(GameObject* c) { return *c->getComponent<AI_Check>(); }
    GameObject* waypoint(const std::string& name) { return engine->find(name); }

    // Steps frames until `done` holds or `seconds` of game time have passed.
    bool waitUntil(float seconds, const std::function<bool()>& done) {
        const int frames = int(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            player->frames(1);
        }
        return done();
    }
    static float flatDistance(const GameObject* a, const GameObject* b) {
        glm::vec3 d = a->transform().position() - b->transform().position();
        return glm::length(glm::vec2(d.x, d.z));
    }
    int activeCustomers() {
        int n = 0;
        for (const Ref<GameObject>& r : manager().totalNPC)
            if (r && r->activeInHierarchy()) ++n;
        return n;
    }
};

}  // namespace qm::testing
