/*
 * Checks when a trigger volume reports entries and exits, both through its bound events and
 * through callbacks on the object that enters. Walkers are kinematic capsules moved by writing
 * their local position, and the engine is stepped after each move before the counts are read. Tag
 * lists decide which walkers fire the events.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/TriggerEvents.h"

namespace {

// Sits on the walker rather than the volume, so it counts the callbacks that reach the entering
// side.
struct Visitor : qm::Component {
    int enters = 0, exits = 0;
    void onTriggerEnter(qm::GameObject&) override { ++enters; }
    void onTriggerExit(qm::GameObject&) override { ++exits; }
};

// An entrance volume at x = 0 and walkers that pass through it as moving characters do.
struct Entrance : PhysicsScene {
    // Points at the component on the zone, which lets a test replace the tag list after
    // construction.
    qm::TriggerEvents* trigger = nullptr;
    int enters = 0, exits = 0;
    Entrance() {
        qm::GameObject& zone = box("Entrance", {0, 1, 0}, {1, 2, 2});
        zone.getComponent<qm::BoxCollider>()->setIsTrigger(true);
        trigger = &zone.addComponent<qm::TriggerEvents>();
        trigger->TriggerTags = {"Customer"};
        // Both handlers capture this, so an Entrance must stay where it was built while they are
        // bound.
        trigger->enterEvent.bindPersistent([this] { ++enters; });
        trigger->exitEvent.bindPersistent([this] { ++exits; });
    }
    qm::GameObject& walker(const char* tag, float x) {
        qm::GameObject& o = engine.createObject(tag);
        o.tag = tag;
        o.transform().localPosition = {x, 0, 0};
        o.addComponent<qm::CapsuleCollider>().setCenter({0, 1, 0});
        // Kinematic, so gravity leaves the walker at the height it is given and only walk() moves
        // it.
        o.addComponent<qm::Rigidbody>().setIsKinematic(true);
        return o;
    }
    void walk(qm::GameObject& o, float toX, float seconds) {
        // Truncates: a time shorter than one frame neither moves the walker nor steps the engine.
        int frames = int(seconds * 60);
        float from = o.transform().localPosition.x;
        // Counting from 1 to frames makes the last step land on toX. From -3 to 0 in one second is
        // 60 steps of 0.05 m, small against the 1 m deep volume, so the walker cannot skip over
        // it.
        for (int i = 1; i <= frames; ++i) {
            o.transform().localPosition.x = from + (toX - from) * float(i) / float(frames);
            engine.step(1.0f / 60.0f);
        }
    }
};

TEST(Trigger, FiresOncePerEntryForListedTagsOnly) {
    Entrance s;
    qm::GameObject& customer = s.walker("Customer", -3);
    qm::GameObject& player = s.walker("Player", -3);
    auto& visitor = customer.addComponent<Visitor>();
    s.walk(customer, 0, 1);  // in, and standing inside for a while
    // Thirty more frames inside: an event fired on each step instead of each entry would show in
    // the counts.
    s.run(0.5f);
    EXPECT_EQ(s.enters, 1);
    EXPECT_EQ(visitor.enters, 1) << "the entering object hears of it too";
    s.walk(customer, 3, 1);
    EXPECT_EQ(s.exits, 1);
    EXPECT_EQ(visitor.exits, 1);
    s.walk(customer, 0, 1);
    EXPECT_EQ(s.enters, 2) << "a second entry fires again";
    // Crosses the whole volume, x = -0.5 to 0.5, so a listed tag would have added both an entry
    // and an exit.
    s.walk(player, 3, 2);
    EXPECT_EQ(s.enters, 2) << "the player's tag is not listed";
    EXPECT_EQ(s.exits, 1);
}

TEST(Trigger, EachListedCopyOfATagFiresAndStaticCollidersNeverTrigger) {
    Entrance s;
    // Customer is listed twice, so one entry must fire twice. The pillar carries the same tag, and
    // would push the count past 2 if a collider without a Rigidbody could trigger.
    s.trigger->TriggerTags = {"Customer", "Player", "Customer"};
    s.box("Pillar", {0, 1, 0}, {0.3f, 2, 0.3f}).tag = "Customer";  // static, inside from the start
    qm::GameObject& customer = s.walker("Customer", -3);
    s.walk(customer, 0, 1);
    EXPECT_EQ(s.enters, 2);
    EXPECT_TRUE(qm::TriggerEvents::CheckTags(customer, "Customer"));
    EXPECT_FALSE(qm::TriggerEvents::CheckTags(customer, "Player"));
}

// A trigger that recycles what enters it, as the shop's exit does.
struct Recycler : qm::TriggerEvents {
    // The base handler runs first, so the bound events see the object while it is still active.
    void onTriggerEnter(qm::GameObject& other) override {
        TriggerEvents::onTriggerEnter(other);
        other.setActive(false);
    }
};

TEST(Trigger, ObjectSwitchedOffInsideLeavesSilentlyAndReentersAfterReuse) {
    PhysicsScene s;
    qm::GameObject& exit = s.box("Exit", {0, 1, 0}, {1, 2, 2});
    exit.getComponent<qm::BoxCollider>()->setIsTrigger(true);
    auto& rec = exit.addComponent<Recycler>();
    rec.TriggerTags = {"Customer"};
    int enters = 0, exits = 0;
    rec.enterEvent.bindPersistent([&] { ++enters; });
    rec.exitEvent.bindPersistent([&] { ++exits; });
    qm::GameObject& c = s.engine.createObject("Customer");
    c.tag = "Customer";
    c.addComponent<qm::CapsuleCollider>().setCenter({0, 1, 0});
    c.addComponent<qm::Rigidbody>().setIsKinematic(true);
    // Placed inside the volume before any step, so the entry is reported without a walk in.
    c.transform().localPosition = {0, 0, 0};
    s.run(0.2f);
    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(c.activeSelf());
    // Being switched off inside the volume must not count as an exit.
    EXPECT_EQ(exits, 0);
    // Moved out before it is switched on again, then stepped there, so that the return to x = 0 is
    // a new entry.
    c.transform().localPosition = {-5, 0, 0};  // back at its spawn point
    c.setActive(true);
    s.run(0.2f);
    c.transform().localPosition = {0, 0, 0};
    s.run(0.2f);
    EXPECT_EQ(enters, 2);
}

}  // namespace
