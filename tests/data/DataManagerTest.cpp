// The data manager as the game meets it: created before the first scene, surviving scene
// changes, saving on request, and recovering from a damaged save without losing anything.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultData.h"
#include "game/data/ItemLibrary.h"
#include "game/data/PrefKeys.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/data/SaveReader.h"
#include "game/data/SaveWriter.h"
#include "game/data/nrbf/NrbfWriter.h"
#include "tests/data/DataFolderScope.h"
#include "tests/data/NrbfBytes.h"
#include "tests/data/SaveFixtures.h"
#include "tests/support/Frame.h"

namespace {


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

// The chaos run's kill in one process: from the kill on, nothing reaches the disk, not even what
// the game's teardown saves; the next start finds what was on disk before, and saves land again.
TEST(DataManager, AKillInOneProcessLosesTheSavesNotOnDiskAndTheTeardownWritesNothing) {
    DataFolderScope folder;
    {
        GameRun run;
        run.dm().Data->Cash = 111;
        run.dm().SaveAndLoad();
        SaveLoadData::flush();
        SaveWriter::instance().abandon();
        run.dm().Data->Cash = 222;
        run.dm().SaveAndLoad();  // after the kill: never written
    }
    EXPECT_EQ(fileContents(folder.save()).Cash, 111);
    SaveWriter::instance().resume();
    GameRun next;
    EXPECT_EQ(next.dm().Data->Cash, 111);
    next.dm().Data->Cash = 333;
    next.dm().SaveAndLoad();
    SaveLoadData::flush();
    EXPECT_EQ(fileContents(folder.save()).Cash, 333);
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

// Makes hard links fail for one test, as on a file system without them: the store then moves a
// bad file aside instead of linking it, and copies the file it keeps as the backup.
struct NoHardLinks {
    SaveWriter::HardLink before = SaveWriter::hardLink.load();
    NoHardLinks() {
        SaveWriter::hardLink = [](const char*, const char*) {
            errno = EPERM;
            return -1;
        };
    }
    ~NoHardLinks() {
        SaveLoadData::flush();
        SaveWriter::hardLink = before;
    }
};

void writeSave(const std::filesystem::path& p, const GameData& d) {
    ASSERT_EQ(qm::writeFileAtomically(p.string(), NrbfWriter::write(d)), "");
}

// How "Loomhall.Data" can be gone while "Loomhall.Data.bak" holds the player's game.
struct MissingSaveCase {
    const char* name;
    bool noHardLinks;
    void (*prepare)(DataFolderScope&);
};

class MissingSave : public ::testing::TestWithParam<MissingSaveCase> {};

// The game starts on the backup, puts it back in place, and its next saves keep the player's
// game in the backup instead of pushing it out with a new game.
TEST_P(MissingSave, TheBackupIsLoadedAndStaysTheGame) {
    DataFolderScope folder;
    std::optional<NoHardLinks> noLinks;
    if (GetParam().noHardLinks) noLinks.emplace();
    GetParam().prepare(folder);
    ASSERT_FALSE(std::filesystem::exists(folder.save()));
    const GameData game = fixtures::midGameSave();

    qm::LogCapture log;
    GameRun run;
    EXPECT_TRUE(*run.dm().Data == game);
    EXPECT_TRUE(log.contains("is missing"));
    EXPECT_TRUE(log.contains("loaded the backup"));
    EXPECT_FALSE(log.contains("starting from the default game"));
    SaveLoadData::flush();
    EXPECT_TRUE(fileContents(folder.save()) == game) << "the backup is put back in place";

    for (float cash : {1.0f, 2.0f}) {  // two saves a while apart: the second rotates the first out
        run.dm().Data->Cash = cash;
        run.dm().SaveAndLoad();
        SaveLoadData::flush();
    }
    GameData backup = fileContents(SaveLoadData::backupPath());
    EXPECT_EQ(backup.Cash, 1);
    EXPECT_EQ(backup.shopName, game.shopName) << "the backup still holds the player's shop";
    EXPECT_EQ(fileContents(folder.save()).Cash, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, MissingSave,
    ::testing::Values(MissingSaveCase{"DeletedByHand", false,
                                      [](DataFolderScope&) {
                                          writeSave(SaveLoadData::backupPath(), fixtures::midGameSave());
                                      }},
                      // Without hard links a bad save is moved aside, not linked: a kill before the backup is
                      // written back over it leaves no file at all.
                      MissingSaveCase{
                          "MovedAsideWithoutHardLinksThenKilled", true,
                          [](DataFolderScope& folder) {
                              writeSave(SaveLoadData::backupPath(), fixtures::midGameSave());
                              ASSERT_EQ(qm::writeFileAtomically(folder.save().string(), "garbage"), "");
                              std::filesystem::path blocker = folder.save().string() + ".tmp";
                              std::filesystem::create_directory(blocker);  // the write-back cannot land
                              qm::LogCapture quiet;
                              ASSERT_TRUE(SaveLoadData::LoadData());
                              SaveLoadData::flush();
                              SaveWriter::instance().cancel(folder.save().string());  // the kill
                              std::filesystem::remove(blocker);
                              EXPECT_EQ(folder.count(".corrupt-"), 1) << "the bad file is kept";
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that reads but that the game could not play: what the defaults can supply is put in
// (and logged), the rest of the game is kept, and the mended save needs no mending next time.
TEST(DataManager, SaveWithMissingListsAndGroupsIsMendedFromTheDefaults) {
    DataFolderScope folder;
    GameData broken = fixtures::midGameSave();
    broken.products_Data->removeAt(1);                      // no CARDS group
    (*broken.products_Data)[0].single_Product_Data.reset();  // a group without products
    broken.itemBoxMain.reset();                             // null lists
    broken.taskData.reset();
    broken.revealCardSave.reset();
    broken.specialCards.reset();
    (*broken.shelf_Data)[2].racks.reset();
    broken.game_Progress.reset();
    writeSave(folder.save(), broken);

    const GameData& defaults = DefaultData::shared().Get_Default_Data();
    qm::LogCapture log;
    {
        GameRun run;
        const GameData& d = *run.dm().Data;
        EXPECT_EQ(d.Cash, broken.Cash);
        ASSERT_EQ(d.products_Data->size(), 2);
        EXPECT_TRUE((*d.products_Data)[1] == (*defaults.products_Data)[1]) << "the default CARDS group";
        EXPECT_TRUE((*d.products_Data)[0].single_Product_Data ==
                    (*defaults.products_Data)[0].single_Product_Data);
        EXPECT_TRUE(d.itemBoxMain && d.itemBoxMain->empty());
        EXPECT_TRUE(d.taskData && d.taskData->empty());
        EXPECT_TRUE(d.revealCardSave && d.revealCardSave->empty());
        EXPECT_TRUE(d.specialCards == defaults.specialCards);
        EXPECT_TRUE((*d.shelf_Data)[2].racks && (*d.shelf_Data)[2].racks->empty());
        EXPECT_EQ((*d.shelf_Data)[3].racks->size(), 4) << "other shelves keep their racks";
        EXPECT_TRUE(d.game_Progress == defaults.game_Progress);
        EXPECT_EQ(log.count("repaired the save"), 8);
        EXPECT_TRUE(log.contains("products_Data[1] (the CARDS group) was missing"));
        EXPECT_TRUE(log.contains("shelf_Data[2].racks was missing: an empty list"));
        EXPECT_EQ(folder.count(".corrupt-"), 0);
        run.dm().SaveAndLoad();
    }
    SaveLoadData::flush();
    qm::LogCapture next;
    GameRun again;
    EXPECT_EQ(again.dm().Data->products_Data->size(), 2);
    EXPECT_FALSE(next.contains("repaired the save"));
}

// The card collection of a damaged or newer save: card types this build does not know stay in
// the file as they were (they are the player's, and nothing indexes by them); a negative count
// reads as 0.
TEST(DataManager, CollectionWithUnknownCardsAndNegativeCountsLoadsKeepingTheUnknownOnes) {
    DataFolderScope folder;
    GameData saved = fixtures::midGameSave();
    (*saved.revealCardSave)[0].productType = ProductType(-1);
    (*saved.revealCardSave)[1].productType = ProductType(99);
    (*saved.revealCardSave)[2].numberOfCards = -4;
    writeSave(folder.save(), saved);

    qm::LogCapture log;
    {
        GameRun run;
        const GameData& d = *run.dm().Data;
        EXPECT_EQ(d.Cash, saved.Cash);
        ASSERT_EQ(d.revealCardSave->size(), saved.revealCardSave->size());
        EXPECT_EQ((*d.revealCardSave)[0], (*saved.revealCardSave)[0]);
        EXPECT_EQ((*d.revealCardSave)[1], (*saved.revealCardSave)[1]);
        EXPECT_EQ((*d.revealCardSave)[2].numberOfCards, 0);
        EXPECT_TRUE(log.contains("revealCardSave[2].numberOfCards was -4: 0 put in its place"));
        EXPECT_EQ(folder.count(".corrupt-"), 0);
        run.dm().SaveAndLoad();
    }
    SaveLoadData::flush();
    const GameData onDisk = fileContents(folder.save());
    EXPECT_EQ((*onDisk.revealCardSave)[0], (*saved.revealCardSave)[0]);
    EXPECT_EQ((*onDisk.revealCardSave)[1], (*saved.revealCardSave)[1]);
    EXPECT_EQ((*onDisk.revealCardSave)[2].numberOfCards, 0);
}

// Values the game cannot index by: the save is refused like an unreadable one (kept aside, the
// backup loaded), naming the value and where it is.
struct UnplayableCase {
    const char* name;
    void (*spoil)(GameData&);
    const char* why;
};

class UnplayableSave : public ::testing::TestWithParam<UnplayableCase> {};

TEST_P(UnplayableSave, IsKeptAsideAndTheBackupLoaded) {
    DataFolderScope folder;
    GameData backup = fixtures::midGameSave();
    backup.Cash = 42;
    writeSave(SaveLoadData::backupPath(), backup);
    GameData bad = fixtures::midGameSave();
    GetParam().spoil(bad);
    writeSave(folder.save(), bad);

    qm::LogCapture log;
    GameRun run;
    EXPECT_EQ(run.dm().Data->Cash, 42);
    EXPECT_TRUE(log.contains(std::string("cannot be played (the game cannot play it: ") + GetParam().why))
        << GetParam().why;
    EXPECT_TRUE(log.contains("loaded the backup"));
    EXPECT_EQ(folder.count(".corrupt-"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, UnplayableSave,
    ::testing::Values(
        UnplayableCase{"MainTypeBeyondTheEnumeration",
                       [](GameData& d) { (*d.products_Data)[0].productMainType = ProductMainType(-5); },
                       "products_Data[0].productMainType is -5, not a ProductMainType (0 to 2)"},
        UnplayableCase{"GroupsInTheWrongOrder",
                       [](GameData& d) { std::swap((*d.products_Data)[0], (*d.products_Data)[1]); },
                       "products_Data[0] is the CARDS group, where the game looks for the FURNITURE group"}),
    [](const auto& info) { return std::string(info.param.name); });

// One entry of a product type the game does not know is dropped on its own, with a log line
// naming it; the rest of the player's shop loads as it was saved.
struct DroppedEntryCase {
    const char* name;
    void (*spoil)(GameData&);
    int (*entries)(const GameData&);  // the size of the list the spoilt entry is in
    const char* says;
};

class DroppedEntry : public ::testing::TestWithParam<DroppedEntryCase> {};

TEST_P(DroppedEntry, LeavesTheRestOfTheShop) {
    DataFolderScope folder;
    GameData bad = fixtures::midGameSave();
    GetParam().spoil(bad);
    writeSave(folder.save(), bad);

    qm::LogCapture log;
    GameRun run;
    const GameData& loaded = *run.dm().Data;
    EXPECT_EQ(folder.count(".corrupt-"), 0);
    EXPECT_TRUE(log.contains(std::string("repaired the save: ") + GetParam().says + ": dropped"))
        << GetParam().says;
    EXPECT_EQ(GetParam().entries(loaded), GetParam().entries(bad) - 1);
    EXPECT_EQ(loaded.Cash, bad.Cash);
    EXPECT_EQ(loaded.shopName, bad.shopName);
    EXPECT_EQ(loaded.taskData->size(), bad.taskData->size());
}

INSTANTIATE_TEST_SUITE_P(
    Saves, DroppedEntry,
    ::testing::Values(
        DroppedEntryCase{"RackProduct",
                         [](GameData& d) { (*(*d.shelf_Data)[1].racks)[2].productType = ProductType(99); },
                         [](const GameData& d) { return (*d.shelf_Data)[1].racks->size(); },
                         "shelf_Data[1].racks[2].productType is 99, not a ProductType (0 to 27)"},
        DroppedEntryCase{"BoxProduct", [](GameData& d) { (*d.itemBoxMain)[0].productType = ProductType(-5); },
                         [](const GameData& d) { return d.itemBoxMain->size(); },
                         "itemBoxMain[0].productType is -5, not a ProductType (0 to 27)"},
        DroppedEntryCase{"FurnitureKind",
                         [](GameData& d) { (*d.shelf_Data)[4].furnitureType = ProductType(40); },
                         [](const GameData& d) { return d.shelf_Data->size(); },
                         "shelf_Data[4].furnitureType is 40, not a ProductType (0 to 27)"},
        DroppedEntryCase{
            "CatalogueProduct",
            [](GameData& d) {
                (*(*d.products_Data)[1].single_Product_Data)[3].productType = ProductType(28);
            },
            [](const GameData& d) { return (*d.products_Data)[1].single_Product_Data->size(); },
            "products_Data[1].single_Prouct_Data[3].productType is 28, not a ProductType (0 to 27)"},
        DroppedEntryCase{"SpecialCard", [](GameData& d) { d.specialCards->push_back(ProductType(1000)); },
                         [](const GameData& d) { return d.specialCards->size(); },
                         "specialCards[10] is 1000, not a ProductType (0 to 27)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Prices that showed "$nan" and stopped every sale, sold at a loss or summed to infinite cash,
// and cash that made every purchase succeed: each reads as the product's cost, or 0 cash, with a
// log line; a price of 0 (none set yet) stays.
TEST(DataManager, PricesAndCashThatAreNoAmountReadAsTheCostAndZero) {
    DataFolderScope folder;
    GameData bad = fixtures::midGameSave();
    bad.Cash = std::numeric_limits<float>::quiet_NaN();
    List<Racks_Data>& racks = *(*bad.shelf_Data)[0].racks;
    const float prices[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            3.4e38f, 0};
    for (int r = 0; r < 4; ++r) racks[r].rackPriceTag = prices[r];
    (*bad.shelf_Data)[1].racks->at(0).rackPriceTag = -5.0f;
    writeSave(folder.save(), bad);

    qm::LogCapture log;
    GameRun run;
    const GameData& loaded = *run.dm().Data;
    EXPECT_EQ(loaded.Cash, 0.0f);
    EXPECT_TRUE(log.contains("repaired the save: Cash was nan: 0 put in its place"));
    const List<Racks_Data>& got = *(*loaded.shelf_Data)[0].racks;
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(got[r].rackPriceTag, ItemLibrary::shared().find(got[r].productType)->cost) << r;
    EXPECT_EQ(got[3].rackPriceTag, 0.0f);
    const Racks_Data& negative = (*loaded.shelf_Data)[1].racks->at(0);
    EXPECT_EQ(negative.rackPriceTag, ItemLibrary::shared().find(negative.productType)->cost);
    EXPECT_EQ(log.count("rackPriceTag was"), 4);
    EXPECT_EQ(folder.count(".corrupt-"), 0);
}

// A named pipe (or any file that is not a regular one) at the save path: opening it for reading
// would wait for a writer forever, so the start would hang.
TEST(DataManager, PipeAtTheSavePathIsKeptAsideWithoutBlocking) {
    DataFolderScope folder;
    writeSave(SaveLoadData::backupPath(), fixtures::midGameSave());
    ASSERT_EQ(::mkfifo(folder.save().c_str(), 0600), 0);
    qm::LogCapture log;
    GameRun run;
    EXPECT_EQ(run.dm().Data->Cash, fixtures::midGameSave().Cash);
    EXPECT_TRUE(log.contains("is not a regular file"));
    EXPECT_EQ(folder.count(".corrupt-"), 1);
    SaveLoadData::flush();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.save())) << "the backup took the pipe's place";
}

// The save cannot reach the disk (a folder stands where the temporary file goes): the game goes
// on with what it saved, and the disk gets it as soon as writing works again.
TEST(DataManager, SaveThatCannotBeWrittenStaysLoadableAndLandsLater) {
    DataFolderScope folder;
    GameRun run;
    SaveLoadData::flush();
    float onDisk = fileContents(folder.save()).Cash;
    std::filesystem::path blocker = folder.save().string() + ".tmp";
    std::filesystem::create_directory(blocker);

    qm::LogCapture log;
    run.dm().Data->Cash = 555;
    run.dm().SaveAndLoad();
    SaveLoadData::flush();
    EXPECT_TRUE(log.contains("cannot write the save"));
    EXPECT_EQ(fileContents(folder.save()).Cash, onDisk) << "the write did fail";
    EXPECT_TRUE(SaveLoadData::FileCheck());
    auto loaded = SaveLoadData::LoadData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Cash, 555);
    run.dm().Load();
    EXPECT_EQ(run.dm().Data->Cash, 555);

    std::filesystem::remove(blocker);
    SaveLoadData::flush();  // the data manager flushes the same way when the game ends
    EXPECT_EQ(fileContents(folder.save()).Cash, 555);
}

// Appends grow a list's capacity 0, 4, 8, 16 ... exactly as the original list class does, and
// every append and removal counts one modification: both are written into the save as is.
TEST(DataManager, ListsGrowAndCountChangesAsTheSaveRecordsThem) {
    DataFolderScope folder;
    GameRun run;
    ASSERT_EQ(run.dm().Data->itemBoxMain->capacity(), 0);
    ASSERT_EQ(run.dm().Data->itemBoxMain->version(), 0);
    std::vector<int> capacities;
    for (int i = 0; i < 17; ++i) {  // a box delivered per save, as the delivery records them
        run.dm().Data->itemBoxMain->push_back({ProductType::CARD_BOX_1, i, 8, 0, 1, 0});
        run.dm().SaveAndLoad();
        capacities.push_back(run.dm().Data->itemBoxMain->capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 32}));
    EXPECT_EQ(run.dm().Data->itemBoxMain->version(), 17);

    run.dm().Data->itemBoxMain->removeAt(3);  // a box thrown away
    run.dm().SaveAndLoad();
    run.dm().Data->itemBoxMain->clear();
    run.dm().Data->itemBoxMain->push_back({ProductType::CARD_PACK_1, 99, 1, 0, 1, 0});
    run.dm().SaveAndLoad();
    SaveLoadData::flush();
    const GameData onDisk = fileContents(folder.save());
    EXPECT_EQ(onDisk.itemBoxMain->size(), 1);
    EXPECT_EQ(onDisk.itemBoxMain->capacity(), 32) << "removals and clearing keep the capacity";
    EXPECT_EQ(onDisk.itemBoxMain->version(), 20);
    run.engine.step(kFrame);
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

// What an earlier version left in the data folder, under the names it stored them by (tests read
// those names through the game's constants; these two files are the players' own).
TEST(DataManager, FilesAnEarlierVersionLeftStillLoad) {
    DataFolderScope folder;
    GameData d = fixtures::midGameSave();
    d.Cash = 1234.5f;
    ASSERT_EQ(qm::writeFileAtomically((folder.dir / "Loomhall.Data").string(), NrbfWriter::write(d)), "");
    std::ofstream(folder.dir / qm::Prefs::kFileName) << "ToturialDone=1\nBuyShop=1\n";
    qm::Prefs::reload();
    std::shared_ptr<GameData> loaded = SaveLoadData::LoadData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Cash, 1234.5f);
    EXPECT_TRUE(PrefKeys::tutorialDone());
    EXPECT_EQ(qm::Prefs::getInt(PrefKeys::BuyShop), 1);
}

}  // namespace
