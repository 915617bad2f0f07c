/*
 * Checks the bounds and the repeatability of the generator, whose state is shared by its callers.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

TEST(Random, IntRangeExcludesUpperBoundFloatRangeStaysInside) {
    qm::Random::seed(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(qm::Random::range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // An empty int range gives back its lower bound, although the upper one is otherwise excluded.
    EXPECT_EQ(qm::Random::range(5, 5), 5);
    for (int i = 0; i < 2000; ++i) {
        float f = qm::Random::range(0.25f, 0.5f);
        EXPECT_GE(f, 0.25f);
        EXPECT_LE(f, 0.5f);
    }
}

TEST(Random, SameSeedSameSequence) {
    qm::Random::seed(7);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(qm::Random::range(0, 1000));
    // Seeding again restarts the sequence from its first number.
    qm::Random::seed(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(qm::Random::range(0, 1000), a[size_t(i)]);
}
