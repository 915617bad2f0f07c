// The street outside: cars drive along their lanes and loop back to the start through the end
// underpasses.
#include <gtest/gtest.h>

#include "CustomerFixture.h"
#include "game/customers/DollyCart.h"

namespace qm::testing {
namespace {

TEST_F(CustomerTest, CarsDriveTheirLanesAndLoopAtTheEnd) {
    seedShop(0, false);
    play();
    GameObject* car = engine->find("StreetCar_0");
    ASSERT_NE(car, nullptr);
    auto* cart = car->getComponent<DollyCart>();
    const float startX = car->transform().position().x;
    player->wait(2);
    const float movedX = car->transform().position().x;
    EXPECT_NEAR(movedX - startX, 2 * cart->m_Speed, 0.5f) << "steady speed along +x";
    EXPECT_NEAR(car->transform().position().z, 9.8f, 1e-3f) << "keeps its lane";
    // One whole loop: it passes the far end trigger and comes back to where it began.
    float minX = 1e9f, maxX = -1e9f;
    const float loopSeconds = cart->Length() / cart->m_Speed + 2;
    for (int i = 0; i < int(loopSeconds * 4); ++i) {
        player->wait(0.25f);
        minX = std::min(minX, car->transform().position().x);
        maxX = std::max(maxX, car->transform().position().x);
    }
    EXPECT_GT(maxX, 15.5f) << "drove into the far underpass";
    EXPECT_LT(minX, -18.0f) << "and was put back at its start, out of sight";
}

// Two cars share each lane, the faster behind: it closes up and follows, never through the other
// (out of sight beyond the street's ends a car put back at its start may wait on another).
TEST_F(CustomerTest, CarsOnOneLaneKeepTheirDistance) {
    seedShop(0, false);
    play();
    const std::pair<const char*, const char*> lanes[] = {{"StreetCar_0", "StreetCar_1"},
                                                         {"StreetCar_2", "StreetCar_3"}};
    constexpr float kStreetEnd = 19;  // m: the end walls of the arcades
    float closest[2] = {1e9f, 1e9f};
    for (int i = 0; i < 60 * 60; ++i) {
        player->frames(1);
        for (int l = 0; l < 2; ++l) {
            const glm::vec3 a = engine->find(lanes[l].first)->transform().position();
            const glm::vec3 b = engine->find(lanes[l].second)->transform().position();
            if (std::abs(a.x) < kStreetEnd && std::abs(b.x) < kStreetEnd)
                closest[l] = std::min(closest[l], std::abs(a.x - b.x));
        }
    }
    for (int l = 0; l < 2; ++l) EXPECT_GT(closest[l], 4.5f) << lanes[l].first << " and " << lanes[l].second;
}

}  // namespace
}  // namespace qm::testing
