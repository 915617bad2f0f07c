// The customers' looks: varied, the same under the same seed, and drawn apart from the game's
// own sequence of draws.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/HumanoidRenderer.h"
#include "game/customers/AI_Manager.h"
#include "game/scenes/CustomersBuilder.h"

namespace qm::testing {
namespace {

std::string describe(const HumanoidRenderer& h) {
    std::ostringstream o;
    auto colour = [&](glm::vec4 c) { o << c.r << ',' << c.g << ',' << c.b << ' '; };
    for (glm::vec4 c : {h.skinColor, h.hairColor, h.shirtColor, h.trousersColor, h.shoeColor}) colour(c);
    o << int(h.hair) << ' ' << h.figure << ' ' << h.beard << h.longSleeves << ' ' << h.height << ' ' << h.build;
    return o.str();
}

// Builds the cast under `seed`; returns each customer's looks and the game's next draw after it.
std::vector<std::string> castUnder(std::uint64_t seed, float* nextDraw = nullptr) {
    Random::seed(seed);
    Engine engine;
    engine.registerScene("Shop", [](Scene& s) { CustomersBuilder::Build(s, s.createObject("Managers")); });
    engine.boot("Shop");
    std::vector<std::string> looks;
    for (const Ref<GameObject>& c : AI_Manager::Instance()->totalNPC)
        looks.push_back(describe(*c->getComponent<HumanoidRenderer>()));
    if (nextDraw) *nextDraw = Random::value();
    return looks;
}

TEST(CustomerLooks, TheSameSeedDressesTheCastAlikeAndOtherSeedsOtherwise) {
    const std::vector<std::string> first = castUnder(7), again = castUnder(7), other = castUnder(8);
    ASSERT_EQ(first.size(), size_t(CustomersBuilder::kDefaultCastSize));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // A varied crowd: every customer looks different from every other.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), first.size());
}

TEST(CustomerLooks, DressingTheCastLeavesTheGamesDrawsAsTheyWere) {
    Random::seed(11);
    const float untouched = Random::value();
    float afterCast = 0;
    castUnder(11, &afterCast);
    EXPECT_EQ(afterCast, untouched) << "the looks took draws from the game's own sequence";
}

}  // namespace
}  // namespace qm::testing
