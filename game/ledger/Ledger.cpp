/*
 * Records shop events into time stretches, thins the old ones out, and answers queries by adding
 * stretches together. Events go to the stretch that current() picks from the clock now_, which
 * advance() moves on; at an hour's turn advance() also calls compact(). The views and totals are
 * computed from buckets_ on request and store nothing. All of this relies on buckets_ staying in
 * time order without overlaps, so fromJson() checks that order before it replaces the books.
 */
#include "game/ledger/Ledger.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

namespace qm {
namespace {

using nlohmann::json;

constexpr int kFormatVersion = 1;
constexpr const char* kFormatName = "QuillmartLedger";

// The reverse of productTypeName(), found by trying each type in turn. It gives nullopt for an
// unknown name, which fromJson() treats as damage.
std::optional<ProductType> productTypeNamed(const std::string& name) {
    for (int i = 0; i < kProductTypeCount; ++i)
        if (name == productTypeName(ProductType(i))) return ProductType(i);
    return std::nullopt;
}

// Rounds a time down to the start of its stretch: floorTo(4300, 3600) is 3600.
double floorTo(double t, double step) {
    return std::floor(t / step) * step;
}

}  // namespace

// Start, length and level progress do not count: a stretch that only has its place in time is
// still empty.
bool LedgerBucket::empty() const {
    return sales == 0 && purchases == 0 && rewards == 0 && served == 0 && turnedAway == 0 && level == 0 &&
           unitsSold.empty();
}

// The start and length stay as they are, because the caller decides which span the sum stands for.
// Stretches must be added oldest first, or an older level would replace a newer one.
void LedgerBucket::add(const LedgerBucket& o) {
    sales += o.sales;
    purchases += o.purchases;
    rewards += o.rewards;
    served += o.served;
    turnedAway += o.turnedAway;
    // Level 0 means no level was recorded, so such a stretch must not wipe out the level known so
    // far.
    if (o.level > 0) {
        level = o.level;
        levelProgress = o.levelProgress;
        levelTarget = o.levelTarget;
    }
    for (const auto& [p, n] : o.unitsSold) unitsSold[p] += n;
}

void Ledger::advance(double gameSeconds) {
    // Written as a negation so that NaN is turned away too, along with zero and negative steps;
    // one such value would spoil now_ for good.
    if (!(gameSeconds > 0) || !std::isfinite(gameSeconds)) return;
    const double before = now_;
    now_ += gameSeconds;
    // Stretches only move to a coarser step at an hour's turn: cheap enough to run every frame.
    if (std::floor(before / kHour) != std::floor(now_ / kHour)) compact();
}

// The reference points into buckets_, so use it before the next call that may add a stretch or
// compact.
LedgerBucket& Ledger::current() {
    const double start = floorTo(now_, kTenMinutes);
    // A stretch ends just before start + length. With a last stretch at 1200, time 1799 still uses
    // it and time 1800 opens a new one. Times without events store nothing, so gaps between
    // stretches are normal.
    if (buckets_.empty() || buckets_.back().start + buckets_.back().length <= now_) {
        LedgerBucket b;
        b.start = start;
        b.length = kTenMinutes;
        buckets_.push_back(b);
    }
    return buckets_.back();
}

namespace {
// The books keep whole cents, as the till shows them (amounts arrive as floats).
double cents(double v) {
    return std::round(v * 100.0) / 100.0;
}
}  // namespace

void Ledger::sale(double amount, ProductType product, int units) {
    amount = cents(amount);
    LedgerBucket& b = current();
    b.sales += amount;
    b.served += 1;
    // A sale without units still counts its money and its customer, but leaves no entry for the
    // product.
    if (units > 0) b.unitsSold[product] += units;
}

void Ledger::purchase(double amount) {
    current().purchases += cents(amount);
}

void Ledger::reward(double amount) {
    current().rewards += cents(amount);
}

void Ledger::turnedAway() {
    current().turnedAway += 1;
}

// Overwrites instead of adding, so the last call within a stretch wins.
void Ledger::level(int level, int progress, int target) {
    LedgerBucket& b = current();
    b.level = level;
    b.levelProgress = progress;
    b.levelTarget = target;
}

void Ledger::compact() {
    // Ten-minute stretches older than a day become hours; hours older than a month become days.
    std::vector<LedgerBucket> out;
    // With now_ at 93600 (26 hours), a stretch at 3000 lies in the hour from 0, and 0 + 3600 +
    // 86400 = 90000 has passed, so it becomes an hour. One at 7200 would need 97200 and stays as
    // it is.
    for (const LedgerBucket& b : buckets_) {
        double length = b.length;
        // A whole coarser stretch moves at once, so stretches never overlap.
        if (length < kHour && floorTo(b.start, kHour) + kHour + kDay <= now_) length = kHour;
        // Tested after the hour rule and on its own, so a ten-minute stretch can go straight to a
        // day after a long advance.
        if (length < kDay && floorTo(b.start, kDay) + kDay + kMonth <= now_) length = kDay;
        const double start = floorTo(b.start, length);
        // Comparing with the last output alone is enough, because time order puts the parts of one
        // coarse stretch next to each other.
        if (!out.empty() && out.back().start == start && out.back().length == length) {
            out.back().add(b);
            continue;
        }
        LedgerBucket merged = b;
        merged.start = start;
        merged.length = length;
        out.push_back(std::move(merged));
    }
    // Drops from the front, which is the oldest end.
    if (out.size() > kMaxBuckets) out.erase(out.begin(), out.end() - long(kMaxBuckets));
    buckets_ = std::move(out);
}

std::vector<LedgerBucket> Ledger::by(double length) const {
    std::vector<LedgerBucket> out;
    if (buckets_.empty()) return out;
    // With length 3600 and a first stretch at 7200, a stretch at 15000 is rounded down to 14400
    // and lands at index 2.
    const double first = floorTo(buckets_.front().start, length);
    const double last = floorTo(now_, length);
    for (double t = first; t <= last; t += length) {
        LedgerBucket b;
        b.start = t;
        b.length = length;
        out.push_back(b);
    }
    for (const LedgerBucket& b : buckets_) {
        // A coarser stored stretch (a day, inside an hourly view) counts at its start.
        const size_t i = size_t((floorTo(b.start, length) - first) / length);
        if (i < out.size()) out[i].add(b);
    }
    return out;
}

std::vector<LedgerBucket> Ledger::lastHours(int count) const {
    std::vector<LedgerBucket> out;
    const double last = floorTo(now_, kHour);
    for (int i = count - 1; i >= 0; --i) {
        LedgerBucket b;
        b.start = last - i * kHour;
        b.length = kHour;
        // Hours before the first start are left out, so a young shop gets fewer than count: at
        // 9000 seconds only the hours at 0, 3600 and 7200 come back.
        if (b.start >= 0) out.push_back(b);
    }
    for (const LedgerBucket& b : buckets_)
        for (LedgerBucket& o : out)
            if (b.start >= o.start && b.start < o.start + kHour) o.add(b);
    return out;
}

// Adding in stored order leaves the newest recorded level in the result.
LedgerBucket Ledger::total() const {
    LedgerBucket t;
    t.length = now_;
    for (const LedgerBucket& b : buckets_) t.add(b);
    return t;
}

std::vector<std::pair<ProductType, int>> Ledger::bestSellers() const {
    const LedgerBucket t = total();
    std::vector<std::pair<ProductType, int>> out(t.unitsSold.begin(), t.unitsSold.end());
    // The map hands products over in key order, and a stable sort keeps that order among equal
    // counts.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

std::string Ledger::toJson() const {
    json stretches = json::array();
    for (const LedgerBucket& b : buckets_) {
        // Made an object from the start, so a stretch without units is written as {} and not null,
        // which fromJson() would refuse.
        json units = json::object();
        for (const auto& [p, n] : b.unitsSold) units[productTypeName(p)] = n;
        stretches.push_back({{"start", b.start},
                             {"length", b.length},
                             {"sales", b.sales},
                             {"purchases", b.purchases},
                             {"rewards", b.rewards},
                             {"served", b.served},
                             {"turned_away", b.turnedAway},
                             {"level", b.level},
                             {"level_progress", b.levelProgress},
                             {"level_target", b.levelTarget},
                             {"units_sold", units}});
    }
    json doc = {{"format", kFormatName}, {"version", kFormatVersion}, {"play_seconds", now_},
                {"stretches", stretches}};
    return doc.dump();
}

std::string Ledger::summaryJson() const {
    const LedgerBucket t = total();
    json best = json::array();
    for (const auto& [p, n] : bestSellers()) best.push_back({{"product", productTypeName(p)}, {"units", n}});
    json hours = json::array();
    // Hours are numbered from 0 here, while the panel's labels begin at 1.
    for (const LedgerBucket& h : by(kHour))
        hours.push_back({{"hour", int(h.start / kHour)},
                         {"sales", cents(h.sales)},
                         {"purchases", cents(h.purchases)},
                         {"profit", cents(h.profit())},
                         {"served", h.served},
                         {"turned_away", h.turnedAway},
                         {"level", h.level}});
    json doc = {{"play_seconds", std::round(now_)},
                {"sales", cents(t.sales)},
                {"purchases", cents(t.purchases)},
                {"rewards", cents(t.rewards)},
                {"profit", cents(t.profit())},
                {"served", t.served},
                {"turned_away", t.turnedAway},
                {"average_basket", cents(t.averageBasket())},
                {"store_level", t.level},
                {"best_sellers", best},
                {"hours", hours}};
    return doc.dump();
}

// Everything is read into locals and assigned at the very end, so a refused text leaves the books
// as they were.
bool Ledger::fromJson(const std::string& text, std::string& error) {
    // The false turns parse exceptions off; bad text comes back as a discarded value instead.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (doc.value("format", "") != kFormatName || doc.value("version", 0) != kFormatVersion) {
        error = "not a ledger of this version";
        return false;
    }
    auto number = [](const json& o, const char* key, double& out) {
        auto it = o.find(key);
        if (it == o.end() || !it->is_number()) return false;
        out = it->get<double>();
        return std::isfinite(out);
    };
    // Accepts whole numbers from 0 to 1'000'000'000, which fit an int; a value written as 3.0 is
    // refused.
    auto count = [](const json& o, const char* key, int& out) {
        auto it = o.find(key);
        if (it == o.end() || !it->is_number_integer()) return false;
        const long long v = it->get<long long>();
        if (v < 0 || v > 1'000'000'000) return false;
        out = int(v);
        return true;
    };
    double played = 0;
    const auto list = doc.find("stretches");
    if (!number(doc, "play_seconds", played) || played < 0 || list == doc.end() || !list->is_array() ||
        list->size() > kMaxBuckets) {
        error = "bad play time or stretch list";
        return false;
    }
    std::vector<LedgerBucket> read;
    // The end of the stretch before. Each start must be at or after it, which rules out overlaps
    // and wrong order but allows gaps; at 0 it also refuses a negative first start.
    double end = 0;
    for (const json& s : *list) {
        LedgerBucket b;
        const json* units = nullptr;
        if (s.is_object()) {
            auto u = s.find("units_sold");
            if (u != s.end() && u->is_object()) units = &*u;
        }
        const bool ok = s.is_object() && number(s, "start", b.start) && number(s, "length", b.length) &&
                        number(s, "sales", b.sales) && number(s, "purchases", b.purchases) &&
                        number(s, "rewards", b.rewards) && count(s, "served", b.served) &&
                        count(s, "turned_away", b.turnedAway) && count(s, "level", b.level) &&
                        count(s, "level_progress", b.levelProgress) && count(s, "level_target", b.levelTarget) &&
                        units != nullptr;
        // Exact comparison of doubles works here because the three lengths are whole numbers.
        if (!ok || (b.length != kTenMinutes && b.length != kHour && b.length != kDay) || b.start < end ||
            b.start > played) {
            error = "a stretch is damaged or out of order";
            return false;
        }
        // One bad entry refuses the whole text, not just its stretch.
        for (const auto& [key, n] : units->items()) {
            const std::optional<ProductType> p = productTypeNamed(key);
            if (!p || !n.is_number_integer() ||
                n.get<long long>() < 0 || n.get<long long>() > 1'000'000'000) {
                error = "a stretch names an unknown product";
                return false;
            }
            b.unitsSold[*p] = n.get<int>();
        }
        end = b.start + b.length;
        read.push_back(std::move(b));
    }
    now_ = played;
    buckets_ = std::move(read);
    return true;
}

}  // namespace qm
