#pragma once
// The ledger panel: one of the shop's figures as a chart over the hours or the days of play, with
// the same figures as a table beside it, the totals and the best sellers underneath. Bars for
// amounts and counts, a line for profit, the average basket and the store level. Drawn with the
// game's own UI (rectangles and labels), rebuilt whenever the panel opens or its choice changes.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HudPanel.h"
#include "game/ledger/Ledger.h"

namespace qm {

enum class LedgerMetric { Sales, Purchases, Profit, Customers, TurnedAway, AverageBasket, StoreLevel };
enum class LedgerRange { Hours, Days };

// What a chart shows: a label and a value per stretch, oldest first.
struct LedgerSeries {
    std::string title;  // the metric's term
    std::vector<std::string> labels;
    std::vector<double> values;
    bool money = false;
    bool line = false;  // drawn as a line, else as bars

    // A value as the table and the axis show it: "$12.50", "-$3.00" or "7".
    std::string format(double v) const;
};

// "$12.50", or "-$3.00" for a loss.
std::string signedMoney(double v);

LedgerSeries ledgerSeries(const Ledger& books, LedgerMetric metric, LedgerRange range);

class LedgerPanel : public HudPanel {
public:
    static constexpr int kHoursShown = 24;
    static constexpr int kTableRows = 12;
    static constexpr float kChartWidth = 1000, kChartHeight = 480;  // canvas units

    static LedgerPanel* Instance();

    Ref<GameObject> chartArea;   // bars, lines and their axis labels are made under it
    Ref<GameObject> tableArea;   // the table's rows are made under it
    Ref<ui::Text> titleText, totalsText, bestText;
    struct Choice {
        Ref<ui::Button> button;
        LedgerMetric metric;
    };
    std::vector<Choice> metricButtons;
    Ref<ui::Button> hoursButton, daysButton;

    void Show(LedgerMetric metric);
    void Show(LedgerRange range);

    LedgerMetric metric() const { return metric_; }
    LedgerRange range() const { return range_; }
    const LedgerSeries& shown() const { return shown_; }

protected:
    void awake() override;
    void onDestroy() override;

    void Refresh() override;

private:
    void DrawChart();
    void DrawTable();
    void ClearChildren(GameObject* parent);

    LedgerMetric metric_ = LedgerMetric::Sales;
    LedgerRange range_ = LedgerRange::Hours;
    LedgerSeries shown_;
};

}  // namespace qm
