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

}  // namespace
}  // namespace qm::testing
