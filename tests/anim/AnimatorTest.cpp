/*
 * Steps one Animator through a small state graph and checks the state, pose and clip time it
 * reports. Each test builds its own Character, changes parameters or calls crossFade, then
 * advances the engine in steps of 0.01 s. Transitions driven by parameters are checked only after
 * stepping, while crossFade with a zero time is checked straight after the call. Time checks allow
 * for about one frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace {

using qm::Pose;

// The customers' graph: walk/idle, sitting at a table, card turns that report their end.
std::shared_ptr<qm::AnimatorController> customerGraph() {
    auto c = std::make_shared<qm::AnimatorController>();
    c->addBool("Walk").addBool("Sit").addBool("CardHoldIdle").addBool("YourTurn");
    c->addState({"Idle", Pose::Idle, 2.0f});
    c->addState({"Walk", Pose::Walk, 1.0f});
    c->addState({"Pickup", Pose::PickUp, 1.0f, false});
    c->addState({"GiveMoney", Pose::GiveMoney, 1.0f, false});
    c->addState({"Sit", Pose::Sit, 1.0f});
    c->addState({"CardHoldIdle", Pose::CardHold, 1.0f});
    // The event sits at 1.2 s, the clip's full length, so it fires as the turn ends. Turn has no
    // transition of its own and relies on the any-state ones to leave.
    c->addState({"Turn", Pose::PlayCard, 1.2f, false, {{1.2f, "TurnEnded"}}});
    c->addState({"Win", Pose::Win, 1.5f});
    c->addState({"Loose", Pose::Lose, 1.5f});
    c->addTransition({"Idle", "Walk", {{"Walk", true}}});
    c->addTransition({"Walk", "Idle", {{"Walk", false}}});
    // There is no parameter to wait for: the final true holds the transition back until the clip
    // has played its 1.0 s.
    c->addTransition({"Pickup", "Idle", {}, true});
    // An empty source name means any state. This one needs CardHoldIdle off and the next needs it
    // on, so the two never match together.
    c->addTransition({"", "Sit", {{"Sit", true}, {"CardHoldIdle", false}}});
    // YourTurn must be off here, or this transition would pull the character out of Turn in
    // mid-clip. Once it is cleared, the same transition leads back from Turn.
    c->addTransition({"", "CardHoldIdle", {{"CardHoldIdle", true}, {"YourTurn", false}}});
    c->addTransition({"CardHoldIdle", "Turn", {{"YourTurn", true}}});
    return c;
}

struct Character {
    qm::Engine engine;
    qm::Animator& anim = engine.createObject("Customer").addComponent<qm::Animator>();
    Character() { anim.controller = customerGraph(); }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest step, so a float product just under a whole number
        // loses no frame: 0.1 s gives 10 steps.
        for (int i = 0, n = int(seconds * 100 + 0.5f); i < n; ++i) engine.step(0.01f);
    }
    std::string state() const { return anim.currentState(0).name; }
};

TEST(Animator, BoolParametersDriveTransitionsAndThePoseFollows) {
    Character c;
    c.engine.step(0.01f);
    EXPECT_EQ(c.state(), "Idle");
    c.anim.setBool("Walk", true);
    c.run(0.1f);
    EXPECT_EQ(c.state(), "Walk");
    EXPECT_EQ(c.anim.pose().pose, Pose::Walk);
    EXPECT_NEAR(c.anim.pose().time, 0.09f, 0.011f);
    c.anim.setBool("Walk", false);
    c.anim.setBool("Sit", true);
    c.run(0.05f);
    EXPECT_EQ(c.state(), "Sit") << "from any state";
    c.run(0.5f);
    EXPECT_EQ(c.state(), "Sit") << "an any-state transition does not restart its own target";
    EXPECT_GT(c.anim.pose().time, 0.5f);
}

TEST(Animator, ImmediateCrossFadeAndNoRestartOfTheCurrentState) {
    Character c;
    c.run(0.5f);
    c.anim.crossFade("Idle", 0, false);  // "switch to Idle unless already Idle"
    // Half a second into the 2 s Idle clip is 0.25; a restart would have put it back to 0.
    EXPECT_NEAR(c.anim.currentState().normalizedTime, 0.25f, 0.01f);
    c.anim.crossFade("GiveMoney", 0);
    EXPECT_EQ(c.state(), "GiveMoney");
    EXPECT_EQ(c.anim.pose().blend, 1.0f) << "a zero-time fade is a cut";
    c.anim.crossFade("Pickup", 0.2f);
    c.run(0.1f);
    qm::PoseSample p = c.anim.pose();
    EXPECT_EQ(p.previous, Pose::GiveMoney);
    EXPECT_NEAR(p.blend, 0.5f, 0.06f);
    c.run(1.0f);
    EXPECT_EQ(c.state(), "Idle") << "the pick-up clip returns to idle when it has played";
    c.anim.crossFade("NoSuchState", 0);
    EXPECT_EQ(c.state(), "Idle");
}

TEST(Animator, TurnClipReportsItsEndOnceAndTheGraphReturnsToHolding) {
    Character c;
    int ended = 0;
    float endedAt = 0;
    double clock = 0;
    c.anim.bindEvent("TurnEnded", [&] {
        ++ended;
        // The lambda holds clock by reference, so it measures from the moment YourTurn is set
        // below, not from the binding.
        endedAt = float(c.engine.time().time - clock);
        c.anim.setBool("YourTurn", false);  // what the customer's TurnEnded does
    });
    c.anim.setBool("CardHoldIdle", true);
    c.run(0.1f);
    ASSERT_EQ(c.state(), "CardHoldIdle");
    c.anim.setBool("YourTurn", true);
    clock = c.engine.time().time;
    c.run(1.0f);
    EXPECT_EQ(c.state(), "Turn");
    EXPECT_EQ(ended, 0);
    c.run(1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(endedAt, 1.21f, 0.02f) << "one frame to enter the turn, then 1.2 s of clip";
    EXPECT_EQ(c.state(), "CardHoldIdle");
    c.anim.setBool("YourTurn", true);
    c.run(1.5f);
    EXPECT_EQ(ended, 2) << "each turn reports once";
}

TEST(Animator, ReenabledCharacterStartsOverWithDefaults) {
    Character c;
    c.anim.setBool("Walk", true);
    c.run(0.1f);
    c.anim.gameObject().setActive(false);
    c.anim.gameObject().setActive(true);
    // No step runs after the object is switched back on, so state and parameters must already be
    // reset here.
    EXPECT_EQ(c.state(), "Idle");
    EXPECT_FALSE(c.anim.getBool("Walk"));
}

}  // namespace
