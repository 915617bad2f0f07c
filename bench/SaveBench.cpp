// The save on the price-slider path: one SaveAndLoad per price tag, every 0.05 s while held.
// Scene: a mid-game shop (10 shelves x 4 racks, 20 boxes, 10 card types, 8 tasks).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "game/data/DataManager.h"
#include "game/data/nrbf/NrbfWriter.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/data/SaveReader.h"
#include "game/data/SaveWriter.h"
#include "tests/data/SaveFixtures.h"

namespace {

struct ScratchData {
    std::filesystem::path dir;
    ScratchData() {
        std::string tpl = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
        dir = ::mkdtemp(tpl.data());
        qm::DataFolder::setOverride(dir);
    }
    ~ScratchData() {
        SaveLoadData::flush();
        qm::DataFolder::clearOverride();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Main-thread cost of DataManager::SaveAndLoad: serialise, hand to the writer, read back.
void save_and_load_mid_game(benchmark::State& state) {
    ScratchData scratch;
    qm::Engine engine;
    registerDataStartup(engine);
    SaveLoadData::SaveData(fixtures::midGameSave());
    Resources_Loader::Execute(engine);
    DataManager& dm = *DataManager::Instance();
    uint64_t writtenBefore = SaveWriter::instance().stats().written;
    long n = 0;
    for (auto _ : state) {
        dm.Data->Cash += 0.05f;
        dm.SaveAndLoad();
        if (++n % 64 == 0) {
            state.PauseTiming();
            engine.step(1.0f / 60.0f);  // frames end now and then: replaced copies are released
            state.ResumeTiming();
        }
    }
    SaveLoadData::flush();
    state.counters["disk_writes_per_save"] =
        double(SaveWriter::instance().stats().written - writtenBefore) / double(n ? n : 1);
}

void serialise_mid_game(benchmark::State& state) {
    GameData d = fixtures::midGameSave();
    std::string out;
    for (auto _ : state) {
        NrbfWriter::write(d, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(out.size());
}

void parse_mid_game(benchmark::State& state) {
    std::string bytes = NrbfWriter::write(fixtures::midGameSave());
    for (auto _ : state) {
        GameData d;
        SaveError e;
        benchmark::DoNotOptimize(SaveReader::read(bytes, d, e));
    }
}

// What the background writer spends per save: backup link, temporary file, fsync, rename,
// folder fsync.
void durable_write_mid_game(benchmark::State& state) {
    ScratchData scratch;
    std::string bytes = NrbfWriter::write(fixtures::midGameSave());
    std::string path = SaveLoadData::filePath();
    qm::writeFileAtomically(path, bytes);
    for (auto _ : state) {
        std::string bak = path + ".bak.tmp";
        ::unlink(bak.c_str());
        if (::link(path.c_str(), bak.c_str()) != 0) {
            state.SkipWithError("cannot link the backup");
            break;
        }
        ::rename(bak.c_str(), (path + ".bak").c_str());
        benchmark::DoNotOptimize(qm::writeFileAtomically(path, bytes, {.sync = true}));
    }
}

}  // namespace

BENCHMARK(save_and_load_mid_game)->Unit(benchmark::kMicrosecond);
BENCHMARK(serialise_mid_game)->Unit(benchmark::kMicrosecond);
BENCHMARK(parse_mid_game)->Unit(benchmark::kMicrosecond);
BENCHMARK(durable_write_mid_game)->Unit(benchmark::kMicrosecond);
