// The task list with the authored content, in the shop scene.
#include "ShopFixture.h"
#include "game/gameplay/Texts.h"
#include "game/story/TaskListContent.h"
#include "game/story/TaskManager.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

std::string shownTask() {
    auto* tm = TaskManager::Instance();
    if (!tm->taskPanel->activeSelf()) return "<hidden>";
    return Texts::Get(tm->taskText) + " " + Texts::Get(tm->extraDescriptionText);
}

TEST(TaskContent, FollowsTheIdTableWithAClosingEntry) {
    std::string error;
    auto tasks = TaskListContent::Load(TaskListContent::DefaultPath(), &error);
    ASSERT_EQ(tasks.size(), 9u) << error;
    for (size_t i = 0; i < tasks.size(); ++i) EXPECT_EQ(tasks[i].ID, int(i));
    EXPECT_TRUE(tasks[7].isGamblingTask);
    EXPECT_FALSE(TaskListContent::Parse(R"({"tasks":[{"ID":1}]})").size()) << "IDs must equal indices";
}

TEST_F(ShopTest, CountedTaskProgressesOnlyForTheCurrentTask) {
    play();
    auto* tm = TaskManager::Instance();
    tm->taskData[0].taskCounter = 3;
    int completed = 0;
    tm->taskData[0].taskCompletedEvent.addListener([&] { ++completed; });
    tm->StartTask();
    EXPECT_EQ(shownTask(), "Serve 5 customers 0/3");

    tm->TaskCompletetionWithExtraDesc(3);
    EXPECT_EQ(shownTask(), "Serve 5 customers 0/3") << "a report for another task leaves no trace";
    tm->TaskCompletetionWithExtraDesc(0);
    EXPECT_EQ(Texts::Get(tm->extraDescriptionText), "1/3");
    tm->TaskCompletetionWithExtraDesc(0);
    EXPECT_EQ(Texts::Get(tm->extraDescriptionText), "2/3");
    tm->TaskCompletetionWithExtraDesc(0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(shownTask(), "Open 3 card packs 0/3");
    EXPECT_EQ(data().taskCounter, 1);
    ASSERT_EQ(data().taskData->size(), 1);
    EXPECT_EQ((*data().taskData)[0].ID, 0);
}

TEST_F(ShopTest, ForcedTaskIsSkippedWhenTheListReachesIt) {
    play();
    auto* tm = TaskManager::Instance();
    tm->StartTask();
    tm->TaskCompleteForcefully(2);
    EXPECT_EQ(tm->taskMainCounter, 1);
    EXPECT_EQ(shownTask(), "Serve 5 customers 0/5") << "the panel stays on the current task";
    tm->TaskCompleteForcefully(2);
    EXPECT_EQ(tm->taskMainCounter, 1) << "forcing a completed task again does not advance the list";
    for (int i = 0; i < 5; ++i) tm->TaskCompletetionWithExtraDesc(0);
    EXPECT_EQ(shownTask(), "Open 3 card packs 0/3");
    for (int i = 0; i < 3; ++i) tm->TaskCompletetionWithExtraDesc(1);
    EXPECT_EQ(shownTask(), "Place 2 special cards on a card table 0/2");
}

TEST_F(ShopTest, RestartContinuesTheListFromTheSave) {
    save.defaults.taskCounter = 4;
    for (int id = 0; id < 4; ++id) save.defaults.taskData->push_back(TaskDataSave{"t", id, "d", true});
    save.file = save.defaults;
    save.live = std::make_unique<GameData>(*save.file);
    auto& p = play();
    p.frames(1);
    EXPECT_EQ(shownTask(), "Set a price on a card table 0/1");
    TaskManager::Instance()->TaskCompletetionWithExtraDesc(0);
    EXPECT_EQ(shownTask(), "Set a price on a card table 0/1") << "old tasks take no reports";
}

TEST_F(ShopTest, GamblingTaskStaysHiddenWhileCardPlayIsOff) {
    save.defaults.taskCounter = 7;
    for (int id = 0; id < 7; ++id) save.defaults.taskData->push_back(TaskDataSave{"t", id, "d", true});
    save.file = save.defaults;
    save.live = std::make_unique<GameData>(*save.file);
    play();
    ASSERT_FALSE(GameManager::Instance()->canShowGambling) << "no ad settings in the scene";
    EXPECT_EQ(shownTask(), "<hidden>");
}

}  // namespace
