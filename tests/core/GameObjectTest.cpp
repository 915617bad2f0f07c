#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

struct Shape : qm::Component {};
struct Box : Shape {};
struct Ball : Shape {};
struct Tagged {
    virtual ~Tagged() = default;
};
struct TaggedBox : Box, Tagged {};

// Component lookups remember per type whether a cast can succeed; the answers must stay those of
// the class hierarchy whatever order the types are first asked in.
TEST(GameObject, ComponentLookupsByBaseInterfaceAndExactType) {
    qm::Engine engine;
    qm::GameObject& a = engine.createObject("A");
    qm::GameObject& b = engine.createObject("B");
    Ball& ball = a.addComponent<Ball>();
    Box& box = a.addComponent<Box>();
    TaggedBox& tagged = b.addComponent<TaggedBox>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a.getComponent<Box>(), &box);
        EXPECT_EQ(a.getComponent<Shape>(), &ball);
        EXPECT_EQ(a.getComponents<Shape>(), (std::vector<Shape*>{&ball, &box}));
        EXPECT_EQ(a.getComponent<Tagged>(), nullptr);
        EXPECT_EQ(b.getComponent<Tagged>(), static_cast<Tagged*>(&tagged));
        EXPECT_EQ(b.getComponent<Box>(), &tagged);
        EXPECT_EQ(b.getComponent<Ball>(), nullptr);
    }
}

}  // namespace
