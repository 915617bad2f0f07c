/*
 * Checks where UI elements land on screen and in what order they are drawn. The tests build
 * elements under the fixture's root and compare rectangles, sizes or the draw list with values
 * worked out by hand. Anchored positions and transforms count y upwards, while screen rectangles
 * count it down from the top, so expected y values are flipped against the screen height.
 */
#include <glm/gtc/epsilon.hpp>

#include "UiFixture.h"

using namespace qm::ui;

using UiLayout = UiFixture;

namespace {
void expectRect(const RectF& r, RectF want) {
    EXPECT_NEAR(r.x, want.x, 0.01f);
    EXPECT_NEAR(r.y, want.y, 0.01f);
    EXPECT_NEAR(r.width, want.width, 0.01f);
    EXPECT_NEAR(r.height, want.height, 0.01f);
}
}  // namespace

TEST_F(UiLayout, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        RectF want;  // window pixels, origin top-left
    };
    // Second row: the anchor is the corner (1280, 720) counted from the bottom left, so the pivot,
    // here the element's own top right corner, lies at (1270, 700). That gives x = 1270 - 100 =
    // 1170 and y = 720 - 700 = 20.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1170, 20, 100, 50}},     // top-right corner
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},  // stretched with margins
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 80}, {0, 100, 1280, 80}},      // a top bar, 100 down
    };
    for (const Case& c : cases) {
        Element& e = UiBuilder::element(root(), "E");
        e.anchorMin = c.anchorMin;
        e.anchorMax = c.anchorMax;
        e.pivot = c.pivot;
        e.sizeDelta = c.sizeDelta;
        e.setAnchoredPosition(c.position);
        expectRect(e.screenRect(), c.want);
    }
}

TEST_F(UiLayout, ResizedScreenKeepsCornerAnchoredElementsInTheirCorner) {
    Element& pause = UiBuilder::element(root(), "Pause");
    // The one point given to place() serves as anchor and pivot: the right edge lies at 1280 - 60
    // = 1220, hence x = 1120.
    pause.place({1, 1}, {-60, -60}, {100, 100});
    Element& child = UiBuilder::element(pause, "Icon");
    child.place({0, 0}, {10, 10}, {20, 20});
    expectRect(pause.screenRect(), {1120, 60, 100, 100});

    // Twice the reference size: everything scales by 2 and stays in the corner.
    engine.service<qm::Screen>().setSize(2560, 1440);
    frames(1);
    expectRect(pause.screenRect(), {2240, 120, 200, 200});
    // The parent's bottom edge is at 120 + 200 = 320; an offset of 20 and a height of 40 pixels
    // give y = 260.
    expectRect(child.screenRect(), {2260, 260, 40, 40});
    EXPECT_EQ(pause.anchoredPosition(), glm::vec2(-60, -60));
    EXPECT_NEAR(pause.pixelScale(), 2.0f, 1e-5f);
}

TEST_F(UiLayout, TransformWritesMoveTheElementLikeTweensDo) {
    Element& panel = UiBuilder::element(root(), "LevelUpPanel");
    panel.place({0.5f, 0.5f}, {0, -800}, {400, 300});
    Element& shown = UiBuilder::element(root(), "ProgressIn");
    shown.place({0.5f, 1}, {0, -200}, {10, 10});

    // World position of a UI object is its pivot in screen pixels (origin bottom-left).
    glm::vec3 target = shown.transform().position();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(target, glm::vec3(640, 520, 0), 0.01f)));
    panel.transform().setPosition(target);
    // The same point measured from the panel's own anchor, the screen centre: 520 - 360 = 160.
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0, 160));
    frames(1);
    expectRect(panel.screenRect(), {440, 50, 400, 300});

    // A relative local move (a switch knob) shifts the anchored position by the same amount.
    panel.transform().localPosition.x += 35;
    frames(1);
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(35, 160));
    // Scale tweens (press feedback) shrink the rectangle about the pivot.
    panel.transform().localScale = glm::vec3(0.5f);
    // The pivot is now at x = 675, 200 below the top; half the shrunk size comes off each: 675 -
    // 100 and 200 - 75.
    expectRect(panel.screenRect(), {575, 125, 200, 150});
}

TEST_F(UiLayout, RatioFitterAndNativeSize) {
    Element& frame = UiBuilder::element(root(), "Frame");
    frame.place({0.5f, 0.5f}, {0, 0}, {900, 300});
    Image& pic = UiBuilder::image(frame, "Picture");
    auto& fitter = pic.gameObject().addComponent<RatioFitter>();
    fitter.aspectRatio = 1.8f;
    fitter.mode = AspectMode::FitInParent;
    // Height is the limit: 300 x 1.8 = 540 fits into 900, while the full width would need a height
    // of 500.
    EXPECT_NEAR(pic.element().size().x, 540, 0.01f);
    EXPECT_NEAR(pic.element().size().y, 300, 0.01f);

    Image& icon = UiBuilder::image(root(), "Icon", {1, 1, 1, 1}, Sprite::solid("icon", 64, 32, 0xff0000ff));
    icon.setNativeSize();
    EXPECT_EQ(icon.element().size(), glm::vec2(64, 32));
}

TEST_F(UiLayout, DrawListFollowsCanvasOrderAndSiblingOrderWithGroupAlpha) {
    // Created before the HUD but given order 10, so its overlay comes last only if canvases are
    // sorted by order.
    auto& top = UiBuilder::canvas(*engine.activeScene(), "Popup", {1280, 720}, 10);
    Image& overlay = UiBuilder::image(top.element(), "Overlay", {0, 0, 0, 0.5f});
    Element& hud = UiBuilder::element(root(), "HUD");
    hud.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
    Image& a = UiBuilder::image(hud, "A", {1, 0, 0, 1});
    Text& label = UiBuilder::text(hud, "B", "<color=green>$</color>12.00");
    Image& hidden = UiBuilder::image(hud, "Hidden");
    hidden.setEnabled(false);

    std::vector<const void*> order;
    for (const DrawItem& d : ui().drawList())
        order.push_back(d.image ? (const void*)d.image : (const void*)d.text);
    // The HUD element has no graphic and the hidden image is disabled, so neither adds an item.
    EXPECT_EQ(order, (std::vector<const void*>{&a, &label, &overlay}));
    const DrawItem& first = ui().drawList()[0];
    // The image's own alpha of 1 times the group's 0.5.
    EXPECT_FLOAT_EQ(first.color.a, 0.5f);
    auto runs = label.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "$");
    EXPECT_EQ(runs[0].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(label.plainText(), "$12.00");
}
