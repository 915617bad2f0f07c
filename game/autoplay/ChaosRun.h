#pragma once
// The chaos run (--autoplay chaos): hands the shop back and forth between the chaos player and
// the scripted one, and after every stretch of chaos proves the shop is not stuck: the scripted
// player, handed the shop as it stands, must finish the tutorial if it is not done and serve a
// customer within ten game minutes. It keeps the money ledger true across the game's restarts (a
// shop started from the defaults, or from what a kill left on disk, is the new start) and writes
// the report's chaos fields.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/autoplay/ChaosPlayer.h"

namespace qm {
class Engine;
class GameManager;

namespace autoplay {

class Autoplayer;

class ChaosRun {
public:
    static constexpr double kStuckLimitSeconds = 600;
    static constexpr int kChaosSecondsMin = 60, kChaosSecondsMax = 360;
    static constexpr int kBusySecondsMax = 120;  // the scripted player runs on after a stuck check
    static constexpr size_t kFailureTextsKept = 5;

    explicit ChaosRun(std::uint64_t seed);

    // A (new) engine: the chaos player in it, each player switched for whose turn it is.
    void attach(Engine& engine);
    // Each frame, with the run's game seconds.
    void afterFrame(Engine& engine, double clock);
    // A shop has just started and its ledger is not set yet: checks wait a frame or two.
    bool settling() const { return rebaseAtFrame_ >= 0; }

    ChaosLog::Restart restartWanted() const { return log_.wanted; }
    // Before the engine goes: a kill drops every save not yet on disk (and any the teardown makes).
    void beforeTeardown();
    // The new engine is up: saves are written again.
    void afterRestart();

    // A failure of the run, with its game minute and the last actions.
    void fail(const std::string& text);
    std::function<void(const std::string&)> onFailure;  // told of each failure (the replay recording)
    // The report's chaos fields, each led by a comma.
    std::string reportFields() const;

private:
    enum class Turn { Chaos, StuckCheck, Busy };
    void setTurn(Turn turn, double clock);
    void applyTurn() const;
    void watchShopStart(Engine& engine, Autoplayer& player);

    ChaosLog log_;
    Turn turn_ = Turn::Chaos;
    double turnEnds_ = 0;
    bool turnSet_ = false;
    double checkStartedAt_ = 0;
    int servedAtCheck_ = 0;
    Ref<GameManager> shop_;
    long rebaseAtFrame_ = -1;
    bool killed_ = false;  // the next shop starts from what the kill left on disk
    int restarts_ = 0, kills_ = 0, stuckChecks_ = 0, stuckFailures_ = 0;
    std::vector<std::string> texts_;
};

}  // namespace autoplay
}  // namespace qm
