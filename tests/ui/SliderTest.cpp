#include "UiFixture.h"

using namespace qm::ui;

using UiSlider = UiFixture;

TEST_F(UiSlider, SettingOutOfRangeClampsAndNotifiesOnce) {
    Slider& s = UiBuilder::slider(root(), "Price", 0.1f, 16.5f, 11.0f);
    std::vector<float> seen;
    s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
    s.setValue(40.0f);
    EXPECT_FLOAT_EQ(s.value(), 16.5f);
    s.setValue(99.0f);  // already at the maximum: no change, no call
    s.setValue(-3.0f);
    EXPECT_EQ(seen, (std::vector<float>{16.5f, 0.1f}));
    s.setValueWithoutNotify(5.0f);
    EXPECT_FLOAT_EQ(s.value(), 5.0f);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiSlider, NewRangeReclampsTheValueAndWholeNumbersRound) {
    Slider& s = UiBuilder::slider(root(), "Progress", 0, 1, 0);
    std::vector<float> seen;
    s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
    s.setValue(4);     // against the old maximum of 1
    s.setMaxValue(5);  // the value stays 1: a range change never raises it
    EXPECT_FLOAT_EQ(s.value(), 1);
    s.setValue(4);
    s.setMaxValue(2);
    s.setWholeNumbers(true);
    s.setValue(1.4f);
    EXPECT_EQ(seen, (std::vector<float>{1, 4, 2, 1}));
}

TEST_F(UiSlider, PressingAndDraggingAlongTheTrackSetsTheValue) {
    Slider& s = UiBuilder::slider(root(), "Sensitivity", 0, 10, 0);
    s.element().place({0.5f, 0.5f}, {0, 0}, {420, 40});
    RectF area = s.handleRect->parentElement()->screenRect();
    float y = area.center().y;
    ui().pointerDown({area.x + area.width * 0.25f, y});
    EXPECT_NEAR(s.value(), 2.5f, 0.01f);
    ui().pointerMove({area.x + area.width * 0.9f, y});
    ui().pointerMove({area.x + area.width * 2.0f, y});  // past the end
    ui().pointerUp({area.x + area.width * 2.0f, y});
    EXPECT_FLOAT_EQ(s.value(), 10.0f);
    ui().layout();
    EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 1.0f);
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 1.0f);
    // The handle now sits at the right end of its slide area.
    EXPECT_NEAR(s.handleRect->screenRect().center().x, area.x + area.width, 0.5f);
}
