/*
 * Turns the books into a titled series of labels and values, and draws that series as a chart and
 * a table. Both Show() calls store a choice and run Refresh(), which reads the books from the
 * ShopLedger service, fills shown_, writes the texts, tints the buttons and then draws.
 * DrawChart() and DrawTable() read only shown_ for their figures, so it has to be filled first.
 * Each clears its own area before making new objects, so nothing is updated in place.
 */
#include "game/ledger/LedgerPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "game/data/ItemLibrary.h"
#include "game/gameplay/Texts.h"
#include "game/ledger/ShopLedger.h"

namespace qm {
namespace {

// Set by awake() and emptied by onDestroy(), so Instance() gives null while no panel is awake.
Ref<LedgerPanel> g_instance;

const glm::vec4 kBarColour{0.25f, 0.6f, 0.95f, 1};
const glm::vec4 kGainColour{0.3f, 0.8f, 0.4f, 1};
const glm::vec4 kLossColour{0.95f, 0.45f, 0.25f, 1};
const glm::vec4 kAxisColour{1, 1, 1, 0.35f};
const glm::vec4 kLabelColour{0.85f, 0.88f, 0.92f, 1};

// These terms are keys, not finished text: the series keeps them as its title and Refresh()
// translates them.
const char* termOf(LedgerMetric m) {
    switch (m) {
        case LedgerMetric::Sales: return "SALES";
        case LedgerMetric::Purchases: return "PURCHASES";
        case LedgerMetric::Profit: return "PROFIT";
        case LedgerMetric::Customers: return "CUSTOMERS";
        case LedgerMetric::TurnedAway: return "TURNED AWAY";
        case LedgerMetric::AverageBasket: return "AVERAGE BASKET";
        case LedgerMetric::StoreLevel: return "STORE LEVEL";
    }
    return "";
}

// The store level is 0 for a stretch without a level event, so ledgerSeries() handles that metric
// itself and does not call this for it.
double valueOf(const LedgerBucket& b, LedgerMetric m) {
    switch (m) {
        case LedgerMetric::Sales: return b.sales;
        case LedgerMetric::Purchases: return b.purchases;
        case LedgerMetric::Profit: return b.profit();
        case LedgerMetric::Customers: return b.served;
        case LedgerMetric::TurnedAway: return b.turnedAway;
        case LedgerMetric::AverageBasket: return b.averageBasket();
        case LedgerMetric::StoreLevel: return b.level;
    }
    return 0;
}

// The position is the rectangle's lower left corner, so callers that want it centred on a point
// subtract half its size.
ui::Image& rect(GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 colour) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    ui::Element::of(o).place({0, 0}, {0, 0}, pos, size);  // from the chart's lower left corner
    auto& img = o.addComponent<ui::Image>();
    img.color = colour;
    img.raycastTarget = false;
    return img;
}

// The anchor picks a point of the parent and the pivot the point of the label that is put there.
// Anchor {0, 1} with pivot {1, 0.5} and x at -12 makes a label end 12 units left of the parent's
// top left corner.
ui::Text& label(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos,
                glm::vec2 size, const std::string& text, ui::TextAlign align, float fontSize = 26) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    ui::Element::of(o).place(anchor, pivot, pos, size);
    auto& t = o.addComponent<ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = kLabelColour;
    t.wrap = false;
    t.raycastTarget = false;
    return t;
}

}  // namespace

// Money() gets the positive amount, so the sign is written once, here: -3 becomes a minus followed
// by the text for 3.
std::string signedMoney(double v) {
    // A loss reads with its sign before the currency, as a player writes it.
    return v < 0 ? "-" + Texts::Money(float(-v)) : Texts::Money(float(v));
}

std::string LedgerSeries::format(double v) const {
    // Counts and levels are held as doubles and rounded to whole numbers for display.
    return money ? signedMoney(v) : std::to_string(long(std::llround(v)));
}

LedgerSeries ledgerSeries(const Ledger& books, LedgerMetric metric, LedgerRange range) {
    LedgerSeries s;
    s.title = termOf(metric);
    s.money = metric == LedgerMetric::Sales || metric == LedgerMetric::Purchases || metric == LedgerMetric::Profit ||
              metric == LedgerMetric::AverageBasket;
    s.line = metric == LedgerMetric::Profit || metric == LedgerMetric::AverageBasket ||
             metric == LedgerMetric::StoreLevel;
    // The hours view always has at least the current hour, even with empty books. The days view
    // covers the whole history and is empty until something is recorded.
    const std::vector<LedgerBucket> stretches =
        range == LedgerRange::Hours ? books.lastHours(LedgerPanel::kHoursShown) : books.by(Ledger::kDay);
    const std::string unit = Texts::Translate(range == LedgerRange::Hours ? "Hour" : "Day");
    // Seeded from the stretches before the view. If level 3 was reached earlier and no level event
    // follows, the line starts at 3 and not at 0.
    int level = 0;
    // Before a stretch's first event, the level is the one before (it only rises).
    for (const LedgerBucket& b : books.buckets())
        if (!stretches.empty() && b.start < stretches.front().start && b.level > 0) level = b.level;
    for (const LedgerBucket& b : stretches) {
        // Both views align start to length, so the division gives a whole index: an hour starting
        // at 7200 is index 2 and reads as hour 3.
        s.labels.push_back(unit + " " + std::to_string(int(b.start / b.length) + 1));
        if (metric == LedgerMetric::StoreLevel) {
            // A stretch without a level event repeats the last known level: 2, 0, 3 is drawn as 2,
            // 2, 3. For the other metrics an empty stretch is a real 0.
            if (b.level > 0) level = b.level;
            s.values.push_back(level);
        } else {
            s.values.push_back(valueOf(b, metric));
        }
    }
    return s;
}

LedgerPanel* LedgerPanel::Instance() {
    return g_instance.get();
}

void LedgerPanel::awake() {
    g_instance = this;
}

void LedgerPanel::onDestroy() {
    // Clears the pointer only if it is still this panel, so destroying an old panel does not
    // unregister one that woke after it.
    if (g_instance.get() == this) g_instance = nullptr;
}

void LedgerPanel::Show(LedgerMetric m) {
    metric_ = m;
    Refresh();
}

// The metric stays as chosen; in the same way, choosing a metric keeps the range.
void LedgerPanel::Show(LedgerRange r) {
    range_ = r;
    Refresh();
}

void LedgerPanel::ClearChildren(GameObject* parent) {
    if (!parent) return;
    for (Transform* c : parent->transform().children()) engine().destroy(&c->gameObject());
}

void LedgerPanel::Refresh() {
    const Ledger& books = ShopLedger::of(engine()).books();
    shown_ = ledgerSeries(books, metric_, range_);
    Texts::Set(titleText, Texts::Translate(shown_.title) + " - " +
                              Texts::Translate(range_ == LedgerRange::Hours ? "BY HOUR" : "BY DAY"));
    // The totals cover all stored stretches, whichever range the chart shows. Profit goes through
    // signedMoney() because purchases can exceed sales; rewards are not part of it.
    const LedgerBucket t = books.total();
    Texts::Set(totalsText, Texts::Translate("Sales") + " " + Texts::Money(float(t.sales)) + "   " +
                               Texts::Translate("Purchases") + " " + Texts::Money(float(t.purchases)) + "   " +
                               Texts::Translate("Profit") + " " + signedMoney(t.profit()) +
                               "   " + Texts::Translate("Served") + " " + std::to_string(t.served) + "   " +
                               Texts::Translate("Turned away") + " " + std::to_string(t.turnedAway) + "   " +
                               Texts::Translate("Average basket") + " " + Texts::Money(float(t.averageBasket())));
    std::string best = Texts::Translate("Best sellers") + ":";
    int listed = 0;
    for (const auto& [product, units] : books.bestSellers()) {
        // Stops at the fourth product, after three are printed. The counter is still 0 after the
        // loop only if nothing was sold, which prints the dash.
        if (listed++ == 3) break;
        const ItemScriptable* item = ItemLibrary::shared().find(product);
        // A product the item library does not find is shown under its type name.
        best += "  " + (item ? Texts::Translate(item->itemName) : std::string(productTypeName(product))) + " x" +
                std::to_string(units);
    }
    if (listed == 0) best += "  -";
    Texts::Set(bestText, best);
    // Missing buttons, or buttons without an image, are skipped, so a partly wired panel still
    // refreshes.
    for (Choice& c : metricButtons)
        if (ui::Button* b = c.button.get())
            if (auto* img = b->gameObject().getComponent<ui::Image>())
                img->color = c.metric == metric_ ? glm::vec4{0.2f, 0.55f, 0.35f, 1} : glm::vec4{0.2f, 0.24f, 0.3f, 1};
    for (auto [button, r] : {std::pair{hoursButton, LedgerRange::Hours}, std::pair{daysButton, LedgerRange::Days}})
        if (ui::Button* b = button.get())
            if (auto* img = b->gameObject().getComponent<ui::Image>())
                img->color = r == range_ ? glm::vec4{0.2f, 0.55f, 0.35f, 1} : glm::vec4{0.2f, 0.24f, 0.3f, 1};
    DrawChart();
    DrawTable();
}

void LedgerPanel::DrawChart() {
    GameObject* area = chartArea.get();
    if (!area) return;
    ClearChildren(area);
    const std::vector<double>& v = shown_.values;
    // Both limits start at 0, so the zero line is always inside the chart and bars can grow from
    // it.
    double lo = 0, hi = 0;
    for (double x : v) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // With every value at 0 the span would be 0 and yOf() would divide by it; the scale then runs
    // from 0 to 1.
    if (hi - lo < 1e-9) hi = lo + 1;
    // For values from -20 to 60 the span is 80, so 0 sits at 20 / 80 * 480 = 120, 60 at the top
    // and -20 at the bottom.
    auto yOf = [&](double x) { return float((x - lo) / (hi - lo)) * kChartHeight; };
    rect(*area, "Axis", {0, yOf(0) - 1}, {kChartWidth, 2}, kAxisColour);
    label(*area, "Max", {0, 1}, {1, 0.5f}, {-12, 0}, {200, 40}, shown_.format(hi), ui::TextAlign::MiddleRight);
    label(*area, "Min", {0, 0}, {1, 0.5f}, {-12, 0}, {200, 40}, shown_.format(lo), ui::TextAlign::MiddleRight);
    // Must come before the first and last labels and the step, which need at least one value.
    if (v.empty()) {
        label(*area, "Empty", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kChartWidth, 60},
              Texts::Translate("Nothing recorded yet"), ui::TextAlign::MiddleCenter, 34);
        return;
    }
    label(*area, "First", {0, 0}, {0, 1}, {0, -8}, {300, 36}, shown_.labels.front(), ui::TextAlign::UpperLeft);
    label(*area, "Last", {1, 0}, {1, 1}, {0, -8}, {300, 36}, shown_.labels.back(), ui::TextAlign::UpperRight);
    // Every stretch gets an equal slot and is drawn at its middle: 24 hours give slots of about
    // 41.7 units, the first centred near 20.8.
    const float step = kChartWidth / float(v.size());
    auto xOf = [&](size_t i) { return step * (float(i) + 0.5f); };
    if (!shown_.line) {
        // Bars fill 70 percent of their slot but never get thinner than 2 units, so a very long
        // history stays visible even where bars touch.
        const float width = std::max(2.0f, step * 0.7f);
        for (size_t i = 0; i < v.size(); ++i) {
            const float y0 = yOf(0), y1 = yOf(v[i]);
            // A negative value puts y1 below y0, so the lower of the two is the bar's base. The
            // minimum height of 1 leaves a thin mark for a zero.
            rect(*area, "Bar_" + std::to_string(i), {xOf(i) - width / 2, std::min(y0, y1)},
                 {width, std::max(std::abs(y1 - y0), 1.0f)}, v[i] < 0 ? kLossColour : kBarColour);
        }
        return;
    }
    // A line as a row of small squares between the points, a larger square on each point.
    constexpr float kDot = 5, kPoint = 13;
    for (size_t i = 0; i < v.size(); ++i) {
        const glm::vec2 p{xOf(i), yOf(v[i])};
        // The dots leading on to the next point take this point's colour, so a line changes colour
        // at a point and not at the zero line.
        const glm::vec4 colour = v[i] < 0 ? kLossColour : kGainColour;
        rect(*area, "Point_" + std::to_string(i), p - glm::vec2(kPoint / 2), {kPoint, kPoint}, colour);
        if (i + 1 == v.size()) break;
        const glm::vec2 q{xOf(i + 1), yOf(v[i + 1])};
        // Dots are about 7.5 units apart: points 75 units from each other give 10 steps. The loop
        // draws steps 1 to 9, since the ends already have their squares.
        const int dots = std::max(1, int(glm::length(q - p) / (kDot * 1.5f)));
        for (int k = 1; k < dots; ++k) {
            const glm::vec2 d = p + (q - p) * (float(k) / float(dots));
            rect(*area, "Line_" + std::to_string(i) + "_" + std::to_string(k), d - glm::vec2(kDot / 2), {kDot, kDot},
                 colour);
        }
    }
}

void LedgerPanel::DrawTable() {
    GameObject* area = tableArea.get();
    if (!area) return;
    ClearChildren(area);
    // Newest first: the stretch a player is in is what they look for.
    const size_t n = shown_.values.size();
    // The table can be shorter than the chart: of 24 hours it lists the newest 12.
    for (size_t k = 0; k < std::min<size_t>(n, kTableRows); ++k) {
        const size_t i = n - 1 - k;
        // Rows hang from the top edge, so y goes down by one row height of 40 each time: row 2 is
        // at -80.
        const float y = -float(k) * 40.0f;
        label(*area, "Row_" + std::to_string(k) + "_Label", {0, 1}, {0, 1}, {0, y}, {220, 40}, shown_.labels[i],
              ui::TextAlign::MiddleLeft);
        label(*area, "Row_" + std::to_string(k) + "_Value", {1, 1}, {1, 1}, {0, y}, {220, 40},
              shown_.format(shown_.values[i]), ui::TextAlign::MiddleRight);
    }
}

}  // namespace qm
