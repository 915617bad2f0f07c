/*
 * Supervises an automatic play run across engine restarts: it times frames, counts customers
 * leaving, checks the game's consistency at intervals and gathers the results for a report. The
 * caller calls beforeRestart while the old engine still exists and restarted with the new one;
 * clock, statistics and ledger carry over between them. afterFrame does the regular work, and
 * every inconsistency found goes through fault, which counts, logs and passes it on. With a chaos
 * seed, a ChaosRun is told of each of these stages as well.
 */
#include "game/autoplay/AutoplaySession.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/ChaosRun.h"
#include "game/customers/AI_Manager.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"
#include "game/data/SaveWriter.h"
#include "game/gameplay/LiveGame.h"
#include "game/ledger/ShopLedger.h"
#include "game/scenes/GameplayScene.h"

namespace qm::autoplay {

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void FrameTimes::add(double ms) {
    // Each step counts the times above the previous edge up to its own. The small subtraction
    // keeps a time of exactly three steps in step 3 when rounding puts the quotient a hair above
    // 3.
    const double step = std::ceil(std::max(ms, 0.0) / kStepMs - 1e-9);
    // The last step takes everything too long for the table, so the memory stays fixed however
    // long the run is.
    steps_[size_t(std::min(step, double(kSteps - 1)))] += 1;
    ++count_;
    max_ = std::max(max_, ms);
}

double FrameTimes::p95Ms() const {
    if (count_ == 0) return 0;
    // The same rank as the sorted list's element at 95% of its length.
    const size_t rank = std::min(count_ - 1, size_t(double(count_) * 0.95));
    size_t seen = 0;
    for (size_t i = 0; i < kSteps; ++i) {
        // Counts are summed until they pass the rank: with 100 frames the rank is 95, so the step
        // holding the 96th shortest frame answers.
        seen += steps_[i];
        // The last step has no upper edge, so the true maximum stands in for it; elsewhere the
        // step's edge is used, but never more than the longest frame seen.
        if (seen > rank) return i + 1 == kSteps ? max_ : std::min(double(i) * kStepMs, max_);
    }
    return max_;
}

AutoplaySession::AutoplaySession(Engine& engine, std::optional<std::uint64_t> chaosSeed) : engine_(&engine) {
    // The chaos run must exist before restarted is called, which attaches it to the engine.
    if (chaosSeed) chaos_ = std::make_unique<ChaosRun>(*chaosSeed);
    restarted(engine);
}

AutoplaySession::~AutoplaySession() = default;

ChaosLog::Restart AutoplaySession::restartWanted() const {
    return chaos_ ? chaos_->restartWanted() : ChaosLog::Restart::None;
}

void AutoplaySession::beforeRestart() {
    // clock() already includes the earlier engines' time, so the sum builds up: 100 s and then 50
    // s give 150. It reads the old engine's time and must run before that engine goes.
    clockBefore_ = clock();
    // Without a player the values kept from an earlier restart remain. A ledger that has not
    // started is dropped, so the next player begins its own.
    if (const Autoplayer* p = player()) {
        statsKept_ = p->stats;
        ledgerKept_ = p->ledgerStarted ? std::optional(p->ledger) : std::nullopt;
    }
    // Emptying the set keeps these customers from being counted as having left on the next frame.
    inside_.clear();  // the customers go with the engine
    if (chaos_) chaos_->beforeTeardown();
}

void AutoplaySession::restarted(Engine& engine) {
    engine_ = &engine;
    Autoplayer& p = Autoplayer::Create(engine);
    if (statsKept_) p.stats = *statsKept_;
    if (ledgerKept_) {
        p.ledger = *ledgerKept_;
        p.ledgerStarted = true;
    }
    if (chaos_) {
        chaos_->afterRestart();
        chaos_->attach(engine);
    }
}

double AutoplaySession::clock() const {
    return clockBefore_ + engine_->time().time;
}

Autoplayer* AutoplaySession::player() const {
    return Autoplayer::Instance();
}

void AutoplaySession::afterFrame(double frameMs) {
    // The frames that build a scene (and its first second: the navigation bake, the first saves)
    // are the loading screen's; the frame times are those of play.
    const std::string scene = engine_->activeSceneName();
    // A frame count below the one at which the scene was first seen means a new engine is counting
    // from the start, even if the scene's name is the same. Both cases begin a new settling time.
    if (scene != scene_ || engine_->time().frameCount < settledAt_ - kSettleFrames) {
        scene_ = scene;
        settledAt_ = engine_->time().frameCount + kSettleFrames;
    }
    if (engine_->time().frameCount > settledAt_) frames_.add(frameMs);
    if (frameMs > 8 && std::getenv("QM_AUTOPLAY_DEBUG"))
        Log::info("autoplay", "slow frame " + std::to_string(frameMs) + " ms at " +
                                  std::to_string(engine_->time().time) + " in " +
                                  (player() ? player()->phase : ""));
    // Customers who went out of the shop (served or not), as the player sees them leave.
    std::set<const GameObject*> now;
    if (AI_Manager* m = AI_Manager::Instance())
        for (const Ref<GameObject>& r : m->current_Characters)
            if (r) now.insert(r.get());
    // A customer seen last frame and absent now has left. Only addresses are compared, never
    // followed, so an object destroyed in between does no harm here.
    for (const GameObject* c : inside_)
        if (!now.contains(c)) ++left_;
    inside_ = std::move(now);
    if (chaos_) chaos_->afterFrame(*engine_, clock());
    // nextCheck_ is not moved on here, so a check that falls due meanwhile runs on the first frame
    // after settling.
    if (chaos_ && chaos_->settling()) return;  // a shop just started: its ledger is set next frame
    if (clock() >= nextCheck_) {
        // Moving on by a fixed interval keeps the checks on their grid; if several are overdue,
        // they run one per frame until caught up.
        nextCheck_ += kCheckEverySeconds;
        runCheck();
    }
    // A negative time means that no recheck is waiting.
    if (hudRecheckAt_ >= 0 && clock() >= hudRecheckAt_) recheckHud();
}

void AutoplaySession::finish() {
    runCheck();
    if (std::getenv("QM_AUTOPLAY_DEBUG")) {
        std::string st = "time scale " + std::to_string(engine_->time().timeScale) + ", phase " +
                         (player() ? player()->phase : "?") + ", shown:";
        if (GameObject* hud = engine_->find("HUD"))
            for (Transform* c : hud->transform().children())
                if (c->gameObject().activeSelf()) st += " " + c->gameObject().name;
        Log::info("autoplay", st);
    }
}

void AutoplaySession::runCheck() {
    Autoplayer* p = player();
    std::optional<CashLedger> ledger;
    // The ledger is handed over only once it has started; otherwise the checker gets an empty
    // optional.
    if (p && p->ledgerStarted) ledger = p->ledger;
    for (std::string& e : checker_.check(*engine_, ledger)) fault(std::move(e));
    // The HUD's cash counts up for half a second after a sale: a difference must last to count.
    if (engine_->activeSceneName() == kGameplaySceneName && LiveGame::Data() &&
        !ConsistencyChecker::checkHud(*engine_, *LiveGame::Data()).empty())
        hudRecheckAt_ = clock() + kHudSettleSeconds;
}

void AutoplaySession::recheckHud() {
    // Cleared before the conditions below, so a recheck is spent even when the scene has changed
    // or the live data has gone in the meantime.
    hudRecheckAt_ = -1;
    if (engine_->activeSceneName() != kGameplaySceneName || !LiveGame::Data()) return;
    for (std::string& e : ConsistencyChecker::checkHud(*engine_, *LiveGame::Data())) fault(std::move(e));
}

void AutoplaySession::setOnFailure(std::function<void(const std::string&)> fn) {
    onFailure_ = std::move(fn);
    // The chaos run gets its own copy, because fault leaves the telling to it whenever there is
    // one.
    if (chaos_) chaos_->onFailure = onFailure_;
}

void AutoplaySession::fault(std::string text) {
    ++errors_;
    Log::error("autoplay", "at " + std::to_string(int(clock())) + " s: " + text);
    if (chaos_)
        chaos_->fail(text);  // tells onFailure with the chaos run's minute and last actions
    else if (onFailure_)
        onFailure_("minute " + std::to_string(int(clock() / 60)) + ": " + text);
    // This comes last because the move empties text, which the lines above still use. Texts beyond
    // the limit are dropped, but errors_ still counts them.
    if (texts_.size() < kErrorTextsKept) texts_.push_back(std::move(text));
}

int AutoplaySession::turnedAway() const {
    const Autoplayer* p = player();
    // The difference is held at 0 when the served count is ahead of the leavers: 3 gone and 4
    // served gives 0, not -1.
    return std::max(0, left_ - (p ? p->stats.served : 0));
}

// Gives a run of fields that starts with a comma and has no braces, to be put inside an object
// that already has a field. Without a player the statistics are a default AutoplayStats and the
// sales are 0.
std::string AutoplaySession::reportFields() const {
    const Autoplayer* p = player();
    const AutoplayStats s = p ? p->stats : AutoplayStats{};
    const double maxMs = frames_.maxMs();
    const double p95 = frames_.p95Ms();
    std::string errs = "[";
    for (size_t i = 0; i < texts_.size(); ++i) errs += (i ? "," : "") + jsonString(texts_[i]);
    errs += "]";
    char buf[768];
    // Only numbers and true or false go through the fixed buffer; the error texts, whose length
    // varies, are joined on as strings afterwards.
    std::snprintf(buf, sizeof buf,
                  ",\"customers_turned_away\":%d,\"sales_total\":%.2f,\"orders\":%d,\"boxes_delivered\":%d,"
                  "\"packs_opened\":%d,\"special_cards_sold\":%d,\"tutorial_done\":%s,\"saves\":%llu,\"ads_closed\":%d,"
                  "\"frame_ms_max\":%.2f,\"frame_ms_p95\":%.2f,\"peak_rss_mb\":%.1f,"
                  "\"consistency_errors\":%d,\"consistency_error_texts\":",
                  turnedAway(), p ? p->ledger.sales : 0.0, s.orders, s.boxesDelivered, s.packsOpened,
                  s.specialCardsSold, PrefKeys::tutorialDone() ? "true" : "false",
                  static_cast<unsigned long long>(SaveWriter::instance().stats().submitted), s.adsClosed, maxMs, p95,
                  peakRssMb(), errors_);
    return buf + errs + ",\"ledger\":" + ShopLedger::of(*engine_).books().summaryJson() +
           (chaos_ ? chaos_->reportFields() : std::string());
}

}  // namespace qm::autoplay
