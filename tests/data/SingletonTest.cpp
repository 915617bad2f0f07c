// The lazily created single instance and its diagnostic lines.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/Singleton.h"

namespace {

// Being in an unnamed namespace puts "(anonymous namespace)::" into the type's printed name, and
// the expected object name and log lines below carry that prefix.
class Jukebox : public Singleton<Jukebox> {};

struct JukeboxTest : ::testing::Test {
    // The instance state is static and outlives each test's engine. Without a reset on both sides,
    // the refusal left by the destroy test would carry over into whichever test runs next.
    void SetUp() override { Jukebox::resetForTests(); }
    void TearDown() override { Jukebox::resetForTests(); }
};

TEST_F(JukeboxTest, CreatesOnePersistentInstanceThenReusesIt) {
    qm::Engine engine;
    engine.registerScene("A", [](qm::Scene&) {});
    engine.boot("A");
    qm::LogCapture log;
    Jukebox* j = Jukebox::Instance();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->gameObject().name, "~" + std::string("(anonymous namespace)::Jukebox"));
    // The object belongs to the engine's persistent scene, not to "A", the scene that was booted.
    EXPECT_EQ(&j->gameObject().scene(), &engine.persistentScene());
    EXPECT_TRUE(log.contains("(anonymous namespace)::Jukebox"));
    EXPECT_EQ(Jukebox::Instance(), j);
    EXPECT_EQ(engine.findObjectsOfType<Jukebox>().size(), 1u);
}

TEST_F(JukeboxTest, ReportsAnExistingInstanceAndDuplicates) {
    qm::Engine engine;
    engine.registerScene("A", [](qm::Scene& s) { s.createObject("Box").addComponent<Jukebox>(); });
    engine.boot("A");
    qm::LogCapture log;
    Jukebox* j = Jukebox::Instance();
    ASSERT_TRUE(j);
    EXPECT_TRUE(log.contains("[Singleton] Using instance already created: Box"));

    // Forgets the remembered instance but leaves Box's component in the scene, so adding Second
    // makes two and the next lookup finds both.
    Jukebox::resetForTests();
    engine.createObject("Second").addComponent<Jukebox>();
    Jukebox::Instance();
    EXPECT_TRUE(log.contains(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
        "Reopenning the scene might fix it."));
}

TEST_F(JukeboxTest, ReturnsNothingOnceDestroyed) {
    qm::Engine engine;
    engine.registerScene("A", [](qm::Scene&) {});
    engine.boot("A");
    Jukebox* j = Jukebox::Instance();
    engine.destroy(&j->gameObject());
    // Runs one frame between the destroy and the next lookup.
    engine.step(1.0f / 60.0f);
    qm::LogCapture log;
    // An explicit destroy is enough to get the refusal; no application quit takes place here.
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    EXPECT_TRUE(log.contains(
        "[Singleton] Instance '(anonymous namespace)::Jukebox' already destroyed on application quit. "
        "Won't create again - returning null."));
}

}  // namespace
