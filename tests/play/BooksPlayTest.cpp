// The ledger and the card album opened with real mouse clicks in the window: BOOKS shows the
// books as a chart and a table, a tab changes the figure, X closes; ALBUM shows the collection.
// Skipped when no GL context can be made. QM_PLAY_SHOTS=DIR saves ledger_sales.png,
// ledger_profit.png and album.png at 1280x720; QM_PLAY_LEDGER=FILE plays a ledger file of the
// tester's (e.g. from a long autoplay run) instead of the made-up eight hours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/ui/Element.h"
#include "game/data/DefaultData.h"
#include "game/ledger/LedgerPanel.h"
#include "game/ledger/ShopLedger.h"
#include "tests/play/RealMouse.h"
#include "tests/play/WindowedShop.h"

namespace {

using namespace qm;

// Eight hours of a shop that grows: more sales each hour, a big order now and then.
std::string eightHours() {
    Ledger books;
    for (int tenMinutes = 0; tenMinutes < 8 * 6; ++tenMinutes) {
        const int hour = tenMinutes / 6;
        for (int c = 0; c < 10 + 3 * hour; ++c) books.sale(3.5 + 0.25 * (c % 4), ProductType(4 + c % 3), 1 + c % 3);
        books.purchase(tenMinutes % 4 == 0 ? 120 : 35);
        books.level(1 + hour * 3, 4, 5);
        books.advance(Ledger::kTenMinutes);
    }
    return books.toJson();
}

TEST(WindowedBooks, TheLedgerAndTheAlbumOpenWithMouseClicks) {
    WindowedShop shop;
    GameData g = DefaultData::shared().Get_Default_Data();
    g.revealCardSave->push_back({ProductType::Skypaw, 2});
    g.revealCardSave->push_back({ProductType::Hydroshell, 1});
    g.revealCardSave->push_back({ProductType::Emberwing, 4});
    ASSERT_TRUE(WindowedShop::returningPlayer(g));
    std::string ledger = eightHours();
    if (const char* file = std::getenv("QM_PLAY_LEDGER")) {
        ASSERT_TRUE(readWholeFile(file, ledger));
    }
    ASSERT_EQ(writeFileAtomically(ShopLedger::path(), ledger), "");
    Engine& engine = shop.engine();

    Window* window = nullptr;
    auto clickOn = [&](const std::string& name) {
        GameObject* o = engine.find(name);
        if (o && window) pushClick(*window, ui::Element::of(*o).screenRect().center());
    };
    auto shown = [&](const std::string& name) {
        GameObject* o = engine.find(name);
        return o && o->activeInHierarchy();
    };
    double stepStart = -1;
    auto after = [&](double s) { return engine.time().time - stepStart >= s; };
    struct Step {
        std::string what;
        std::string click;          // clicked once as the step starts ("" for none)
        std::function<bool()> done;
        std::string shot;
    };
    const std::vector<Step> steps = {
        {"the shop starts", "", [&] { return after(1.5) && shown("HUD/Controls/LedgerBtn"); }, ""},
        {"BOOKS opens the ledger on the sales by hour", "HUD/Controls/LedgerBtn",
         [&] { return shown("LedgerPanel") && LedgerPanel::Instance()->shown().values.size() >= 8 && after(0.3); },
         "ledger_sales.png"},
        {"the ledger stays open while the shop goes on", "", [&] { return after(3.0); }, ""},
        {"PROFIT draws the profit as a line", "HUD/LedgerPanel/LedgerPanelBox/ProfitTab",
         [&] { return LedgerPanel::Instance()->shown().line && shown("HUD/LedgerPanel/LedgerPanelBox/Chart/Point_0") &&
                      after(0.3); },
         "ledger_profit.png"},
        {"X closes the ledger", "HUD/LedgerPanel/LedgerPanelBox/LedgerCloseBtn",
         [&] { return !shown("LedgerPanel") && after(0.2); }, ""},
        {"ALBUM opens the collection", "HUD/Controls/AlbumBtn",
         [&] { return shown("AlbumPanel") && shown("HUD/AlbumPanel/AlbumPanelBox/AlbumGrid/Album_Skypaw") && after(0.5); },
         "album.png"},
        {"the last picture is saved", "", [&] { return after(0.1); }, ""},
    };
    size_t next = 0;
    bool clicked = false;
    std::string failure;
    WindowedHooks hooks;
    hooks.beforeFrame = [&](Window& w) {
        window = &w;
        if (next >= steps.size()) return false;
        const Step& step = steps[next];
        if (stepStart < 0) stepStart = engine.time().time;
        if (!clicked && !step.click.empty()) clickOn(step.click), clicked = true;
        if (step.done()) {
            if (!step.shot.empty()) shop.shot = step.shot;
            ++next, stepStart = -1, clicked = false;
        } else if (engine.time().time - stepStart > 5) {
            failure = step.what;
            return false;
        }
        return next < steps.size();
    };
    // The frame times with the ledger open, for the frame budget (printed, not judged: a test on
    // a busy machine cannot time frames).
    std::vector<double> closedFrames, openFrames;
    hooks.afterFrame = [&](double ms) {
        if (next == 0 && stepStart >= 0 && after(0.5)) closedFrames.push_back(ms);
        if (next == 2) openFrames.push_back(ms);
    };
    const int code = shop.run(1280, 720, hooks, true);
    for (auto [what, frames] : {std::pair{"closed", &closedFrames}, std::pair{"open", &openFrames}}) {
        if (frames->empty()) continue;
        std::sort(frames->begin(), frames->end());
        std::printf("ledger %s: %zu frames, median %.1f ms, p95 %.1f ms\n", what, frames->size(),
                    (*frames)[frames->size() / 2], (*frames)[frames->size() * 95 / 100]);
    }
    if (shop.noWindow()) GTEST_SKIP() << "no offscreen GL window here: " << shop.windowError;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(failure, "") << "this step did not finish: " << failure;
}

}  // namespace
