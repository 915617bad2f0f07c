/*
 * Runs a small engine through single, background and additive scene loads and checks which objects
 * live on, when the change happens and what is logged. Scene builders attach Probe components that
 * write "id:event" entries into a shared Journal, so a test can count destructions and updates
 * after the objects are gone. A requested load does nothing until a frame is stepped, so each test
 * boots, requests, steps and only then looks.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Log.h"

namespace {

// The builders capture this object by reference, so it must stay where it was constructed: a copy
// would have callbacks that still use the first one's journal and engine.
struct TwoScenes {
    Journal j;  // outlives the engine: components log into it while being destroyed
    qm::Engine engine;
    TwoScenes() {
        engine.registerScene("A", [&](qm::Scene& s) {
            s.createObject("Local").addComponent<Probe>(j, "local");
            qm::GameObject& keep = s.createObject("Keeper");
            keep.addComponent<Probe>(j, "keeper");
            engine.markPersistent(keep);
        });
        engine.registerScene("B", [&](qm::Scene& s) { s.createObject("InB"); });
    }
};

TEST(Scenes, PersistentObjectSurvivesSceneChangeOthersAreDestroyed) {
    TwoScenes t;
    t.engine.boot("A");
    t.engine.step(kFrame);
    t.engine.loadScene("B");
    EXPECT_EQ(t.engine.activeSceneName(), "A") << "a load takes effect at the end of the frame";
    t.engine.step(kFrame);
    EXPECT_EQ(t.engine.activeSceneName(), "B");
    EXPECT_EQ(t.engine.find("Local"), nullptr);
    EXPECT_NE(t.engine.find("Keeper"), nullptr);
    EXPECT_NE(t.engine.find("InB"), nullptr);
    // Exactly one entry is expected, so a second destruction fails here just as a missing one
    // does.
    EXPECT_EQ(t.j.count("local:destroy"), 1);
    EXPECT_EQ(t.j.count("keeper:destroy"), 0);
}

// The persistent object's children go with it, whether they were there when it was marked, made
// under it later, or moved under it from the scene; they keep running in the next scene.
TEST(Scenes, ChildrenOfAPersistentObjectSurviveASceneChange) {
    Journal j;  // outlives the engine: components log into it while being destroyed
    qm::Engine engine;
    engine.registerScene("A", [&](qm::Scene& s) {
        qm::GameObject& keep = s.createObject("Data");
        s.createObject("Before", &keep.transform()).addComponent<Probe>(j, "before");
        // The path lookup works while the scene is still being built, but "Before" has to exist by
        // then because the result is dereferenced unchecked.
        s.createObject("Deep", &s.find("Data/Before")->transform()).addComponent<Probe>(j, "deep");
        s.createObject("Moved").addComponent<Probe>(j, "moved");
        engine.markPersistent(*s.find("Data/Before/Deep"));  // marking a child keeps its root
    });
    engine.registerScene("B", [](qm::Scene& s) { s.createObject("InB"); });
    engine.boot("A");
    engine.step(kFrame);
    qm::GameObject* keep = engine.find("Data");
    ASSERT_NE(keep, nullptr);
    engine.createObject("After", &keep->transform()).addComponent<Probe>(j, "after");
    // The second argument keeps the world pose while the parent changes.
    engine.find("Moved")->transform().setParent(&keep->transform(), true);

    engine.loadScene("B");
    engine.step(kFrame);
    ASSERT_EQ(engine.activeSceneName(), "B");
    for (const char* path : {"Data/Before", "Data/Before/Deep", "Data/After", "Data/Moved"})
        EXPECT_NE(engine.find(path), nullptr) << path;
    // Emptied after the load, so the counts below cover one frame: one update each. Survival of
    // the load itself is shown by the path lookups above.
    j.calls.clear();
    engine.step(kFrame);
    for (const char* id : {"before", "deep", "after", "moved"}) {
        EXPECT_EQ(j.count(std::string(id) + ":destroy"), 0) << id;
        EXPECT_EQ(j.count(std::string(id) + ":update"), 1) << id << " still runs";
    }
}

TEST(Scenes, HeldBackgroundLoadActivatesOnlyWhenAllowed) {
    TwoScenes t;
    t.engine.boot("A");
    auto op = t.engine.loadSceneAsync("B");
    // Has to be cleared before the first step, or the load could activate during the loop below.
    op->allowSceneActivation = false;
    for (int i = 0; i < 20; ++i) t.engine.step(kFrame);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(t.engine.activeSceneName(), "A");
    op->allowSceneActivation = true;
    t.engine.step(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(t.engine.activeSceneName(), "B");
}

TEST(Scenes, AdditiveLoadKeepsTheActiveSceneAndUnknownSceneIsReported) {
    TwoScenes t;
    t.engine.boot("A");
    t.engine.loadSceneAdditive("B");
    t.engine.step(kFrame);
    EXPECT_EQ(t.engine.activeSceneName(), "A");
    EXPECT_NE(t.engine.find("Local"), nullptr);
    EXPECT_NE(t.engine.find("InB"), nullptr);
    qm::LogCapture log;
    t.engine.loadScene("Nowhere");
    t.engine.step(kFrame);
    EXPECT_TRUE(log.contains("no scene named 'Nowhere'"));
    EXPECT_EQ(t.engine.activeSceneName(), "A");
}

TEST(Scenes, StartupHooksRunOnceBeforeTheFirstScene) {
    qm::Engine engine;
    std::vector<std::string> order;
    engine.addStartupHook([&](qm::Engine& e) {
        order.push_back("hook:" + e.activeSceneName());
        // Created while no scene is active, then marked so that the reload of A below does not
        // take it away.
        e.markPersistent(e.createObject("Early"));
    });
    engine.registerScene("A", [&](qm::Scene&) { order.push_back("scene"); });
    engine.boot("A");
    engine.loadScene("A");
    engine.step(kFrame);
    // The builder ran for the boot and again for the reload, the hook only once. Nothing follows
    // the first colon because no scene was active yet.
    EXPECT_EQ(order, (std::vector<std::string>{"hook:", "scene", "scene"}));
    EXPECT_NE(engine.find("Early"), nullptr);
}

}  // namespace
