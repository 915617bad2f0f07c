#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Log.h"

namespace {

std::vector<std::string> without(const std::vector<std::string>& v, const std::string& drop) {
    std::vector<std::string> out;
    for (auto& s : v)
        if (s != drop) out.push_back(s);
    return out;
}

TEST(Lifecycle, AwakeSeesBuilderFieldsAndStartPrecedesFirstUpdateOnce) {
    Journal j;  // outlives the engine: components log into it while being destroyed
    qm::Engine engine;
    engine.registerScene("S", [&](qm::Scene& s) {
        Probe& p = s.createObject("A").addComponent<Probe>(j);
        p.fieldSetByBuilder = 7;  // set after addComponent, as a scene builder does
    });
    engine.boot("S");
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p:awake", "p:enable"}));
    engine.step(kFrame);
    engine.step(kFrame);
    auto calls = without(j.calls, "p:fixed");
    EXPECT_EQ(calls, (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:update", "p:update"}));
    auto* probe = engine.find("A")->getComponent<Probe>();
    EXPECT_EQ(probe->fieldSeenInAwake, 7);
}

TEST(Lifecycle, DeactivationDisablesChildrenAndReactivationDoesNotRestart) {
    Journal j;  // outlives the engine: components log into it while being destroyed
    qm::Engine engine;
    engine.registerScene("S", [&](qm::Scene& s) {
        qm::GameObject& parent = s.createObject("Parent");
        parent.addComponent<Probe>(j, "parent");
        s.createObject("Child", &parent.transform()).addComponent<Probe>(j, "child");
    });
    engine.boot("S");
    engine.step(kFrame);
    qm::GameObject* parent = engine.find("Parent");
    j.calls.clear();

    parent->setActive(false);
    EXPECT_EQ(j.calls, (std::vector<std::string>{"parent:disable", "child:disable"}));
    EXPECT_EQ(engine.find("Parent/Child"), nullptr) << "inactive objects are not found";
    engine.step(kFrame);
    EXPECT_EQ(j.count("child:update"), 0);

    j.calls.clear();
    parent->setActive(true);
    engine.step(kFrame);
    auto calls = without(without(j.calls, "parent:fixed"), "child:fixed");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"parent:enable", "child:enable", "parent:update", "child:update"}));
}

// Switched off after it was made but before its first frame (a builder or another component's
// awake did it): no start and no frames until it is switched on again, then start once.
TEST(Lifecycle, SwitchedOffBeforeItsFirstFrameStartsOnlyWhenSwitchedOnAgain) {
    const struct {
        const char* how;
        void (*set)(Probe&, bool on);
    } cases[] = {{"component", [](Probe& p, bool on) { p.setEnabled(on); }},
                 {"object", [](Probe& p, bool on) { p.gameObject().setActive(on); }},
                 {"parent", [](Probe& p, bool on) { p.transform().parent()->gameObject().setActive(on); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Journal j;  // outlives the engine: components log into it while being destroyed
        qm::Engine engine;
        Probe* probe = nullptr;
        engine.registerScene("S", [&](qm::Scene& s) {
            qm::GameObject& parent = s.createObject("Parent");
            probe = &s.createObject("A", &parent.transform()).addComponent<Probe>(j);
        });
        engine.boot("S");
        c.set(*probe, false);
        for (int i = 0; i < 3; ++i) engine.step(kFrame);
        EXPECT_EQ(j.count("p:start"), 0);
        EXPECT_EQ(j.count("p:update"), 0);

        c.set(*probe, true);
        EXPECT_EQ(j.count("p:start"), 0) << "start waits for the next frame";
        engine.step(kFrame);
        c.set(*probe, false);
        c.set(*probe, true);
        engine.step(kFrame);
        auto calls = without(j.calls, "p:fixed");
        EXPECT_EQ(calls, (std::vector<std::string>{"p:awake", "p:enable", "p:disable", "p:enable", "p:start",
                                                   "p:update", "p:disable", "p:enable", "p:update"}));
    }
}

TEST(Lifecycle, ObjectCreatedInactiveAwakesOnFirstActivation) {
    Journal j;  // outlives the engine: components log into it while being destroyed
    qm::Engine engine;
    engine.registerScene("S", [&](qm::Scene& s) {
        qm::GameObject& g = s.createObject("Hidden");
        g.addComponent<Probe>(j);
        g.setActive(false);
    });
    engine.boot("S");
    engine.step(kFrame);
    EXPECT_TRUE(j.calls.empty());
    engine.persistentScene();  // unrelated scene access must not wake it
    qm::Scene* s = engine.activeScene();
    s->find("Hidden")->setActive(true);
    EXPECT_EQ(j.calls, (std::vector<std::string>{"p:awake", "p:enable"}));
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefsGoNull) {
    Journal j;  // outlives the engine: components log into it while being destroyed
    qm::Engine engine;
    engine.registerScene("S", [&](qm::Scene& s) { s.createObject("A").addComponent<Probe>(j); });
    engine.boot("S");
    engine.step(kFrame);
    qm::GameObject* a = engine.find("A");
    qm::Ref<Probe> ref(a->getComponent<Probe>());
    engine.destroy(a);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    engine.step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(j.count("p:disable"), 1);
    EXPECT_EQ(j.count("p:destroy"), 1);
}

TEST(Lifecycle, TemplateInstanceAwakesAfterBuilderRuns) {
    Journal j;  // outlives the engine: components log into it while being destroyed
    qm::Engine engine;
    engine.registerScene("S", [](qm::Scene&) {});
    engine.boot("S");
    engine.registerTemplate({"Crate", [&](qm::GameObject& g) {
                                 g.addComponent<Probe>(j).fieldSetByBuilder = 3;
                                 engine.createObject("Lid", &g.transform());
                             }});
    qm::GameObject* crate = engine.instantiate("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->getComponent<Probe>()->fieldSeenInAwake, 3);
    EXPECT_NE(crate->transform().find("Lid"), nullptr);
    qm::LogCapture log;
    EXPECT_EQ(engine.instantiate("Missing"), nullptr);
    EXPECT_TRUE(log.contains("no template named 'Missing'"));
}

}  // namespace
