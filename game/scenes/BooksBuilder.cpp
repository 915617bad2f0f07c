/*
 * Builds the ledger and the card album and connects them to HUD buttons and shortcuts. The two
 * components live on the managers object while their widgets hang under the canvas, so hiding a
 * panel does not switch off the component that has to show it again. Build makes both panels
 * first, then the buttons that toggle them, and last the shortcut entries, which need the close
 * buttons and the HUD buttons to exist.
 */
#include "game/scenes/BooksBuilder.h"

#include "engine/input/InputNames.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Element.h"
#include "engine/ui/GridLayout.h"
#include "game/cards/CardAlbum.h"
#include "game/gameplay/HudShortcuts.h"
#include "game/ledger/LedgerPanel.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudStyle.h"

namespace qm {
namespace {

const glm::vec4 kBooksShade = HudStyle::kShade;
const glm::vec4 kBooksBox = HudStyle::kPanel;
const glm::vec4 kBooksTab = HudStyle::kSecondary;
const glm::vec4 kBooksClose = HudStyle::kClose;

// A full-screen shade that takes every click beside its box, hidden until opened.
GameObject& panelBox(GameObject& canvas, const char* name, glm::vec2 size, Ref<GameObject>& shadeOut) {
    // The caller gets two objects: the shade through shadeOut, which is the one to show and hide,
    // and the box as the return value, which is the parent for the content. Hiding is left to the
    // caller, as its last step.
    GameObject& shade = HudBuilder::FullScreen(canvas, name, kBooksShade).gameObject();
    shadeOut = &shade;
    // The "Box" suffix is part of the paths that Build looks up, such as
    // HUD/LedgerPanel/LedgerPanelBox/LedgerCloseBtn. Renaming a panel or its box means changing
    // those strings too.
    return HudBuilder::Box(shade, std::string(name) + "Box", kCentre, {0, 0}, size, kBooksBox).gameObject();
}

// Works for both books through their common base HudPanel, with Close for an X and Toggle for a
// HUD button. The Ref makes a click harmless once the panel component is gone.
void bindClick(ui::Button& b, HudPanel& target, void (HudPanel::*fn)()) {
    Ref<HudPanel> panel = &target;
    b.onClick.bindPersistent([panel, fn] {
        if (HudPanel* p = panel.get()) (p->*fn)();
    });
}

// Fills the component's fields as the widgets are made and leaves the panel hidden. The texts
// without a fixed wording are created empty, for the component to fill.
LedgerPanel& buildLedger(GameObject& canvas, GameObject& managers) {
    auto& ledger = managers.addComponent<LedgerPanel>();
    Ref<LedgerPanel> ref = &ledger;
    GameObject& box = panelBox(canvas, "LedgerPanel", {1760, 980}, ledger.panel);
    ledger.titleText = &HudBuilder::Label(box, "LedgerTitle", kTop, {0, -30}, {1200, 70}, "", 52);
    HudStyle::Title(*ledger.titleText.get());
    bindClick(HudBuilder::Button(box, "LedgerCloseBtn", kTopRight, {-20, -20}, {100, 80}, "X", kBooksClose), ledger,
              &HudPanel::Close);
    // One row per tab; adding a metric takes a row here and enough room in the strip (see x
    // below).
    struct Tab {
        const char* name;
        const char* term;
        LedgerMetric metric;
    };
    const Tab tabs[] = {{"SalesTab", "SALES", LedgerMetric::Sales},
                        {"PurchasesTab", "PURCHASES", LedgerMetric::Purchases},
                        {"ProfitTab", "PROFIT", LedgerMetric::Profit},
                        {"CustomersTab", "CUSTOMERS", LedgerMetric::Customers},
                        {"TurnedAwayTab", "TURNED AWAY", LedgerMetric::TurnedAway},
                        {"BasketTab", "AVERAGE BASKET", LedgerMetric::AverageBasket},
                        {"LevelTab", "STORE LEVEL", LedgerMetric::StoreLevel}};
    // Tabs are 226 wide and 240 apart. The seventh starts at 40 + 6 * 240 = 1480 and ends at 1706,
    // inside the 1760 wide box; an eighth would not fit.
    float x = 40;
    for (const Tab& t : tabs) {
        ui::Button& b = HudBuilder::Button(box, t.name, kTopLeft, {x, -120}, {226, 70}, t.term, kBooksTab);
        HudBuilder::LabelOf(b)->fontSize = 24;
        // Copied by value because the handler outlives the local table.
        const LedgerMetric m = t.metric;
        b.onClick.bindPersistent([ref, m] {
            if (LedgerPanel* p = ref.get()) p->Show(m);
        });
        ledger.metricButtons.push_back({&b, m});
        x += 240;
    }
    // Makes one range button. The argument's type picks the overload of Show: a LedgerRange here,
    // a LedgerMetric for the tabs. The outer lambda may capture by reference since it is used
    // within this function; the click handler stores copies.
    auto range = [&](const char* name, const char* term, float y, LedgerRange r) {
        ui::Button& b = HudBuilder::Button(box, name, kTopRight, {-40, y}, {300, 70}, term, kBooksTab);
        b.onClick.bindPersistent([ref, r] {
            if (LedgerPanel* p = ref.get()) p->Show(r);
        });
        return &b;
    };
    ledger.hoursButton = range("ByHourBtn", "BY HOUR", -220, LedgerRange::Hours);
    ledger.daysButton = range("ByDayBtn", "BY DAY", -305, LedgerRange::Days);
    GameObject& chart = HudBuilder::Node(box, "Chart", kTopLeft, {0, 0}, {LedgerPanel::kChartWidth,
                                                                          LedgerPanel::kChartHeight});
    ui::Element::of(chart).place(kTopLeft, kTopLeft, {220, -240}, {LedgerPanel::kChartWidth, LedgerPanel::kChartHeight});
    ledger.chartArea = &chart;
    GameObject& table = HudBuilder::Node(box, "Table", kTopRight, {0, 0}, {440, 480});
    ui::Element::of(table).place(kTopRight, kTopRight, {-40, -400}, {300, 480});
    ledger.tableArea = &table;
    ledger.totalsText = &HudBuilder::Label(box, "LedgerTotals", kBottom, {0, 110}, {1680, 50}, "", 30);
    ledger.bestText = &HudBuilder::Label(box, "LedgerBestSellers", kBottom, {0, 50}, {1680, 50}, "", 30);
    // Closed by hiding the shade, which takes the box and its contents along.
    ledger.panel->setActive(false);
    return ledger;
}

// Same scheme as buildLedger: component on managers, widgets under the canvas, panel hidden at the
// end. The title is a fixed term, while the total starts empty.
CardAlbum& buildAlbum(GameObject& canvas, GameObject& managers) {
    auto& album = managers.addComponent<CardAlbum>();
    Ref<CardAlbum> ref = &album;
    GameObject& box = panelBox(canvas, "AlbumPanel", {1760, 1000}, album.panel);
    HudStyle::Title(HudBuilder::TermLabel(box, "AlbumTitle", kTop, {0, -30}, {900, 70}, "CARD ALBUM", 52));
    bindClick(HudBuilder::Button(box, "AlbumCloseBtn", kTopRight, {-20, -20}, {100, 80}, "X", kBooksClose), album,
              &HudPanel::Close);
    album.totalText = &HudBuilder::Label(box, "AlbumTotal", kTopLeft, {40, -30}, {600, 60}, "", 32);
    ui::Text& total = *album.totalText;
    total.alignment = ui::TextAlign::MiddleLeft;
    // Returns the button so that the component can keep one handle per sort order, next to the
    // click that calls Sort with that order.
    auto sortBy = [&](const char* name, const char* term, float x, CardAlbum::Order o) {
        ui::Button& b = HudBuilder::Button(box, name, kTopLeft, {x, -110}, {300, 70}, term, kBooksTab);
        b.onClick.bindPersistent([ref, o] {
            if (CardAlbum* a = ref.get()) a->Sort(o);
        });
        return &b;
    };
    album.byValueButton = sortBy("SortByValueBtn", "BY VALUE", 40, CardAlbum::Order::Value);
    album.byCountButton = sortBy("SortByCountBtn", "BY COUNT", 360, CardAlbum::Order::Count);
    GameObject& grid = HudBuilder::Node(box, "AlbumGrid", kTop, {0, -200}, {1700, 800});
    ui::Element::of(grid).place(kTop, kTop, {0, -200}, {1700, 800});
    // The grid starts without cells; the layout component holds the rule by which children added
    // later are arranged, five to a row.
    auto& layout = grid.addComponent<ui::GridLayout>();
    layout.columns = 5;
    layout.cellSize = CardAlbum::kCellSize;
    layout.spacing = {50, 20};
    layout.padding = {40, 0};
    album.grid = &grid;
    album.panel->setActive(false);
    return album;
}

}  // namespace

void BooksBuilder::Build(Scene& s, GameObject& canvas, GameObject& managers) {
    LedgerPanel& ledger = buildLedger(canvas, managers);
    CardAlbum& album = buildAlbum(canvas, managers);
    GameObject* controls = s.find("HUD/Controls");
    // Without the controls node the panels still exist, but they get neither HUD buttons nor
    // shortcut entries.
    if (!controls) return;
    ui::Button& books = HudBuilder::Button(*controls, "LedgerBtn", kTopRight, {-20, -130}, {120, 80}, "BOOKS");
    ui::Button& cards = HudBuilder::Button(*controls, "AlbumBtn", kTopRight, {-160, -130}, {120, 80}, "ALBUM");
    HudBuilder::LabelOf(books)->fontSize = 26;
    HudBuilder::LabelOf(cards)->fontSize = 26;
    bindClick(books, ledger, &HudPanel::Toggle);
    bindClick(cards, album, &HudPanel::Toggle);
    // The keys open and close the panels; Esc closes an open one before anything else.
    if (auto* shortcuts = managers.getComponent<HudShortcuts>()) {
        // Gives an empty Ref when the path leads nowhere. Both panels are already hidden at this
        // point, so the lookup must be able to reach inactive objects.
        auto close = [&s](const char* path) -> Ref<ui::Button> {
            GameObject* o = s.find(path);
            return o ? o->getComponent<ui::Button>() : nullptr;
        };
        // Close button first, opener second: one key serves both directions, and the order of the
        // list matters.
        shortcuts->shortcuts.push_back({input::kLedger, {close("HUD/LedgerPanel/LedgerPanelBox/LedgerCloseBtn"), &books}});
        shortcuts->shortcuts.push_back({input::kAlbum, {close("HUD/AlbumPanel/AlbumPanelBox/AlbumCloseBtn"), &cards}});
        for (HudShortcuts::Shortcut& sc : shortcuts->shortcuts)
            if (sc.input == input::kPause) {
                // Two inserts at the front reverse their order: the list ends up as ledger close,
                // album close, then what was there before. Just the inner button list grows, so
                // the loop over the shortcuts stays valid. The pause entry has to exist before
                // Build runs, otherwise Esc is not connected.
                sc.buttons.insert(sc.buttons.begin(), close("HUD/AlbumPanel/AlbumPanelBox/AlbumCloseBtn"));
                sc.buttons.insert(sc.buttons.begin(), close("HUD/LedgerPanel/LedgerPanelBox/LedgerCloseBtn"));
            }
    }
}

}  // namespace qm
