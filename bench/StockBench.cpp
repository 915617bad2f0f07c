// The price panel held down in a stocked shop: every 0.05 s step writes the price of all ten
// tagged racks and saves through the real data manager (serialise, queue for the disk, read back).
#include <benchmark/benchmark.h>

#include "bench/ShopBench.h"
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultData.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/scenes/GameplayScene.h"
#include "game/stock/PriceTag.h"
#include "game/stock/SettingPriceCanvas.h"
#include "game/stock/ShelfDataManager.h"

namespace {

// Ten pieces (six shelves, four wall racks), one rack of each holding Ember Starter Packs.
GameData stockedShop() {
    GameData d = DefaultData::shared().Get_Default_Data();
    int id = 0;
    // The ids run on across both kinds: 0 to 5 for the six shelves, 6 to 9 for the four wall
    // racks.
    for (auto [kind, n] : {std::pair{ProductType::FURNITURE_1, 6}, std::pair{ProductType::FURNITURE_4, 4}})
        for (int i = 0; i < n; ++i) {
            Shelf_Data s;
            s.ID = id++;
            s.furnitureType = kind;
            s.racks->push_back({ProductType::CARD_PACK_1, 0, 4, 2.5f});
            d.shelf_Data->push_back(s);
            // Keeps the product counts in step with the pieces: each pass adds one to the placed
            // count and sets the bought count equal to it, so six passes raise FURNITURE_1's
            // placed count by 6.
            for (Single_Product_Data& r : *(*d.products_Data)[0].single_Product_Data)
                if (r.productType == kind) r.numberOfProducts_Bought = r.placed_Objects = r.placed_Objects + 1;
        }
    return d;
}

void price_slider_hold_10_racks(benchmark::State& state) {
    // Declared outside the inner block so that the engine is destroyed before the scratch folder
    // is removed.
    qm::bench::ScratchShop scratch;
    qm::bench::FrameTimes times;
    {
        qm::Engine engine;
        registerDataStartup(engine);
        // Saved before the boot, so the scene starts with the stocked shop.
        SaveLoadData::SaveData(stockedShop());
        qm::registerGameplayScene(engine);
        engine.boot(qm::kGameplaySceneName);
        for (int i = 0; i < 10; ++i) engine.step(1.0f / 60);
        auto* tag = engine.find("Shelf_0/Rack_0/PriceTag")->getComponent<qm::PriceTag>();
        tag->OnMouseDown();
        auto* panel = engine.find("PriceSetPanel")->getComponent<qm::SettingPriceCanvas>();
        bool up = true;
        panel->OnSliderButtonPress(up);
        for (auto _ : state) {
            times.step(engine);
            const qm::ui::Slider& s = *panel->m_Slider;
            // Each end is tested only in the direction of travel. After the turn at the maximum
            // the value is still there, and without the check on up the next frame would turn it
            // round again.
            if ((up && s.value() >= s.maxValue()) || (!up && s.value() <= s.minValue())) {
                panel->OnSliderButtonRelease();
                up = !up;
                panel->OnSliderButtonPress(up);
            }
        }
        panel->OnSliderButtonRelease();
        state.counters["tagged_racks"] = double(qm::ShelfDataManager::Instance()->price_Tags.size());
        // Index 9 is the tenth entry, while the tag pressed was Shelf_0's, so this shows whether
        // the price reached the other racks.
        state.counters["saved_price"] = double((*DataManager::Instance()->Data->shelf_Data)[9].racks->front().rackPriceTag);
        SaveLoadData::flush();
    }
    times.report(state);
}
// 600 frames of 1/60 s make 10 game seconds, about 200 price steps of 0.05 s, or one every three
// frames.
BENCHMARK(price_slider_hold_10_racks)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
