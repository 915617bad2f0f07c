// Delivery boxes all saved at one spot (a hand-edited save, or many quits right after deliveries):
// the shop loads at most its cap of them, and the pile they fall into settles. Reports the worst
// and mean frame over the first ten game seconds, the boxes in the shop, the physics bodies and the
// process's peak resident memory (MiB, the whole run so far).
#include <benchmark/benchmark.h>

#include "bench/ShopBench.h"


#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/data/DefaultData.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/scenes/GameplayScene.h"
#include "game/stock/ItemInBox.h"

namespace {

void boxes_saved_at_one_spot(benchmark::State& state) {
    const int saved = int(state.range(0));
    qm::bench::ScratchShop scratch;
    qm::bench::FrameTimes times;
    {
        qm::Engine engine;
        registerDataStartup(engine);
        GameData d = DefaultData::shared().Get_Default_Data();
        for (int i = 0; i < saved; ++i) d.itemBoxMain->push_back({ProductType::CARD_PACK_1, i, 12, -1.5f, 0, -1.0f});
        d.counter = saved;
        SaveLoadData::SaveData(d);
        qm::registerGameplayScene(engine);
        engine.boot(qm::kGameplaySceneName);
        for (auto _ : state) times.step(engine);
        state.counters["boxes"] = double(engine.findObjectsOfType<qm::ItemInBox>().size());
        state.counters["bodies"] = double(engine.service<qm::PhysicsWorld>().bodyCount());
        SaveLoadData::flush();
    }
    times.report(state);
    state.counters["peak_rss_mb"] = qm::autoplay::peakRssMb();
}
BENCHMARK(boxes_saved_at_one_spot)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
