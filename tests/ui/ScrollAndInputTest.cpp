/*
 * Drives a scroll view and input fields through the UI system's pointer, wheel and keyboard calls,
 * then reads back their state and the events they raised. Typed text reaches a field only once a
 * click has focused it, so the order of the calls matters.
 */
#include "UiFixture.h"

using namespace qm::ui;

using UiScroll = UiFixture;
using UiInput = UiFixture;

TEST_F(UiScroll, DraggingMovesTheListWithinItsBoundsAndTakesTheClickFromARow) {
    ScrollView& list = UiBuilder::scrollView(root(), "Ids");
    list.element().place({0.5f, 0.5f}, {0, 0}, {600, 400});
    Element& content = *list.content;
    // The view is 400 high, which leaves 1000 - 400 = 600 to scroll.
    content.sizeDelta.y = 1000;
    Button& row = UiBuilder::button(content, "Row", "row");
    row.element().place({0.5f, 1}, {0, -10}, {500, 80});
    int rowClicks = 0;
    row.onClick.addListener([&] { ++rowClicks; });
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 1.0f) << "starts at the top";

    // Read once, at the top; it still holds for the second drag because the first is clamped and
    // moves nothing.
    glm::vec2 at = row.element().screenRect().center();
    ui().drag(at, at + glm::vec2(0, 300));  // pull down at the top: clamped
    EXPECT_FLOAT_EQ(list.scrollOffset().y, 0.0f);
    ui().drag(at, at + glm::vec2(0, -200));  // push up by 200 px
    EXPECT_FLOAT_EQ(list.scrollOffset().y, 200.0f);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-4f);
    EXPECT_EQ(rowClicks, 0) << "a drag is no click";

    ui().wheel(list.element().screenRect().center(), -100);  // far down: stops at the bottom
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 0.0f);
    EXPECT_FALSE(click(row)) << "scrolled out of the clipped viewport";
    list.setVerticalNormalizedPosition(1);
    EXPECT_TRUE(click(row));
    EXPECT_EQ(rowClicks, 1);
}

TEST_F(UiInput, ClickFocusesTypingEditsAndPressingElsewhereEndsTheEdit) {
    InputField& name = UiBuilder::inputField(root(), "ShopName", "Enter name");
    name.characterLimit = 6;
    std::vector<std::string> changes, ends;
    name.onValueChanged.addListener([&](std::string s) { changes.push_back(s); });
    name.onEndEdit.addListener([&](std::string s) { ends.push_back(s); });
    EXPECT_FALSE(ui().textInput("x")) << "not focused yet";
    EXPECT_TRUE(name.placeholder->enabled());

    EXPECT_TRUE(click(name));
    EXPECT_TRUE(name.isFocused());
    EXPECT_TRUE(ui().wantsKeyboard());
    ui().textInput("Caf\xC3\xA9");
    // The limit counts characters, not bytes: the two-byte UTF-8 sequence above is one, so "s" and
    // a single "!" still fit.
    ui().textInput("s\n!!");  // control characters are dropped; the limit cuts at 6
    EXPECT_EQ(name.text(), "Caf\xC3\xA9s!");
    ui().keyDown(UiKey::Backspace);
    ui().keyDown(UiKey::Backspace);
    EXPECT_EQ(name.text(), "Caf\xC3\xA9") << "backspace removes a whole character";
    EXPECT_EQ(name.textComponent->text, name.text());
    EXPECT_FALSE(name.placeholder->enabled());

    ui().tap({5, 5});  // nothing there: the edit ends anyway
    EXPECT_FALSE(name.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Caf\xC3\xA9"}));
    // Two text inputs and two backspaces: one notification per call, however many characters it
    // brings.
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(UiInput, NumericFieldRefusesOtherCharacters) {
    InputField& amount = UiBuilder::inputField(root(), "Amount");
    amount.contentType = InputContent::DecimalNumber;
    click(amount);
    // Characters are refused one by one, not the input as a whole: the letter and the second point
    // drop out, the rest stays.
    ui().textInput("12a.5.0");
    EXPECT_EQ(amount.text(), "12.50");
    ui().keyDown(UiKey::Enter);
    EXPECT_FALSE(amount.isFocused());
}
