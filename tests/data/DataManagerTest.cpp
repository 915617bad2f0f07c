// The data manager as the game meets it: created before the first scene, surviving scene
// changes, saving on request, and recovering from a damaged save without losing anything.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultData.h"
#include "game/data/nrbf/NrbfWriter.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/data/SaveReader.h"
#include "game/data/SaveWriter.h"
#include "tests/data/DataFolderScope.h"
#include "tests/data/NrbfBytes.h"
#include "tests/data/SaveFixtures.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One run of the game: an engine with the data start-up hook and two empty scenes.
struct GameRun {
    qm::Engine engine;
    GameData* seenByFirstScene = nullptr;

    GameRun() {
        registerDataStartup(engine);
        engine.registerScene("MainMenu", [this](qm::Scene&) {
            DataManager* dm = DataManager::Instance();
            seenByFirstScene = dm ? dm->Data.get() : nullptr;
        });
        engine.registerScene("Gameplay", [](qm::Scene&) {});
        engine.boot("MainMenu");
    }
    DataManager& dm() { return *DataManager::Instance(); }
};

GameData fileContents(const std::filesystem::path& p) {
    std::string bytes;
    EXPECT_TRUE(qm::readWholeFile(p.string(), bytes));
    GameData d;
    SaveError e;
    EXPECT_TRUE(SaveReader::read(bytes, d, e)) << e.describe();
    return d;
}

TEST(DataManager, FirstStartWritesTheDefaultsAndPlaysOnAFreshCopy) {
    DataFolderScope folder;
    GameRun run;
    DataManager& dm = run.dm();
    ASSERT_TRUE(dm.Data);
    EXPECT_EQ(run.seenByFirstScene, dm.Data.get()) << "the data exists before the first scene is built";
    const GameData& defaults = DefaultData::shared().Get_Default_Data();
    EXPECT_TRUE(*dm.Data == defaults);
    EXPECT_NE(dm.Data.get(), &defaults);

    float defaultCash = defaults.Cash;
    dm.Data->Cash += 50;
    EXPECT_EQ(defaults.Cash, defaultCash);

    SaveLoadData::flush();
    EXPECT_TRUE(fileContents(folder.save()) == defaults);
    EXPECT_EQ(dm.gameObject().name, "TillcardData");
}

TEST(DataManager, SurvivesSceneChangesWithItsData) {
    DataFolderScope folder;
    GameRun run;
    DataManager* before = &run.dm();
    run.dm().Data->Cash = 77;
    run.engine.loadScene("Gameplay");
    run.engine.step(kFrame);
    run.engine.step(kFrame);
    ASSERT_EQ(DataManager::Instance(), before);
    EXPECT_EQ(run.engine.activeSceneName(), "Gameplay");
    EXPECT_EQ(run.dm().Data->Cash, 77);
    EXPECT_EQ(run.engine.findObjectsOfType<DataManager>().size(), 1u);
}

TEST(DataManager, SaveAndLoadSwapsInAFreshCopyThatTheNextStartFinds) {
    DataFolderScope folder;
    {
        GameRun run;
        DataManager& dm = run.dm();
        List<ItemBoxMain>& staleBoxes = *dm.Data->itemBoxMain;  // taken before the save
        dm.Data->itemBoxMain->push_back({ProductType::CARD_PACK_2, 1, 8, 0.5f, 0, -2});
        dm.Data->counter = 2;
        dm.SaveAndLoad();
        EXPECT_NE(&*dm.Data->itemBoxMain, &staleBoxes);
        staleBoxes.clear();  // still valid memory for this frame, but no longer the live state
        EXPECT_EQ(dm.Data->itemBoxMain->size(), 1);
        run.engine.step(kFrame);
    }
    GameRun next;
    ASSERT_EQ(next.dm().Data->itemBoxMain->size(), 1);
    EXPECT_EQ((*next.dm().Data->itemBoxMain)[0].Z_Value, -2);
    EXPECT_EQ(next.dm().Data->counter, 2);
}

TEST(DataManager, ClearingOrLoadingWithNoFileLogsNoFileFound) {
    DataFolderScope folder;
    qm::LogCapture log;
    SaveLoadData::ClearAllData();
    EXPECT_EQ(log.count("No File Found"), 1);
    EXPECT_FALSE(SaveLoadData::FileCheck());
    EXPECT_EQ(SaveLoadData::LoadData(), nullptr);
    EXPECT_EQ(log.count("No File Found"), 2);
}

TEST(DataManager, NewGameDeletesTheSaveAndItsBackupAndStartsFromTheDefaults) {
    DataFolderScope folder;
    GameRun run;
    run.dm().Data->Cash = 9999;
    run.dm().SaveAndLoad();
    SaveLoadData::flush();  // two writes, not one coalesced, so the second leaves a backup
    run.dm().SaveAndLoad();
    SaveLoadData::flush();
    ASSERT_TRUE(std::filesystem::exists(SaveLoadData::backupPath()));

    qm::LogCapture log;
    SaveLoadData::ClearAllData();
    EXPECT_FALSE(SaveLoadData::FileCheck());
    EXPECT_FALSE(std::filesystem::exists(SaveLoadData::backupPath()));
    run.dm().Initialized();
    EXPECT_TRUE(*run.dm().Data == DefaultData::shared().Get_Default_Data());
    EXPECT_FALSE(log.contains("No File Found"));
}

TEST(DataManager, ManySavesInOneFrameReachTheDiskAsTheLastOne) {
    DataFolderScope folder;
    GameRun run;
    for (int i = 1; i <= 200; ++i) {  // a price slider held down
        run.dm().Data->Cash = float(i);
        run.dm().SaveAndLoad();
    }
    EXPECT_EQ(run.dm().Data->Cash, 200);
    SaveLoadData::flush();
    EXPECT_EQ(fileContents(folder.save()).Cash, 200);
    run.engine.step(kFrame);
}

// A damaged save: the file is moved aside (nothing is deleted), the reason is logged with its
// offset, and the game continues from the previous good save.
TEST(DataManager, UnreadableSaveIsKeptAsideAndTheBackupIsLoaded) {
    DataFolderScope folder;
    {
        GameRun run;
        run.dm().Data->Cash = 111;
        run.dm().SaveAndLoad();
        SaveLoadData::flush();  // saves close together are coalesced; these two are a while apart
        run.dm().Data->Cash = 222;
        run.dm().SaveAndLoad();
    }
    SaveLoadData::flush();
    ASSERT_EQ(fileContents(SaveLoadData::backupPath()).Cash, 111);
    std::string bytes;
    qm::readWholeFile(folder.save().string(), bytes);
    bytes.resize(bytes.size() / 2);  // as if the disk lost the second half
    ASSERT_EQ(qm::writeFileAtomically(folder.save().string(), bytes), "");

    qm::LogCapture log;
    GameRun run;
    EXPECT_EQ(run.dm().Data->Cash, 111);
    EXPECT_TRUE(log.contains("cannot be read (at byte"));
    EXPECT_TRUE(log.contains("loaded the backup"));
    EXPECT_EQ(folder.count(".corrupt-"), 1);
    SaveLoadData::flush();  // the background writer puts it back
    EXPECT_EQ(fileContents(folder.save()).Cash, 111) << "the backup is put back in place";
}

// A kill after the backup was loaded but before it was written back must still leave a file
// to recover from: with none, the next start would begin a new game and its saves would push
// the good backup out.
TEST(DataManager, AKillWhileTheBackupIsPutBackStillFindsItNextStart) {
    DataFolderScope folder;
    ASSERT_EQ(qm::writeFileAtomically(SaveLoadData::backupPath(), NrbfWriter::write(fixtures::midGameSave())),
              "");
    ASSERT_EQ(qm::writeFileAtomically(folder.save().string(), "garbage"), "");
    std::filesystem::path blocker = folder.save().string() + ".tmp";
    std::filesystem::create_directory(blocker);  // the write-back cannot land
    qm::LogCapture log;
    ASSERT_TRUE(SaveLoadData::LoadData());
    SaveLoadData::flush();
    SaveWriter::instance().cancel(folder.save().string());  // the kill: what was queued is gone
    std::filesystem::remove(blocker);

    EXPECT_TRUE(std::filesystem::exists(folder.save()));
    auto next = SaveLoadData::LoadData();
    ASSERT_TRUE(next);
    EXPECT_EQ(SaveLoadData::lastLoadOutcome(), SaveLoadData::LoadOutcome::RecoveredFromBackup);
    EXPECT_EQ(next->Cash, fixtures::midGameSave().Cash);
}

TEST(DataManager, UnreadableSaveAndBackupAreKeptAsideAndTheDefaultsLoaded) {
    DataFolderScope folder;
    ASSERT_EQ(qm::writeFileAtomically(folder.save().string(), "garbage"), "");
    ASSERT_EQ(qm::writeFileAtomically(SaveLoadData::backupPath(), std::string(40, '\0')), "");
    qm::LogCapture log;
    GameRun run;
    EXPECT_TRUE(*run.dm().Data == DefaultData::shared().Get_Default_Data());
    EXPECT_EQ(folder.count(".corrupt-"), 2);
    EXPECT_TRUE(log.contains("starting from the default game"));
}

// Between a save and its rename on disk, the disk still shows the older file (or none): what
// FileCheck and LoadData report must be the save just made, whenever they are asked.
TEST(DataManager, TheSaveBeingWrittenIsWhatLoads) {
    DataFolderScope folder;
    qm::LogCapture quiet;  // clearing an already empty folder logs "No File Found"
    GameData d = fixtures::midGameSave();
    for (int i = 1; i <= 60; ++i) {
        if (i % 2) SaveLoadData::ClearAllData();  // odd rounds: no file on disk yet
        d.Cash = float(i);
        SaveLoadData::SaveData(d);
        std::this_thread::sleep_for(std::chrono::microseconds(i * 37 % 400));  // into the write
        EXPECT_TRUE(SaveLoadData::FileCheck()) << "round " << i;
        auto loaded = SaveLoadData::LoadData();
        ASSERT_TRUE(loaded) << "round " << i;
        EXPECT_EQ(loaded->Cash, float(i)) << "round " << i;
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define QM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ASAN 1
#endif
#endif

// Files that claim or are huge: each is kept aside and the backup loaded, within a memory budget
// a phone could give (a child process with its address space capped).
TEST(DataManager, HugeOrHugeClaimingSavesStayWithinAMemoryBudget) {
#ifdef QM_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than the budget";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DataFolderScope folder;
    std::string good = NrbfWriter::write(fixtures::midGameSave());
    // A 60-byte taskData list that claims 16M elements (the size is only checked against the
    // array, and a run of nulls fills the array).
    nrbfbytes::Bytes claim;
    claim.header(1).library(2).classRecord(SaveClass::GameData, 1, 2).f32(0);
    for (int i = 0; i < 5; ++i) claim.null();
    claim.ref(3).null().u8(0).i32(0).u8(0).null();
    for (int i = 0; i < 8; ++i) claim.i32(0);
    claim.classRecord(SaveClass::ListTaskDataSave, 3, 2).ref(4).i32(1 << 24).i32(0);
    claim.array(4, 1 << 24, "TaskDataSave", 2).rec(nrbf::RecordType::ObjectNullMultiple).i32(1 << 24).end();

    auto budgetedLoads = [&] {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlim_t cap = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
        rlimit lim{cap, cap};
        ::setrlimit(RLIMIT_AS, &lim);
        bool ok = true;
        for (int round = 0; round < 2; ++round) {
            qm::writeFileAtomically(SaveLoadData::backupPath(), good);
            if (round == 0) {
                qm::writeFileAtomically(folder.save().string(), claim.s);
            } else {
                std::filesystem::resize_file(folder.save(), std::uintmax_t(4) << 30);  // sparse 4 GiB
            }
            auto loaded = SaveLoadData::LoadData();
            ok = ok && loaded && loaded->Cash == fixtures::midGameSave().Cash &&
                 SaveLoadData::lastLoadOutcome() == SaveLoadData::LoadOutcome::RecoveredFromBackup;
            SaveLoadData::flush();
        }
        ok = ok && folder.count(".corrupt-") == 2;
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(budgetedLoads(), ::testing::ExitedWithCode(0), "");
#endif
}

TEST(DataManager, SaveWhoseRootIsNotGameDataIsNotLoaded) {
    DataFolderScope folder;
    // A valid stream whose root is a string.
    std::string str =
        std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17) +
        std::string("\x06\x01\x00\x00\x00\x02hi\x0b", 9);
    ASSERT_EQ(qm::writeFileAtomically(folder.save().string(), str), "");
    qm::LogCapture log;
    EXPECT_EQ(SaveLoadData::LoadData(), nullptr);
    EXPECT_TRUE(log.contains("not a GameData"));
}

}  // namespace
