// The ledger and the album in the shop, through the HUD as a player opens them: what they show
// is what the books and the save hold.
#include <gtest/gtest.h>

#include "engine/input/InputNames.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "game/cards/CardAlbum.h"
#include "game/gameplay/Texts.h"
#include "game/ledger/LedgerPanel.h"
#include "game/ledger/ShopLedger.h"
#include "tests/gameplay/ShopFixture.h"

namespace qm::testing {
namespace {

// Returns a marker naming the path when the object or its Text is absent, so a wrong path fails
// the comparison with a readable message instead of a null access.
std::string textOf(Engine& e, const std::string& path) {
    GameObject* o = e.find(path);
    ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
    return t ? t->text : "<missing " + path + ">";
}

TEST_F(ShopTest, TheLedgerChartsAndTabulatesTheBooksAndClosesWithEsc) {
    auto& p = play();
    ShopLedger& ledger = ShopLedger::of(*engine);
    // Sales come to 12.5 + 4 = 16.5 and purchases to 20, so the profit tab must show 16.5 - 20 =
    // -3.5. Posting them before the panel opens puts them in its first view.
    ledger.sale(12.5, ProductType::CARD_PACK_1, 3, nullptr);
    ledger.purchase(20);
    ledger.sale(4, ProductType::CARD_PACK_2, 1, nullptr);

    ASSERT_TRUE(p.press("LedgerBtn"));
    ASSERT_TRUE(p.isShown("LedgerPanel"));
    LedgerPanel& panel = *LedgerPanel::Instance();
    EXPECT_EQ(panel.shown().values, std::vector<double>{16.5}) << "one hour of play, its sales";
    EXPECT_FALSE(panel.shown().line);
    EXPECT_TRUE(engine->find("HUD/LedgerPanel/LedgerPanelBox/Chart/Bar_0"));
    EXPECT_EQ(textOf(*engine, "HUD/LedgerPanel/LedgerPanelBox/Table/Row_0_Value"), "$16.50");
    // Three units of the first pack were sold against one of the second.
    EXPECT_NE(textOf(*engine, "HUD/LedgerPanel/LedgerPanelBox/LedgerBestSellers").find("x3"), std::string::npos);

    ASSERT_TRUE(p.press("ProfitTab"));
    EXPECT_TRUE(panel.shown().line);
    EXPECT_EQ(textOf(*engine, "HUD/LedgerPanel/LedgerPanelBox/Table/Row_0_Value"), "-$3.50")
        << "a loss carries its sign, not only its colour";
    EXPECT_TRUE(engine->find("HUD/LedgerPanel/LedgerPanelBox/Chart/Point_0"));
    EXPECT_FALSE(engine->find("HUD/LedgerPanel/LedgerPanelBox/Chart/Bar_0")) << "the bars made way";

    ASSERT_TRUE(p.press("ByDayBtn"));
    EXPECT_EQ(panel.range(), LedgerRange::Days);
    EXPECT_EQ(panel.shown().labels, std::vector<std::string>{"Day 1"});

    // The same key pauses the game and closes a panel. The panel has to use up the press, or the
    // pause screen would open in the same stroke.
    p.script().press(input::kPause);
    p.frames(2);
    EXPECT_FALSE(p.isShown("LedgerPanel"));
    EXPECT_FALSE(p.isShown("PausedPanel")) << "Esc closed the ledger and did not pause as well";
    p.script().press(input::kLedger);
    p.frames(2);
    EXPECT_TRUE(p.isShown("LedgerPanel")) << "its key opens it again";
}

// The books, the album and the store cover the view: while one is open the shop behind it is
// drawn at half the buffer a side (their fill would else be drawn over a full scene), then whole
// again.
TEST_F(ShopTest, ThePanelsThatCoverTheViewDrawTheShopBehindAtHalfSize) {
    auto& p = play();
    // Builds a new frame on each call, so the size reflects the panels open at that moment.
    auto buffer = [&] {
        RenderFrame f;
        engine->service<RenderSystem>().buildFrame(f);
        return f.bufferSize;
    };
    // Measured before a panel opens, so the test depends on no particular window size. Halving is
    // integer division per side: 1281 would give 640.
    const glm::ivec2 whole = buffer();
    ASSERT_TRUE(p.press("LedgerBtn"));
    EXPECT_EQ(buffer(), whole / 2) << "the books open";
    p.script().press(input::kPause);
    p.frames(2);
    // Asserting that the panel is gone first keeps a missed key press from looking like a wrong
    // buffer size.
    ASSERT_FALSE(p.isShown("LedgerPanel"));
    EXPECT_EQ(buffer(), whole) << "the books closed";
    p.script().press(input::kAlbum);
    p.frames(2);
    ASSERT_TRUE(p.isShown("AlbumPanel"));
    EXPECT_EQ(buffer(), whole / 2) << "the album open";
    p.script().press(input::kPause);
    p.frames(2);
    ASSERT_FALSE(p.isShown("AlbumPanel"));
    EXPECT_EQ(buffer(), whole);
    ASSERT_TRUE(p.press("StoreBtn"));
    ASSERT_TRUE(p.isShown("Store_Panel"));
    EXPECT_EQ(buffer(), whole / 2) << "the store open";
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    EXPECT_EQ(buffer(), whole);
}

TEST_F(ShopTest, TheAlbumShowsTheCollectionAndItsValueAndSortsIt) {
    // The save is filled before play() so that the game starts with these cards: two kinds, seven
    // cards in all.
    save.live->revealCardSave->push_back({ProductType::Aquafang, 2});
    save.live->revealCardSave->push_back({ProductType::Embermole, 5});
    auto& p = play();
    ASSERT_TRUE(p.press("AlbumBtn"));
    ASSERT_TRUE(p.isShown("AlbumPanel"));
    CardAlbum& album = *CardAlbum::Instance();
    const auto& cards = album.shown();
    ASSERT_EQ(cards.size(), 10u) << "every creature of the catalogue";
    float value = 0;
    int collected = 0;
    for (const CardAlbum::Entry& e : cards) {
        // Cards with a count of 0 add nothing, so the sum must match the total the album prints.
        value += e.value * float(e.count);
        // Adds 0 or 1 per entry, so this counts kinds and not copies: five Embermole cards still
        // add one, which gives the 2 in "2 / 10".
        collected += e.count > 0;
        // Collected cards show their face and count; the rest a silhouette without a name.
        const std::string name = textOf(*engine, std::string("HUD/AlbumPanel/AlbumPanelBox/AlbumGrid/Album_") +
                                                     productTypeName(e.card) + "/Name");
        EXPECT_EQ(name == "?", e.count == 0) << productTypeName(e.card);
    }
    EXPECT_EQ(collected, 2);
    EXPECT_EQ(textOf(*engine, "HUD/AlbumPanel/AlbumPanelBox/AlbumTotal"), "Collection value " + Texts::Money(value) +
                                                                              "   2 / 10");

    ASSERT_TRUE(p.press("SortByCountBtn"));
    // Five copies come before two.
    EXPECT_EQ(album.shown()[0].card, ProductType::Embermole);
    EXPECT_EQ(album.shown()[1].card, ProductType::Aquafang);
    ASSERT_TRUE(p.press("SortByValueBtn"));
    const auto& byValue = album.shown();
    // The order is by the worth of the whole pile, value times count, not by the price of a single
    // card. The test leaves open which of the two leads.
    EXPECT_GE(byValue[0].value * byValue[0].count, byValue[1].value * byValue[1].count);
    // With two kinds collected, index 2 is the first card without a copy.
    EXPECT_EQ(byValue[2].count, 0) << "collected cards first";

    ASSERT_TRUE(p.press("AlbumCloseBtn"));
    EXPECT_FALSE(p.isShown("AlbumPanel"));
}

}  // namespace
}  // namespace qm::testing
