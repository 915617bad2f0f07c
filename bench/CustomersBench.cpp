// Rush hour: the Gameplay scene with a cast of 30 customers in a stocked, fuller shop (two shelves,
// two card tables) with the shop open, all of them out in the street or inside, the queue kept moving.
// Measures one 1/60 s frame of game logic, physics and navigation (headless: nothing is drawn).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "game/ads/Adds.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/checkout/PaymentManager.h"
#include "game/customers/AI_Manager.h"
#include "game/data/DefaultData.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/LiveGame.h"
#include "game/interaction/OtherInteractables.h"
#include "game/scenes/CustomersBuilder.h"
#include "game/scenes/GameplayScene.h"

namespace {

// Two card shelves of four full racks each and two card tables: enough stock for the run, places
// to shop, queue and sit.
GameData stockedOpenShop() {
    GameData d = DefaultData::shared().Get_Default_Data();
    d.Cash = 100;
    d.shop_Status = true;
    d.shelf_Data.emplace();
    for (int id : {0, 1}) {
        Shelf_Data shelf;
        shelf.ID = id;
        shelf.furnitureType = ProductType::FURNITURE_1;
        for (int rack = 0; rack < 4; ++rack)
            shelf.racks->push_back(Racks_Data{ProductType::CARD_PACK_1, rack, 8, 3.0f});
        d.shelf_Data->push_back(shelf);
    }
    for (int id : {2, 3}) {
        Shelf_Data table;
        table.ID = id;
        table.furnitureType = ProductType::CARD_TABLE_1;
        d.shelf_Data->push_back(table);
    }
    for (Products_Data& g : *d.products_Data)
        for (Single_Product_Data& r : *g.single_Product_Data)
            if (r.productType == ProductType::FURNITURE_1 || r.productType == ProductType::CARD_TABLE_1)
                r.numberOfProducts_Bought = r.placed_Objects = 2;
    return d;
}

// The cashier without the close view: each customer at the till is let go at once, so the queue
// keeps moving and the spawner keeps letting people in (a bench measures the simulation, not the
// player's taps).
void letGoAtTheTill() {
    qm::AI_Manager* m = qm::AI_Manager::Instance();
    if (!m || !m->current_Customer) return;
    if (auto* pay = qm::PaymentReturnManager::Instance())
        if (qm::PaymentManager* pm = qm::PaymentManager::Instance(); pm && pm->PurchaseInProgress())
            pay->Pass();
}

}  // namespace

static void rush_hour_30_customers(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "qm-bench-rush-hour";
    std::filesystem::remove_all(dir);
    qm::DataFolder::setOverride(dir);
    qm::Prefs::reload();
    qm::Prefs::setInt(PrefKeys::TutorialDone, 1);
    qm::Prefs::setInt(PrefKeys::Garbage, 1);
    auto live = std::make_unique<GameData>(stockedOpenShop());
    qm::LiveGame::Connect(
        {[&] { return live.get(); }, [&] { live = std::make_unique<GameData>(*live); }, [] {}});
    const int cast = qm::CustomersBuilder::CastSize();
    qm::CustomersBuilder::CastSize() = 30;
    {
        qm::Engine engine;
        engine.addStartupHook([](qm::Engine& e) {  // card play on: served customers sit down
            e.persistentScene().createObject("AdSettings").addComponent<qm::Adds>().GamblingStatus =
                qm::Adds::Status::Yes;
        });
        qm::registerGameplayScene(engine);
        engine.boot(qm::kGameplaySceneName);
        if (qm::GameObject* door = engine.find("Door"))
            if (auto* use = door->getComponent<qm::OtherInteractables>()) use->IAction();
        // The spawner's clock four times as fast: a recycled character is out again within seconds,
        // so the whole cast is out at once, in the street or inside.
        qm::AI_Manager::Instance()->speed = 4;
        // Everyone out: 30 activations, then the walk to the door and beyond.
        for (int i = 0; i < 60 * 60; ++i) {
            engine.step(1.0f / 60);
            letGoAtTheTill();
        }
        double active = 0, inside = 0, frames = 0;
        for (auto _ : state) {
            engine.step(1.0f / 60);
            state.PauseTiming();
            letGoAtTheTill();
            int a = 0, in = 0;
            for (const qm::Ref<qm::GameObject>& r : qm::AI_Manager::Instance()->totalNPC) {
                if (!r || !r->activeInHierarchy()) continue;
                ++a;
                const glm::vec3 p = r->transform().position();
                in += std::abs(p.x) < 5 && std::abs(p.z) < 4;
            }
            active += a;
            inside += in;
            frames += 1;
            state.ResumeTiming();
        }
        state.counters["active_customers"] = frames > 0 ? active / frames : 0;
        state.counters["inside"] = frames > 0 ? inside / frames : 0;
    }
    qm::CustomersBuilder::CastSize() = cast;
    qm::LiveGame::Disconnect();
    qm::DataFolder::clearOverride();
    qm::Prefs::reload();
    std::filesystem::remove_all(dir);
}
BENCHMARK(rush_hour_30_customers)->Unit(benchmark::kMicrosecond);
