// What the counter's close view shows the cashier: every product a customer lays out is in view
// with nothing on the counter before it, and a card payment's card lies in view clear of the HUD's
// panels while the amount is keyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CheckoutFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/checkout/ATM_Manager.h"
#include "game/checkout/ItemOnTable.h"

namespace qm::testing {
namespace {

class CounterViewTest : public CheckoutTest {
protected:
    glm::vec2 screen() { return engine->service<TouchInput>().screenSize; }
    // A world point as the close view shows it: window pixels from the top-left, z the depth.
    glm::vec3 onScreen(glm::vec3 world) {
        glm::vec3 at = Camera::main()->worldToScreenPoint(world, glm::ivec2(screen()));
        at.y = screen().y - at.y;
        return at;
    }
    // The window rectangle an object's mesh covers.
    ui::RectF screenRectOf(GameObject& o) {
        const MeshRenderer* mr = o.getComponent<MeshRenderer>();
        const glm::vec3 lo = mr->mesh->boundsMin(), hi = mr->mesh->boundsMax();
        glm::vec2 a(1e9f), b(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
            const glm::vec3 at = onScreen(o.transform().transformPoint(corner));
            a = glm::min(a, glm::vec2(at));
            b = glm::max(b, glm::vec2(at));
        }
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
};

TEST_F(CounterViewTest, EveryLaidOutProductShowsWithNothingOnTheCounterBeforeIt) {
    Random::seed(1);  // a purchase of three packs
    ScriptedPlayer& p = openShopPaying(false, 12, 2.0f);
    ASSERT_NE(waitForPurchase(), nullptr);
    ASSERT_TRUE(p.openCounterView());
    p.wait(ScriptedPlayer::kLandSeconds);
    PaymentManager* pm = PaymentManager::Instance();
    ASSERT_GE(pm->displayedItemOnTable.size(), 3u) << "a purchase that spreads along the landing row";
    const glm::vec3 eye = Camera::main()->transform().position();
    const ui::RectF view{0, 0, screen().x, screen().y};
    for (const Ref<ItemOnTable>& unit : pm->displayedItemOnTable) {
        const glm::vec3 centre = unit->transform().find("Look")->position();
        SCOPED_TRACE(unit->gameObject().name);
        const glm::vec3 at = onScreen(centre);
        EXPECT_GT(at.z, 0);
        EXPECT_TRUE(view.contains(glm::vec2(at))) << "inside the view";
        const glm::vec3 toward = centre - eye;
        const auto hit = engine->service<PhysicsWorld>().raycast(eye, toward, glm::length(toward) + 0.05f,
                                                                  kAllLayers, QueryTriggers::Ignore);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject, &unit->gameObject()) << "hidden behind " << hit->gameObject->name;
    }
}

TEST_F(CounterViewTest, TheCardLiesOnTheCounterInViewClearOfThePanels) {
    Random::seed(7);
    ScriptedPlayer& p = openShopPaying(true, 3, 3.0f);
    ASSERT_NE(waitForPurchase(), nullptr);
    ASSERT_TRUE(p.openCounterView());
    p.wait(ScriptedPlayer::kLandSeconds);
    ASSERT_GE(p.bagAllProducts(), 1);
    ASSERT_TRUE(p.tapCustomerMoney());
    ASSERT_TRUE(waitUntil(10, [&] { return p.isShown("AtmPanel"); })) << "the keypad opens once the card lies";
    GameObject& card = *ATM_Manager::Instance()->card;
    ASSERT_TRUE(card.activeInHierarchy());
    const glm::vec3 rest = card.transform().position();
    EXPECT_NEAR(rest.y, engine->find("CounterTop")->transform().position().y + 0.02f, 0.01f) << "on the counter";

    const ui::RectF seen = screenRectOf(card);
    const ui::RectF view{0, 0, screen().x, screen().y};
    EXPECT_TRUE(view.contains(seen.min()) && view.contains(seen.max())) << "whole in the view";
    for (const ui::DrawItem& d : engine->service<ui::UiSystem>().drawList()) {
        // Drawn: not transparent, not an empty text, not a full-screen holder.
        if (d.color.a <= 0 || (d.text && d.text->text.empty()) ||
            (d.rect.width >= screen().x && d.rect.height >= screen().y))
            continue;
        EXPECT_TRUE(d.rect.intersect(seen).empty()) << d.element->gameObject().name << " covers the card";
    }
}

}  // namespace
}  // namespace qm::testing
