// The ads test panel pressed as a developer would (opened with --ads-test), the checklist as data,
// the safe area, and the native-ad watchdog that keeps late views off after a native area closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/device/Screen.h"
#include "engine/device/UrlOpener.h"
#include "engine/ui/Element.h"
#include "game/ads/CrossPromoController.h"
#include "game/ads/IH_AdsManager.h"
#include "game/ads/NativeAdsController.h"
#include "game/ads/TWAdsSafeArea.h"
#include "game/ads/TWAdsTest.h"
#include "game/ads/ToDoList.h"
#include "tests/ads/AdsFixture.h"

namespace qm::testing {
namespace {

using Slot = IH_AdsManager::Slot;

class AdsTestPanelTest : public AdsShopTest {
protected:
    void SetUp() override {
        AdsShopTest::SetUp();
        TWAdsTest::OpenAtStart = true;
    }
    void TearDown() override {
        TWAdsTest::OpenAtStart = false;
        TWAdsSafeArea::Sim = TWAdsSafeArea::SimDevice::None;
        AdsShopTest::TearDown();
    }
    std::vector<std::string> opened() { return engine->service<UrlOpener>().opened(); }
};

TEST_F(AdsTestPanelTest, OpensAtStartAndItsButtonsReachTheFacade) {
    play();
    ASSERT_TRUE(player->isShown("AdsTestPanel"));
    EXPECT_EQ(text("JsonStatusText"), "<color=red>Json Link is Empty !</color>")
        << "no configuration to wait for";

    // The banner type cycles None -> Top -> Smart -> Top, and the button says so.
    adds().Banner = Adds::BannerType::None;
    std::vector<std::string> labels;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(player->press("Banner Type"));
        labels.push_back(text("Banner TypeText"));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Banner Type :  <color=green>TopBanner </color>",
                                                "Banner Type :  <color=green>SmartBanner </color>",
                                                "Banner Type :  <color=green>TopBanner </color>"}));
    EXPECT_EQ(adds().Banner, Adds::BannerType::TopBanner);

    // Rate us and more games open the shop's own store page.
    ASSERT_TRUE(player->press("ReteUs"));
    ASSERT_TRUE(player->press("MoreGames"));
    const std::string page = "https://play.google.com/store/apps/details?id=com.quillmart.cardshop";
    EXPECT_EQ(opened(), (std::vector<std::string>{page, page}));

    // The native-ad area on its button: open, then closed (the watchdog armed).
    ASSERT_TRUE(player->press("NativeAdsController"));
    EXPECT_EQ(text("NativeAdsControllerText"), "Native Ads Controller :<color=\"green\"> Enabled </color>");
    EXPECT_TRUE(AddsCalling::Instance()->CanShowNativeAd);
    ASSERT_TRUE(player->press("NativeAdsController"));
    EXPECT_EQ(text("NativeAdsControllerText"), "Native Ads Controller :<color=\"red\"> Disabled </color>");
    EXPECT_FALSE(AddsCalling::Instance()->CanShowNativeAd);
    EXPECT_TRUE(NativeAdsManager::Instance()->CheckNative);

    // The interstitial request through the facade: no SDK fill, no promotions, so nothing shows
    // but the request is made (app-open ads are held back from then on).
    AddsCalling::Instance()->CanShowAppOpen = true;
    ASSERT_TRUE(player->press("ShowInterstitial"));
    EXPECT_EQ(Prefs::getInt("Show_Ads"), 1);

    // The ad settings list: string fields only, each at its place among all the static fields.
    ASSERT_TRUE(player->press("Show_AddIds"));
    ASSERT_TRUE(player->isShown("AddIdsPanel"));
    EXPECT_EQ(text("IdRow_Package"), "- <color=#20FF00>Package </color> = com.quillmart.cardshop");
    GameObject* row = engine->find("IdRow_Package");
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(ui::Element::of(*row).anchoredPosition().y, -400);
    EXPECT_EQ(engine->find("IdRow_Bundle"), nullptr);
    ASSERT_TRUE(player->press("AddIdsCloseBtn"));
    EXPECT_FALSE(player->isShown("AddIdsPanel"));

    // The checklist from its data file, shown in the panel.
    EXPECT_NE(text("TodoRow_0").find("Ad unit ids"), std::string::npos);
    EXPECT_NE(text("TodoRow_0").find("[x]"), std::string::npos);

    ASSERT_TRUE(player->press("AdsTestCloseBtn"));
    EXPECT_FALSE(player->isShown("AdsTestPanel"));
}

TEST_F(AdsTestPanelTest, TheSettingsPanelOpensItInDevelopmentBuilds) {
    TWAdsTest::OpenAtStart = false;
    play();
    EXPECT_FALSE(player->isShown("AdsTestPanel"));
    ASSERT_TRUE(player->press("PauseBtn"));
    ASSERT_TRUE(player->press("SettingsBtn"));
    ASSERT_TRUE(player->press("AdsTestBtn"));
    EXPECT_TRUE(player->isShown("AdsTestPanel"));
    ASSERT_TRUE(player->press("ShowRewarded"));  // above the settings: its buttons take the clicks
    EXPECT_TRUE(player->isShown("AdsTestPanel"));
}

TEST_F(AdsTestPanelTest, WaitsForTheConfigurationAndShowsWhetherTheIdsMatched) {
    AdServer server(allUnits());
    server.setConfig({200, R"({"Android":[{"AppLovinInterstitialId":")" + kNewInter + R"("}]})"});
    playWithAds(server);
    ASSERT_TRUE(playUntil([] { return AdsProvider::Is_JsonLoaded; }));
    player->frames(2);
    EXPECT_EQ(text("JsonStatusText"), "<color=green>Json is Loaded !</color>");
    GameObject* light = engine->find("IdsMatchStatusText");
    ASSERT_NE(light, nullptr);
    EXPECT_GT(light->getComponent<ui::Image>()->color.r, 0.5f)
        << "red: the document's ids are not the built-in ones";
}

TEST(AdsChecklist, SortsUncheckedFirstKeepingOrderAndAnEmptyListIsAllDone) {
    using S = ToDoList::TextObject::State;
    ToDoList list;
    EXPECT_TRUE(list.AllDone());
    for (auto [s, st] : {std::pair{"a", S::Done}, {"b", S::UnChecked}, {"c", S::Done}, {"d", S::UnChecked}})
        list.textList.push_back({s, st});
    list.SortText();
    std::string order;
    for (auto& t : list.textList) order += t.s;
    EXPECT_EQ(order, "bdac");
    list.FillAll();
    EXPECT_TRUE(list.AllDone());
    list.MoveUp(0), list.MoveDown(3), list.DeleteText(7);  // ends stay, an unknown id changes nothing
    EXPECT_EQ(list.textList.size(), 4u);

    // A file that is not there (or holds no items) gives one new item, as a fresh asset has.
    ToDoList missing = ToDoList::Load("/nonexistent/ToDoList.json");
    ASSERT_EQ(missing.textList.size(), 1u);
    EXPECT_EQ(missing.textList[0].s, "empty content item");
    EXPECT_EQ(missing.title, "Tallwick Ads To Do List");
}

TEST_F(AdsTestPanelTest, SafeAreaFitsThePanelInPortraitAndLeavesItAloneInLandscape) {
    TWAdsSafeArea::Sim = TWAdsSafeArea::SimDevice::iPhoneX;
    play();
    ui::Element& panel = ui::Element::of(*engine->find("AdsTestSafeArea"));
    EXPECT_EQ(panel.anchorMin, glm::vec2(0, 0)) << "landscape: untouched";
    EXPECT_EQ(panel.anchorMax, glm::vec2(1, 1));

    // The same panel opened on a portrait screen.
    ASSERT_TRUE(player->press("AdsTestCloseBtn"));
    engine->service<Screen>().setSize(720, 1280);
    engine->find("AdsTestCanvas")->transform().find("AdsTestPanel")->gameObject().setActive(true);
    player->frames(2);
    EXPECT_NEAR(panel.anchorMin.y, 0.04187192f, 1e-5f);
    EXPECT_NEAR(panel.anchorMax.y, 0.04187192f + 0.9039409f, 1e-5f);
    EXPECT_NEAR(panel.anchorMax.x, 1.0f, 1e-6f);
}

// For 5 s after a native area closes, a native view that opens is hidden at once; later it stays.
TEST_F(AdsTestPanelTest, NativeViewOpeningSoonAfterItsAreaClosedIsHidden) {
    play();
    InHouseView& native = *IH_AdsManager::Instance()->view(Slot::Native);
    ASSERT_TRUE(player->press("NativeAdsController"));
    ASSERT_TRUE(player->press("NativeAdsController"));  // closed: the watchdog runs
    player->wait(4);
    native.PromoWindow->setActive(true);  // a late native view
    player->frames(2);
    EXPECT_FALSE(native.windowActive());
    player->wait(2);  // 6 s after the close
    native.PromoWindow->setActive(true);
    player->frames(2);
    EXPECT_TRUE(native.windowActive());
}

}  // namespace
}  // namespace qm::testing
