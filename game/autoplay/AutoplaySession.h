#pragma once
// One autoplay run: creates the player, runs the consistency checker every game minute, follows
// the customers coming and going, keeps the frame times, and writes the report's fields. A chaos
// run (--autoplay chaos) adds the chaos player and its restarts: the game's loop tears the engine
// down when it asks and hands the session the new one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/ChaosPlayer.h"
#include "game/autoplay/ConsistencyChecker.h"

namespace qm {
class Engine;
class GameObject;

namespace autoplay {

class ChaosRun;

// The frame times of a run, kept as a histogram of 0.01 ms steps: the report's maximum (exact)
// and 95th percentile (to the step) in the same few kilobytes whether the run lasts a minute or
// eight hours; a list of every frame grew by megabytes per game hour.
class FrameTimes {
public:
    static constexpr double kStepMs = 0.01;
    static constexpr size_t kSteps = 20000;  // up to 200 ms; slower frames count in the last step

    void add(double ms);
    size_t count() const { return count_; }
    double maxMs() const { return max_; }
    // The time that 95% of the frames stay within, rounded up to the step (0 without frames).
    double p95Ms() const;

private:
    std::vector<unsigned> steps_ = std::vector<unsigned>(kSteps, 0);
    size_t count_ = 0;
    double max_ = 0;
};

class AutoplaySession {
public:
    static constexpr double kCheckEverySeconds = 60;  // game seconds
    static constexpr size_t kErrorTextsKept = 5;
    static constexpr double kHudSettleSeconds = 1.5;  // the cash display's count-up, and then some

    // With a chaos seed, the chaos run; without, the scripted player alone.
    explicit AutoplaySession(Engine& engine, std::optional<std::uint64_t> chaosSeed = std::nullopt);
    ~AutoplaySession();

    // The chaos run's restarts: asked for by the chaos player; the loop calls beforeRestart(),
    // destroys the engine, makes a new one and hands it over with restarted() before booting it.
    ChaosLog::Restart restartWanted() const;
    void beforeRestart();
    void restarted(Engine& engine);
    // The run's game seconds, across restarts.
    double clock() const;

    // After every frame, with the time it took (ms): simulation only headless, the whole frame
    // windowed. The frame times leave out the first second of each scene (its loading).
    void afterFrame(double frameMs);
    // A last check at the end of the run (after the final frame).
    void finish();

    // Told of each failure found (a consistency fault, a chaos run's stuck check), with its text.
    void setOnFailure(std::function<void(const std::string&)> fn);

    int consistencyErrors() const { return errors_; }
    const std::vector<std::string>& errorTexts() const { return texts_; }
    int turnedAway() const;
    // The report's fields in their fixed order, each led by a comma.
    std::string reportFields() const;
    Autoplayer* player() const;

private:
    void runCheck();
    void recheckHud();
    void fault(std::string text);

    Engine* engine_;
    std::unique_ptr<ChaosRun> chaos_;
    double clockBefore_ = 0;  // game seconds of the engines before this one
    double hudRecheckAt_ = -1;
    // What the stats and the ledger held when the engine went (the players are made anew).
    std::optional<AutoplayStats> statsKept_;
    std::optional<CashLedger> ledgerKept_;
    ConsistencyChecker checker_;
    double nextCheck_ = kCheckEverySeconds;
    int errors_ = 0;
    std::vector<std::string> texts_;
    static constexpr long kSettleFrames = 60;
    FrameTimes frames_;
    std::string scene_;
    long settledAt_ = 0;
    std::set<const GameObject*> inside_;
    std::function<void(const std::string&)> onFailure_;
    int left_ = 0;  // customers who were inside and went out again
};

// The process's peak resident memory in MiB.
double peakRssMb();
// A JSON string of the text (quoted, escaped).
std::string jsonString(const std::string& s);

}  // namespace autoplay
}  // namespace qm
