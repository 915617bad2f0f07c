#pragma once
// The game's loop and its replays: recording a run (--record, --record-on-failure, and always
// in memory for the pause panel's "Report a problem") and playing one back (--replay).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/quillmart/Options.h"
#include "engine/replay/ReplayRecorder.h"

namespace qm {
class Engine;
}

// A recording of this run, from the data folder as it stands now.
class RunRecording {
public:
    static constexpr double kFailureMinutes = 3;  // a failure's replay starts at least this far back
    static constexpr double kReportMinutes = 10;  // a player's report
    static constexpr int kFailureFilesMax = 3;

    RunRecording(const Options& options, std::uint64_t seed, const std::string& firstScene);
    ~RunRecording();
    bool open(std::string& error);  // --record's file, when named

    // Each new engine (again after a restart), before it boots.
    void attach(qm::Engine& engine);
    void step(float dt);  // before each step
    // After each step, before anything else looks at the frame: the minute's state check.
    void afterStep(qm::Engine& engine, double runSeconds);
    // A restart: after the engine went, before the next one is made.
    void restarted(qm::replay::RestartKind kind, double runSeconds);
    // A failure the run's own checks found: noted, and with --record-on-failure written out.
    void failure(const std::string& text, double runSeconds);
    void finish();
    // The last game minutes as a replay file in the data folder's "replays" folder; its path, or
    // empty with the reason in `error`.
    std::string writeReport(double runSeconds, std::string& error);

private:
    qm::replay::Header snapshot(double runSeconds) const;
    const Options& options_;
    std::unique_ptr<qm::replay::ReplayRecorder> recorder_;
    std::int64_t lastMinute_ = 0;
    int failureFiles_ = 0;
    std::string failureDir_;  // where failures' replays go (none outside the autoplay)
    std::uint64_t seed_;
    qm::replay::Header start_;
    std::vector<std::thread> writers_;  // the reports being written
};

// Runs the window on an engine from a first scene, each step's frame time given by the replay
// (false ends it); the exit code.
using WindowedRun = std::function<int(qm::Engine&, const std::string& firstScene, std::function<bool(float&)> step)>;

// --replay: plays the file back; the exit code (0 the same run, 1 a difference, 2 refused, 3 a
// consistency check failed). makeEngine gives a fresh engine with the game's scenes registered.
int replayRun(const Options& options, const std::function<std::unique_ptr<qm::Engine>()>& makeEngine,
              const WindowedRun& windowed);
