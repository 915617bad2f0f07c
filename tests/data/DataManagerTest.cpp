// The data manager as the game meets it: created before the first scene, surviving scene
// changes, saving on request, and recovering from a damaged save without losing anything.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultData.h"
#include "game/data/NrbfWriter.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/data/SaveReader.h"
#include "tests/data/DataFolderScope.h"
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
    EXPECT_EQ(fileContents(folder.save()).Cash, 111) << "the backup is put back in place";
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
