// Delivery boxes all saved at one spot (a hand-edited save, or many quits right after deliveries):
// the shop loads at most its cap of them, and the pile they fall into settles. Reports the worst
// and mean frame over the first ten game seconds, the boxes in the shop, the physics bodies and the
// process's peak resident memory (MiB, the whole run so far).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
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
    std::string tpl = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(tpl.data());
    qm::DataFolder::setOverride(dir);
    qm::Prefs::reload();
    qm::Prefs::setInt("ToturialDone", 1);
    qm::Log::setEnabled(false);
    double worst = 0, total = 0;
    long frames = 0;
    {
        qm::Engine engine;
        registerDataStartup(engine);
        GameData d = DefaultData::shared().Get_Default_Data();
        for (int i = 0; i < saved; ++i) d.itemBoxMain->push_back({ProductType::CARD_PACK_1, i, 12, -1.5f, 0, -1.0f});
        d.counter = saved;
        SaveLoadData::SaveData(d);
        qm::registerGameplayScene(engine);
        engine.boot(qm::kGameplaySceneName);
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            engine.step(1.0f / 60);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
        state.counters["boxes"] = double(engine.findObjectsOfType<qm::ItemInBox>().size());
        state.counters["bodies"] = double(engine.service<qm::PhysicsWorld>().bodyCount());
        SaveLoadData::flush();
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames ? total / double(frames) : 0;
    state.counters["peak_rss_mb"] = qm::autoplay::peakRssMb();
    qm::Log::setEnabled(true);
    qm::DataFolder::clearOverride();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(boxes_saved_at_one_spot)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
