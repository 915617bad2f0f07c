// The task list with the authored content, in the shop scene, and the opening story's
// companions (one-shot steps, the intro house's waste task).
#include <map>

#include "ShopFixture.h"
#include "engine/ui/Text.h"
#include "game/ads/Adds.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/Texts.h"
#include "game/story/HouseTask.h"
#include "game/story/OneTimeTask.h"
#include "game/story/TaskListContent.h"
#include "game/story/TaskManager.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

// Follows the task list through what the player reads on the panel and what reaches the save, then
// the two components that guide the opening story. Reports carry a task ID; TaskManager counts
// those for the current task, and a completion adds a record, moves the saved position and changes
// the panel. A test that begins further down the list prepares the save before play(). The opening
// components are added to the running scene afterwards, and their events are gathered by name in
// an EventLog so that order and number can be compared.
std::string shownTask() {
    auto* tm = TaskManager::Instance();
    if (!tm->taskPanel->activeSelf()) return "<hidden>";
    return Texts::Get(tm->taskText) + " " + Texts::Get(tm->extraDescriptionText);
}

// A save whose list stands at `position` with completion records for every earlier task.
void saveAt(qm::testing::MemorySave& save, int position) {
    save.defaults.taskCounter = position;
    // Position 4 gives records for IDs 0 to 3, so counter and records agree. The records are
    // appended, so a second call on the same save would add them twice.
    for (int id = 0; id < position; ++id) save.defaults.taskData->push_back(TaskDataSave{"t", id, "d", true});
    // The defaults were filled first and are copied from here, so a start that rebuilds the save
    // would find the same position.
    save.file = save.defaults;
    save.live = std::make_unique<GameData>(*save.file);
}

TEST(TaskContent, FollowsTheIdTableWithAClosingEntry) {
    std::string error;
    auto tasks = TaskListContent::Load(TaskListContent::DefaultPath(), &error);
    // Stops the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(tasks.size(), 9u) << error;
    for (size_t i = 0; i < tasks.size(); ++i) EXPECT_EQ(tasks[i].ID, int(i));
    EXPECT_TRUE(tasks[7].isGamblingTask);
    // A single entry at index 0 with ID 1. One bad entry empties the whole result; the good ones
    // are not kept.
    EXPECT_FALSE(TaskListContent::Parse(R"({"tasks":[{"ID":1}]})").size()) << "IDs must equal indices";
    std::string why;
    EXPECT_FALSE(TaskListContent::Parse(R"({"tasks":[{"ID":0,"taskCounter":3.1e104}]})", &why).size())
        << "a counter no int holds";
    EXPECT_NE(why.find("whole numbers"), std::string::npos) << why;
}

TEST_F(ShopTest, CountedTaskProgressesOnlyForTheCurrentTask) {
    play();
    auto* tm = TaskManager::Instance();
    // Shortens the loaded task to three reports. The text still says 5 customers because it is a
    // fixed string, while the count beside it comes from this number.
    tm->taskData[0].taskCounter = 3;
    int completed = 0;
    tm->taskData[0].taskCompletedEvent.addListener([&] { ++completed; });
    tm->StartTask();
    EXPECT_EQ(shownTask(), "Serve 5 customers 0/3");

    tm->TaskCompletionWithExtraDesc(3);
    EXPECT_EQ(shownTask(), "Serve 5 customers 0/3") << "a report for another task leaves no trace";
    tm->TaskCompletionWithExtraDesc(0);
    EXPECT_EQ(Texts::Get(tm->extraDescriptionText), "1/3");
    tm->TaskCompletionWithExtraDesc(0);
    EXPECT_EQ(Texts::Get(tm->extraDescriptionText), "2/3");
    // The third report fills the count, so this one call fires the event, saves the record and
    // puts the next task on the panel.
    tm->TaskCompletionWithExtraDesc(0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(shownTask(), "Open 3 card packs 0/3");
    EXPECT_EQ(data().taskCounter, 1);
    ASSERT_EQ(data().taskData->size(), 1);
    EXPECT_EQ((*data().taskData)[0].ID, 0);
    tm->TaskCompletionWithExtraDesc(1);
    EXPECT_EQ(shownTask(), "Open 3 card packs 1/3") << "the next counted task counts from 0";
}

TEST_F(ShopTest, ForcedTaskIsSkippedWhenTheListReachesIt) {
    play();
    auto* tm = TaskManager::Instance();
    tm->StartTask();
    tm->TaskCompleteForcefully(2);
    // The counter is 1 while the panel still shows task 0, so after a forced completion out of
    // order it cannot be read as the index of the shown task.
    EXPECT_EQ(tm->taskMainCounter, 1);
    EXPECT_EQ(shownTask(), "Serve 5 customers 0/5") << "the panel stays on the current task";
    tm->TaskCompleteForcefully(2);
    EXPECT_EQ(tm->taskMainCounter, 1) << "forcing a completed task again does not advance the list";
    for (int i = 0; i < 5; ++i) tm->TaskCompletionWithExtraDesc(0);
    EXPECT_EQ(shownTask(), "Open 3 card packs 0/3");
    // Finishing task 1 would lead to task 2, which was forced earlier, so the list goes straight
    // on to task 3.
    for (int i = 0; i < 3; ++i) tm->TaskCompletionWithExtraDesc(1);
    EXPECT_EQ(shownTask(), "Place 2 special cards on a card table 0/2");
}

TEST_F(ShopTest, RestartContinuesTheListFromTheSave) {
    saveAt(save, 4);
    auto& p = play();
    p.frames(1);
    EXPECT_EQ(shownTask(), "Set a price on a card table 0/1");
    TaskManager::Instance()->TaskCompletionWithExtraDesc(0);
    EXPECT_EQ(shownTask(), "Set a price on a card table 0/1") << "old tasks take no reports";
}

// Card play switched off in the ad settings, which the gameplay scene reads as it starts: the
// shop is started again with the switch off.
void restartWithCardPlayOff(Engine& engine, qm::testing::ScriptedPlayer& p) {
    if (Adds* adds = Adds::Instance()) {
        // Must be set before the scene is loaded again, since a running scene has already read it.
        // The reload also replaces the scene's objects, so callers fetch TaskManager after this
        // helper.
        adds->GamblingStatus = Adds::Status::No;
        engine.loadScene(kGameplaySceneName);
        p.frames(2);
    }
    // Without an Adds instance nothing is restarted, and card play must be off already. A failed
    // ASSERT here leaves just this helper; the calling test carries on, marked as failed.
    ASSERT_FALSE(GameManager::Instance()->canShowGambling);
}

TEST_F(ShopTest, GamblingTaskStaysHiddenWhileCardPlayIsOff) {
    saveAt(save, 7);
    auto& p = play();
    restartWithCardPlayOff(*engine, p);
    EXPECT_EQ(shownTask(), "<hidden>");
}

TEST_F(ShopTest, ListEndsOnItsClosingEntryWhoseCompletionIsNotSaved) {
    saveAt(save, 7);
    play();
    auto* tm = TaskManager::Instance();
    // Set on the running scene, so StartTask is called again to make the panel follow the new
    // value.
    GameManager::Instance()->canShowGambling = true;
    tm->StartTask();
    EXPECT_EQ(shownTask(), "Let 3 customers play at a card table 0/3");
    for (int i = 0; i < 3; ++i) tm->TaskCompletionWithExtraDesc(7);
    // The closing entry has a target of 0, which the panel shows as 0/0.
    EXPECT_EQ(shownTask(), "Keep your shop running 0/0");
    EXPECT_EQ(data().taskCounter, 8);
    // Seven records came with the prepared save and the gambling task adds the eighth, for IDs 0
    // to 7.
    EXPECT_EQ(data().taskData->size(), 8);

    tm->TaskCompletion(8);
    EXPECT_EQ(shownTask(), "<hidden>");
    EXPECT_EQ(data().taskCounter, 8) << "the list never goes past its closing entry";
    EXPECT_EQ(data().taskData->size(), 8) << "and never saves it";
}

// The counterpart to forcing a task further down the list: here the forced task is the one on the
// panel, so the panel has to move with it.
TEST_F(ShopTest, ForcingTheTaskOnThePanelMovesThePanelOn) {
    saveAt(save, 2);
    play();
    auto* tm = TaskManager::Instance();
    ASSERT_EQ(shownTask(), "Buy and place a card table 0/1");
    tm->TaskCompleteForcefully(2);
    EXPECT_EQ(shownTask(), "Place 2 special cards on a card table 0/2")
        << "a finished task is not left on the panel";
    EXPECT_EQ(tm->taskMainCounter, 3);
    EXPECT_EQ(data().taskCounter, 3);
    tm->TaskCompletion(2);
    // Two prepared records and the forced one make three. A report for the finished task must not
    // add a fourth.
    EXPECT_EQ(data().taskData->size(), 3) << "the later placement report is ignored";
    tm->TaskCompletionWithExtraDesc(3);
    EXPECT_EQ(shownTask(), "Place 2 special cards on a card table 1/2");
}

TEST_F(ShopTest, ClosingTheCardViewRestoresThePanelOnlyIfItShowedATask) {
    saveAt(save, 6);
    auto& p = play();
    restartWithCardPlayOff(*engine, p);
    auto* tm = TaskManager::Instance();
    ASSERT_EQ(shownTask(), "Buy and place a table 0/1");
    // Task 6 completes normally, but its successor is the gambling task, so the panel is hidden
    // while its texts may be out of date. Reopening it without a check would show them.
    tm->TaskCompletion(6);
    ASSERT_EQ(shownTask(), "<hidden>") << "the gambling task comes next and card play is off";
    tm->taskPanel->setActive(false);  // the card opening view opens ...
    tm->TaskPanelStatus();            // ... and closes
    EXPECT_EQ(shownTask(), "<hidden>") << "not the finished task's text";

    GameManager::Instance()->canShowGambling = true;
    tm->StartTask();
    tm->TaskCompletionWithExtraDesc(7);
    tm->taskPanel->setActive(false);
    tm->TaskPanelStatus();
    // Hiding and restoring the panel keeps the one report already counted.
    EXPECT_EQ(shownTask(), "Let 3 customers play at a card table 1/3");
}

TEST_F(ShopTest, ClosingTheCardViewDuringTheTutorialLeavesThePanelHidden) {
    play(/*tutorialDone=*/false);
    TaskManager::Instance()->TaskPanelStatus();
    EXPECT_EQ(shownTask(), "<hidden>") << "the tutorial has not handed over to the list";
}

// Keeps the names in the order the events fire, so one comparison shows a missing, repeated or
// misplaced event.
struct EventLog {
    std::vector<std::string> seen;
    void listen(Event<>& e, std::string name) {
        // The listener holds the address of this log, so the log must stay where it is for as long
        // as the events can fire. The name is copied into the listener.
        e.addListener([this, name] { seen.push_back(name); });
    }
};

TEST_F(ShopTest, OneTimeTaskPicksTheNextOpeningStepFromTheFlags) {
    play(/*tutorialDone=*/false);
    GameObject& obj = engine->createObject("OneTimeTask");
    auto& task = obj.addComponent<OneTimeTask>();
    EventLog log;
    log.listen(task.OneTimeTaskEvent, "start");
    log.listen(task.ShopBuyEvent, "shop");
    log.listen(task.GarbageCollectedEvent, "garbage");
    log.listen(task.TutorialEvent, "tutorial");
    // The component does its first check in this frame, after the listeners are in place.
    player->frames(1);
    EXPECT_EQ(log.seen, std::vector<std::string>{"start"}) << "the tutorial is not done";

    struct Case {
        int buyShop, garbage;
        const char* next;
    };
    // The shop flag is looked at first: with BuyShop 0 the answer is the shop step even if the
    // garbage is done. Only with both flags set does the tutorial follow.
    for (Case c : {Case{0, 0, "shop"}, Case{0, 1, "shop"}, Case{1, 0, "garbage"}, Case{1, 1, "tutorial"}}) {
        Prefs::setInt(PrefKeys::BuyShop, c.buyShop);
        Prefs::setInt(PrefKeys::Garbage, c.garbage);
        // Without clearing, the events of earlier rows would stay in the comparison.
        log.seen.clear();
        task.CheckTask();
        EXPECT_EQ(log.seen, std::vector<std::string>{c.next})
            << "BuyShop " << c.buyShop << ", Garbage " << c.garbage;
    }
    // Called without a key it sets the OneTimeStartTask flag; with a key, as on the next line, it
    // sets that one.
    task.SetPref();
    task.SetPref(PrefKeys::Intro);
    EXPECT_EQ(Prefs::getInt(PrefKeys::OneTimeStartTask), 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::Intro), 1);
}

// The intro house: seven pieces of waste, the bin's colliders, the panel and its count.
struct House {
    HouseTask* task = nullptr;
    std::vector<GameObject*> pieces;
    GameObject *trash = nullptr, *binCollider = nullptr, *wasteCollider = nullptr, *panel = nullptr;
    EventLog log;

    // Create it after play() and before the next frame: the task starts with that frame and needs
    // its references and listeners by then.
    explicit House(Engine& e) {
        GameObject& root = e.createObject("House");
        task = &root.addComponent<HouseTask>();
        for (int i = 0; i < 7; ++i) {
            pieces.push_back(&e.createObject("Waste_" + std::to_string(i), &root.transform()));
            // The house keeps its own list of the pieces beside the task's, so a test can hand in
            // the same piece again whatever the task does with its list.
            task->waste.push_back(pieces.back());
        }
        trash = &e.createObject("TrashObj", &root.transform());
        trash->setActive(false);
        binCollider = &e.createObject("TrashCollider", &root.transform());
        wasteCollider = &e.createObject("TrashColliderForWaste", &root.transform());
        // The waste collider and the trash start inactive and the bin's collider active, the
        // reverse of what the waste check leaves behind, so the switch can be seen.
        wasteCollider->setActive(false);
        panel = &e.createObject("WastePanel", &root.transform());
        task->trashObj = trash;
        task->trashCollider = binCollider;
        task->trashColliderForWaste = wasteCollider;
        task->wastePanel = panel;
        task->wasteText = &panel->addComponent<ui::Text>();
        log.listen(task->activateEvent, "activate");
        log.listen(task->deactivateEvent, "deactivate");
        log.listen(task->wasteTaskCompletedEvent, "waste done");
    }
    std::string count() const { return Texts::Get(task->wasteText); }
};

TEST_F(ShopTest, WasteTaskCountsEachPieceOnceAndEndsWhenTheListIsEmpty) {
    auto& p = play(/*tutorialDone=*/false);
    House house(*engine);
    p.frames(1);
    EXPECT_EQ(house.log.seen, std::vector<std::string>{"activate"}) << "the intro is not seen yet";
    p.wait(0.4f);
    EXPECT_FALSE(house.trash->activeSelf()) << "the waste check waits 0.5 s";
    p.wait(0.2f);
    EXPECT_TRUE(house.trash->activeSelf());
    EXPECT_FALSE(house.binCollider->activeSelf());
    EXPECT_TRUE(house.wasteCollider->activeSelf());

    house.task->Waste_Counter(house.pieces[0]);
    EXPECT_EQ(house.count(), "1/7");
    house.task->Waste_Counter(house.pieces[0]);
    EXPECT_EQ(house.count(), "1/7") << "a piece landing in the bin again is not counted again";
    // Pieces 1 to 5 bring the count from 1 to 6, leaving the last one to show that neither the
    // flag nor the panel changes early.
    for (int i = 1; i < 6; ++i) house.task->Waste_Counter(house.pieces[i]);
    EXPECT_EQ(house.count(), "6/7");
    EXPECT_EQ(Prefs::getInt(PrefKeys::Trash), 0);
    EXPECT_TRUE(house.panel->activeSelf());

    house.task->Waste_Counter(house.pieces[6]);
    EXPECT_EQ(house.count(), "7/7");
    EXPECT_EQ(Prefs::getInt(PrefKeys::Trash), 1);
    EXPECT_FALSE(house.panel->activeSelf());
    // The last piece again, after completion: the log must still hold a single "waste done".
    house.task->Waste_Counter(house.pieces[6]);
    EXPECT_EQ(house.log.seen, (std::vector<std::string>{"activate", "waste done"})) << "completed once";
}

TEST_F(ShopTest, WasteTaskAlreadyDoneReportsItselfUntilTheTutorialEnds) {
    // Both flags are set before the boot, as a player who quit between the waste and the end of
    // the tutorial would have them.
    Prefs::setInt(PrefKeys::Intro, 1);
    Prefs::setInt(PrefKeys::Trash, 1);
    auto& p = play(/*tutorialDone=*/false);
    House house(*engine);
    p.wait(0.6f);
    // The completion event fires again although no piece was thrown away in this session, so the
    // steps that wait for it can go on.
    EXPECT_EQ(house.log.seen, (std::vector<std::string>{"deactivate", "waste done"}));
    EXPECT_FALSE(house.trash->activeSelf()) << "no waste laid out again";
}

// A returning player: tutorial done, intro and waste long finished.
TEST_F(ShopTest, ReturningPlayerNeverReplaysTheOpeningSteps) {
    Prefs::setInt(PrefKeys::Intro, 1);
    Prefs::setInt(PrefKeys::Trash, 1);
    auto& p = play(/*tutorialDone=*/true);
    GameObject& obj = engine->createObject("OneTimeTask");
    auto& task = obj.addComponent<OneTimeTask>();
    EventLog log;
    // Listens to the event that fires at the start while the tutorial is open, as the flag test
    // above shows; with the tutorial done it must stay silent.
    log.listen(task.OneTimeTaskEvent, "opening step");
    House house(*engine);
    // Long enough to pass the waste check at 0.5 s, so a completion reported there would be in the
    // log.
    p.wait(0.6f);
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(house.log.seen, std::vector<std::string>{"deactivate"}) << "no waste-done step either";
    EXPECT_EQ(shownTask(), "Serve 5 customers 0/5") << "the task list is what the player meets";
}

}  // namespace
