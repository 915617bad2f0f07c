// The player's UI size: dragged on the settings panel's slider, it grows every canvas but the
// settings' own (so it can always be set back), and the next start keeps it.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/Performance_Setting.h"
#include "game/gameplay/Texts.h"
#include "tests/gameplay/ShopFixture.h"

namespace qm::testing {
namespace {

float widthOf(Engine& e, const char* path) {
    GameObject* o = e.find(path);
    return o ? ui::Element::of(*o).screenRect().width : -1;
}

TEST_F(ShopTest, TheUiScaleSliderGrowsTheHudButNotTheSettingsAndIsKept) {
    auto& p = play();
    const float hud = widthOf(*engine, "HUD/CashPanel");
    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("SettingsBtn"));
    ASSERT_TRUE(p.isShown("SettingPanel"));
    const float settings = widthOf(*engine, "SettingsCanvas/SettingPanel/SettingBox");

    // Dragged to the right end of its track, as a player does.
    auto* slider = engine->find("SettingsCanvas/SettingPanel/SettingBox/UiScaleSlider")->getComponent<ui::Slider>();
    const ui::RectF track = slider->handleRect->parentElement()->screenRect();
    ui::UiSystem& ui = engine->service<ui::UiSystem>();
    ui.pointerDown({track.x + 2, track.center().y});
    ui.pointerMove({track.x + track.width * 2, track.center().y});
    ui.pointerUp({track.x + track.width * 2, track.center().y});
    p.frames(2);
    EXPECT_EQ(Prefs::getInt(PrefKeys::UiScale), 150);
    EXPECT_EQ(Texts::Get(engine->find("SettingsCanvas/SettingPanel/SettingBox/UiScaleText")->getComponent<ui::Text>()),
              "150%");
    EXPECT_NEAR(widthOf(*engine, "HUD/CashPanel"), hud * 1.5f, 0.5f);
    EXPECT_NEAR(widthOf(*engine, "SettingsCanvas/SettingPanel/SettingBox"), settings, 0.5f);

    // The next start reads the choice back.
    player.reset();
    engine.reset();
    ui::Canvas::setUserScale(1);
    play();
    EXPECT_NEAR(widthOf(*engine, "HUD/CashPanel"), hud * 1.5f, 0.5f);
    EXPECT_FLOAT_EQ(Performance_Setting::Instance()->uiScale->value(), 150) << "the slider shows it";
    ui::Canvas::setUserScale(1);  // the scale is the run's: later tests start at 100%
}

}  // namespace
}  // namespace qm::testing
