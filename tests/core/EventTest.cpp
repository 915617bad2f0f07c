/*
 * Checks which listeners an event calls after a removal, and when a listener added in mid-invoke
 * first runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

TEST(Event, RemovingRuntimeListenersKeepsPersistentBindings) {
    qm::Event<int> ev;
    std::vector<std::string> got;
    ev.bindPersistent([&](int v) { got.push_back("scene" + std::to_string(v)); });
    ev.addListener([&](int v) { got.push_back("old" + std::to_string(v)); });
    ev.invoke(1);
    ev.removeAllListeners();
    ev.addListener([&](int v) { got.push_back("new" + std::to_string(v)); });
    ev.invoke(2);
    EXPECT_EQ(got, (std::vector<std::string>{"scene1", "old1", "scene2", "new2"}));
}

TEST(Event, ListenerAddedDuringInvokeRunsFromTheNextInvoke) {
    qm::Event<> ev;
    int calls = 0;
    ev.addListener([&] {
        ++calls;
        ev.addListener([&] { calls += 10; });
    });
    ev.invoke();
    EXPECT_EQ(calls, 1);
    ev.invoke();
    // The second invoke runs the first listener (+1, adding yet another) and the one added last
    // time (+10): 1 + 1 + 10 = 12.
    EXPECT_EQ(calls, 12);
}
