#pragma once
// The shop's books: what happened in each stretch of play time, from the first start on. Play
// time is the game seconds spent in the shop, over every session. The newest day is kept in
// ten-minute stretches, older days by the hour and, after a month, by the day, so the file
// stays small however long the shop runs.
#include <map>
#include <string>
#include <vector>

#include "game/data/ProductType.h"

namespace qm {

struct LedgerBucket {
    double start = 0;   // play seconds from the first start
    double length = 0;  // kTenMinutes, kHour or kDay
    double sales = 0;      // dollars charged at the counter
    double purchases = 0;  // dollars paid in the store
    double rewards = 0;    // dollars given (rewarded ads, daily coins)
    int served = 0;
    int turnedAway = 0;
    int level = 0;          // the store level at the stretch's last event (0: no event)
    int levelProgress = 0;  // customers served toward the next level then
    int levelTarget = 0;
    std::map<ProductType, int> unitsSold;

    double profit() const { return sales - purchases; }
    double averageBasket() const { return served > 0 ? sales / served : 0; }
    bool empty() const;
    // Adds `other`'s figures; the level is the later stretch's.
    void add(const LedgerBucket& other);
};

class Ledger {
public:
    static constexpr double kTenMinutes = 600;
    static constexpr double kHour = 3600;
    static constexpr double kDay = 86400;
    static constexpr double kMonth = 30 * kDay;
    static constexpr size_t kMaxBuckets = 4000;  // about ten years of daily stretches

    double playSeconds() const { return now_; }
    void advance(double gameSeconds);

    void sale(double amount, ProductType product, int units);
    void purchase(double amount);
    void reward(double amount);
    void turnedAway();
    void level(int level, int progress, int target);

    // The whole history in stretches of `length` (kHour or kDay), oldest first, one per stretch
    // from the first with an event to the current one (empty stretches included, so a chart's
    // axis is time).
    std::vector<LedgerBucket> by(double length) const;
    // The last `count` hours (ending with the current one), empty ones included.
    std::vector<LedgerBucket> lastHours(int count) const;
    LedgerBucket total() const;
    // Products by units sold, best first (ties in product order).
    std::vector<std::pair<ProductType, int>> bestSellers() const;
    const std::vector<LedgerBucket>& buckets() const { return buckets_; }

    std::string toJson() const;
    // The figures a player reads in the ledger, as one JSON object: the totals, the best sellers
    // and one entry per hour of play (the autoplay's report carries it as "ledger").
    std::string summaryJson() const;
    // False with a reason when the text is not a ledger this game wrote; *this is then unchanged.
    bool fromJson(const std::string& text, std::string& error);

private:
    LedgerBucket& current();
    void compact();

    double now_ = 0;
    std::vector<LedgerBucket> buckets_;  // in time order, never overlapping
};

}  // namespace qm
