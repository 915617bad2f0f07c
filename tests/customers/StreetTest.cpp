// The street outside: cars drive along their lanes and loop back to the start through the end
// underpasses; the shop front leaves its door and windows open, and every sign reads from the road.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "CustomerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"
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

struct Bounds {
    glm::vec3 lo{1e9f}, hi{-1e9f};
    void add(glm::vec3 p) { lo = glm::min(lo, p), hi = glm::max(hi, p); }
    bool overlaps(const Bounds& o) const {
        return glm::all(glm::lessThan(lo, o.hi)) && glm::all(glm::lessThan(o.lo, hi));
    }
};

Bounds worldBounds(const glm::mat4& m, glm::vec3 lo, glm::vec3 hi) {
    Bounds b;
    for (int i = 0; i < 8; ++i)
        b.add(glm::vec3(m * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1)));
    return b;
}

// The street's dressing is drawn only: it adds no collider (the ground, walls and buildings the
// customers, cars and the player meet are the environment's own), and none of the shop front's
// pieces covers the door or a window as the room builds them, seen from the street.
TEST_F(CustomerTest, TheShopFrontLeavesTheDoorAndWindowsOpenAndTheDressingIsArtOnly) {
    seedShop(0, false);
    play();
    for (const char* root : {"ShopFacade", "BesideTheShop", "AcrossTheRoadFronts", "Kerbs", "ArcadeFronts"}) {
        GameObject* o = engine->find(root);
        ASSERT_NE(o, nullptr) << root;
        std::vector<BoxCollider*> colliders;
        o->getComponentsInChildren(colliders);
        EXPECT_TRUE(colliders.empty()) << root << " has a collider";
    }
    // Each opening from the wall out onto the pavement, less the 6 cm a frame may overlap it.
    std::vector<std::pair<const char*, Bounds>> openings;
    for (const char* name : {"Door", "ShopWindowLeft", "ShopWindowRight"}) {
        GameObject* o = engine->find(name);
        ASSERT_NE(o, nullptr) << name;
        const glm::vec3 half = o->getComponent<BoxCollider>()->size() * 0.5f;
        Bounds b = worldBounds(o->transform().localToWorld(), -half, half);
        b.lo += glm::vec3(0.06f, 0.06f, 0), b.hi -= glm::vec3(0.06f, 0.06f, 0);
        b.lo.y = std::max(b.lo.y, 0.06f);
        b.hi.z = b.lo.z + 1.0f;
        openings.push_back({name, b});
    }
    std::vector<MeshRenderer*> pieces;
    engine->find("ShopFacade")->getComponentsInChildren(pieces);
    ASSERT_GT(pieces.size(), 10u);
    for (MeshRenderer* r : pieces) {
        const Bounds b =
            worldBounds(r->transform().localToWorld(), r->mesh->boundsMin(), r->mesh->boundsMax());
        for (const auto& [name, opening] : openings)
            EXPECT_FALSE(b.overlaps(opening)) << r->gameObject().name << " covers the " << name;
    }
}

// A headless shop draws nothing, so it paints none of the street's textures, the sky's clouds
// included.
TEST_F(CustomerTest, TheHeadlessShopPaintsNoneOfTheStreetsTextures) {
    seedShop(0, false);
    play();
    std::vector<MeshRenderer*> surfaces;
    for (const char* root :
         {"Street", "ShopFacade", "BesideTheShop", "AcrossTheRoadFronts", "Kerbs", "ArcadeFronts"})
        engine->find(root)->getComponentsInChildren(surfaces);
    int textured = 0;
    for (MeshRenderer* r : surfaces)
        if (const TexturePtr& t = r->material->texture) {
            ++textured;
            EXPECT_TRUE(t->pending()) << r->gameObject().name << "'s texture was painted";
        }
    EXPECT_GT(textured, 50);
    ASSERT_NE(engine->service<RenderSystem>().environment().skybox, nullptr);
    EXPECT_TRUE(engine->service<RenderSystem>().environment().skybox->texture->pending());
}

// A sign hung the wrong way round is not drawn at all: every shop name on the street shows in the
// frame of an eye on the road in front of it, looking at it.
TEST_F(CustomerTest, EveryShopSignOfTheStreetReadsFromTheRoad) {
    seedShop(0, false);
    play();
    std::vector<WorldText*> signs;
    for (const char* root : {"BesideTheShop", "AcrossTheRoadFronts"})
        engine->find(root)->getComponentsInChildren(signs);
    ASSERT_EQ(signs.size(), 9u);
    Camera* eye = Camera::main();
    ASSERT_NE(eye, nullptr);
    RenderSystem& rs = engine->service<RenderSystem>();
    RenderFrame frame;
    for (WorldText* sign : signs) {
        const glm::vec3 at = sign->transform().position();
        const glm::vec3 from{at.x, 1.7f, 11.5f};  // the road's middle
        const glm::vec3 look = glm::normalize(at - from);
        eye->transform().setPosition(from);
        eye->transform().setRotation(glm::quatLookAtLH(look, glm::vec3(0, 1, 0)));
        rs.buildFrame(frame);
        const size_t shown = frame.text.size();
        const std::string name = sign->text;
        sign->text.clear();
        rs.buildFrame(frame);
        sign->text = name;
        EXPECT_GT(shown, frame.text.size()) << name << " does not read from the road";
    }
}

}  // namespace
}  // namespace qm::testing
