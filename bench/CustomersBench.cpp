// Rush hour: the Gameplay scene with a cast of 30 customers on a stocked shelf with the shop open,
// all of them out in the street or inside. Measures one 1/60 s frame of game logic, physics and
// navigation (headless: nothing is drawn).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "game/customers/AI_Manager.h"
#include "game/data/DefaultData.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/LiveGame.h"
#include "game/interaction/OtherInteractables.h"
#include "game/scenes/CustomersBuilder.h"
#include "game/scenes/GameplayScene.h"

namespace {

GameData stockedOpenShop() {
    GameData d = DefaultData::shared().Get_Default_Data();
    d.Cash = 100;
    d.shop_Status = true;
    d.shelf_Data.emplace();
    Shelf_Data shelf;
    shelf.ID = 0;
    shelf.furnitureType = ProductType::FURNITURE_1;
    for (int rack = 0; rack < 4; ++rack)
        shelf.racks->push_back(Racks_Data{ProductType::CARD_PACK_1, rack, 8, 3.0f});
    d.shelf_Data->push_back(shelf);
    for (Products_Data& g : *d.products_Data)
        for (Single_Prouct_Data& r : *g.single_Prouct_Data)
            if (r.productType == ProductType::FURNITURE_1) r.numberOfProducts_Bought = r.placed_Objects = 1;
    return d;
}

}  // namespace

static void rush_hour_30_customers(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "qm-bench-rush-hour";
    std::filesystem::remove_all(dir);
    qm::DataFolder::setOverride(dir);
    qm::Prefs::reload();
    qm::Prefs::setInt("ToturialDone", 1);
    qm::Prefs::setInt(PrefKeys::Garbage, 1);
    auto live = std::make_unique<GameData>(stockedOpenShop());
    qm::LiveGame::Connect(
        {[&] { return live.get(); }, [&] { live = std::make_unique<GameData>(*live); }, [] {}});
    const int cast = qm::CustomersBuilder::CastSize();
    qm::CustomersBuilder::CastSize() = 30;
    {
        qm::Engine engine;
        qm::registerGameplayScene(engine);
        engine.boot(qm::kGameplaySceneName);
        if (qm::GameObject* door = engine.find("Door"))
            if (auto* use = door->getComponent<qm::OtherInteractables>()) use->IAction();
        // Everyone out: 30 activations, a second apart, then the walk to the door and beyond.
        for (int i = 0; i < 60 * 60; ++i) engine.step(1.0f / 60);
        int active = 0;
        for (const qm::Ref<qm::GameObject>& r : qm::AI_Manager::Instance()->totalNPC)
            if (r && r->activeInHierarchy()) ++active;
        for (auto _ : state) engine.step(1.0f / 60);
        state.counters["active_customers"] = active;
        state.counters["inside"] = double(qm::AI_Manager::Instance()->current_Characters.size());
    }
    qm::CustomersBuilder::CastSize() = cast;
    qm::LiveGame::Disconnect();
    qm::DataFolder::clearOverride();
    qm::Prefs::reload();
    std::filesystem::remove_all(dir);
}
BENCHMARK(rush_hour_30_customers)->Unit(benchmark::kMicrosecond);
