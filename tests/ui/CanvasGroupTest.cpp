// Canvas groups gate whole panels: a group that is not interactable disables every control below
// it (however deep) while still catching the pointer if it blocks raycasts; a group that does not
// block lets the pointer through to what lies behind.
#include "UiFixture.h"

using namespace qm::ui;

using UiCanvasGroup = UiFixture;

TEST_F(UiCanvasGroup, ParentGroupGatesNestedButtonsAndDecidesWhatIsBehindIt) {
    const struct {
        bool interactable, blocksRaycasts;
        bool buttonClicks, behindClicks;
    } cases[] = {{true, true, true, false},
                 {false, true, false, false},  // greyed out, and the panel still swallows the tap
                 {true, false, false, true},
                 {false, false, false, true}};
    Button& behind = UiBuilder::button(root(), "World", "World");
    behind.element().place({0.5f, 0.5f}, {0, 0}, {400, 200});
    Element& panel = UiBuilder::element(root(), "Panel");
    panel.place({0.5f, 0.5f}, {0, 0}, {600, 400});
    auto& group = panel.gameObject().addComponent<CanvasGroup>();
    Element& row = UiBuilder::element(panel, "Row");  // the button sits two levels below the group
    row.stretch();
    Button& buy = UiBuilder::button(row, "Buy", "Buy");
    buy.element().place({0.5f, 0.5f}, {0, 0}, {200, 80});
    int buyClicks = 0, behindClicks = 0;
    buy.onClick.addListener([&] { ++buyClicks; });
    behind.onClick.addListener([&] { ++behindClicks; });

    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "interactable " << c.interactable << ", blocksRaycasts " << c.blocksRaycasts);
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocksRaycasts;
        buyClicks = behindClicks = 0;
        click(buy);
        EXPECT_EQ(buyClicks, int(c.buttonClicks));
        EXPECT_EQ(behindClicks, int(c.behindClicks));
        EXPECT_EQ(buy.isInteractable(), c.interactable);
        ui().layout();
        EXPECT_EQ(buy.targetGraphic->tint, c.interactable ? buy.colors.normal : buy.colors.disabled)
            << "the player sees the disabled tint";
    }

    group.setEnabled(false);  // a switched-off group gates nothing
    group.interactable = false;
    buyClicks = 0;
    EXPECT_TRUE(click(buy));
    EXPECT_EQ(buyClicks, 1);
}
