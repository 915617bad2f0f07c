/*
 * Runs a cycle of turns on the game clock: chaos, a stuck check by the scripted player, a busy
 * stretch, then chaos again. afterFrame drives the cycle through setTurn, and applyTurn turns the
 * choice into which player is enabled. Turn, deadline, counters and log live here rather than in
 * the engine, so they carry over a restart. Around a restart, beforeTeardown has to come before
 * afterRestart, because it reads the wanted restart that afterRestart clears.
 */
#include "game/autoplay/ChaosRun.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/autoplay/Autoplayer.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"
#include "game/data/SaveWriter.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"

namespace qm::autoplay {
namespace {

bool tutorialDone() {
    return Prefs::getInt(PrefKeys::TutorialDone) == 1;
}

}  // namespace

ChaosRun::ChaosRun(std::uint64_t seed) : log_(seed) {
}

// Uses applyTurn, not setTurn: a restart in mid-turn keeps its deadline, and only the new engine's
// players need switching.
void ChaosRun::attach(Engine& engine) {
    ChaosPlayer::Create(engine, log_);
    applyTurn();
}

// Chaos and Busy get a deadline here, while a stuck check is bounded by its start time. A chaos
// turn begun at second 100 ends between 160 and 460.
void ChaosRun::setTurn(Turn turn, double clock) {
    turn_ = turn;
    turnSet_ = true;
    if (turn == Turn::Chaos) turnEnds_ = clock + log_.between(kChaosSecondsMin, kChaosSecondsMax);
    if (turn == Turn::Busy) turnEnds_ = clock + log_.between(0, kBusySecondsMax);
    if (turn == Turn::StuckCheck) {
        checkStartedAt_ = clock;
        // The baseline for the check: only customers served beyond this count prove that the shop
        // still works.
        servedAtCheck_ = Autoplayer::Instance() ? Autoplayer::Instance()->stats.served : 0;
        log_.note("hand the shop to the scripted player");
    }
    applyTurn();
}

// The scripted player is on in both StuckCheck and Busy. Either player may be missing and is then
// skipped.
void ChaosRun::applyTurn() const {
    if (Autoplayer* ap = Autoplayer::Instance()) ap->setEnabled(turn_ != Turn::Chaos);
    if (ChaosPlayer* cp = ChaosPlayer::Instance()) cp->setEnabled(turn_ == Turn::Chaos);
}

// Every shop start sets the ledger's start where the game legitimately starts over: from the
// defaults (the tutorial not done: the game rebuilds them) or from what a kill left on disk.
// After a clean quit it carries on: the shop must show everything the ledger saw.
void ChaosRun::watchShopStart(Engine& engine, Autoplayer& player) {
    GameManager* gm = GameManager::Instance();
    if (gm && !shop_) {
        shop_ = gm;
        // Noticed at frame 100, the shop is rebased at frame 102; until then settling() is true.
        rebaseAtFrame_ = engine.time().frameCount + 2;  // after its start has loaded or rebuilt the save
    }
    if (rebaseAtFrame_ < 0 || engine.time().frameCount < rebaseAtFrame_) return;
    rebaseAtFrame_ = -1;
    const GameData* d = LiveGame::Data();
    if (!d) return;
    // A fresh ledger has no sales, rewards or purchases, so its expected cash equals the save's
    // cash at this moment.
    if (!player.ledgerStarted || !tutorialDone() || killed_) {
        player.ledger = CashLedger{double(d->Cash)};
        player.ledgerStarted = true;
        killed_ = false;
    }
}

void ChaosRun::afterFrame(Engine& engine, double clock) {
    log_.clock = clock;
    // A window owns its engine: there the chaos player plays on without restarts.
    if (!engine.headless && log_.wanted != ChaosLog::Restart::None) {
        log_.note("restart left out in a window");
        log_.wanted = ChaosLog::Restart::None;
    }
    Autoplayer* ap = Autoplayer::Instance();
    if (!ap) return;
    watchShopStart(engine, *ap);
    // The first turn waits until a scripted player exists, since its deadline needs the clock.
    if (!turnSet_) setTurn(Turn::Chaos, clock);
    switch (turn_) {
        case Turn::Chaos:
            // A wanted restart holds the turn in chaos, so no stuck check starts on an engine
            // about to go.
            if (clock >= turnEnds_ && log_.wanted == ChaosLog::Restart::None)
                setTurn(Turn::StuckCheck, clock);
            break;
        case Turn::StuckCheck:
            // Tested before the time limit, so a customer served on the very last frame still
            // passes.
            if (tutorialDone() && ap->stats.served > servedAtCheck_) {
                ++stuckChecks_;
                setTurn(Turn::Busy, clock);
            } else if (clock - checkStartedAt_ >= kStuckLimitSeconds) {
                ++stuckChecks_;
                ++stuckFailures_;
                fail(std::string("stuck: the scripted player did not ") +
                     (tutorialDone() ? "serve a customer" : "finish the tutorial") + " within " +
                     std::to_string(int(kStuckLimitSeconds / 60)) + " game minutes; it was waiting for " +
                     ap->waitingFor());
                // A failed check goes straight back to chaos without a busy stretch.
                setTurn(Turn::Chaos, clock);
            }
            break;
        case Turn::Busy:
            if (clock >= turnEnds_) setTurn(Turn::Chaos, clock);
            break;
    }
}

void ChaosRun::beforeTeardown() {
    // A kill counts both as a restart and as a kill.
    ++restarts_;
    if (log_.wanted == ChaosLog::Restart::Kill) {
        ++kills_;
        killed_ = true;
        SaveWriter::instance().abandon();
    }
    // Forgetting the shop makes the next GameManager count as a new start.
    shop_ = nullptr;
    rebaseAtFrame_ = -1;
}

void ChaosRun::afterRestart() {
    SaveWriter::instance().resume();
    // The stored preferences are written at each change: the disk has what the game had.
    Prefs::reload();
    log_.wanted = ChaosLog::Restart::None;
}

void ChaosRun::fail(const std::string& text) {
    // The minute is rounded down: 754 seconds reads "minute 12".
    const std::string full = "minute " + std::to_string(int(log_.clock / 60)) + ": " + text +
                             " | last actions: " + log_.recentText();
    Log::error("chaos", full);
    if (onFailure) onFailure(full);
    // Later failures are still logged and passed to onFailure, but the report keeps only the first
    // ones.
    if (texts_.size() < kFailureTextsKept) texts_.push_back(full);
}

std::string ChaosRun::reportFields() const {
    char buf[256];
    // The buffer takes only the fixed names and numbers; the failure texts, which vary in length,
    // are appended as strings and cannot be cut off by it.
    std::snprintf(
        buf, sizeof buf,
        ",\"chaos_actions\":%ld,\"restarts\":%d,\"kills\":%d,\"stuck_checks\":%d,\"stuck_failures\":%d,"
        "\"chaos_failure_texts\":",
        log_.actions, restarts_, kills_, stuckChecks_, stuckFailures_);
    std::string texts = "[";
    for (size_t i = 0; i < texts_.size(); ++i) texts += (i ? "," : "") + jsonString(texts_[i]);
    return buf + texts + "]";
}

}  // namespace qm::autoplay
