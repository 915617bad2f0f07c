/*
 * Records a run so that it can be played back step by step, and plays such files back while
 * checking that the game state still matches. Recording captures the data folder, random state and
 * clock at the start, then the frame times and a state hash as game minutes pass; failures and
 * reports cut recent stretches into files of their own. Playback restores that start in a
 * temporary folder, feeds the recorded steps to an engine and compares the hashes. Both sides fix
 * and release the shared WallClock, so a recording and a replay must not overlap.
 */
#include "app/quillmart/ReplayRun.h"

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/quillmart/RunClock.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/device/NetworkReachability.h"
#include "engine/replay/ReplayPlayer.h"
#include "game/autoplay/ConsistencyChecker.h"
#include "game/data/SaveWriter.h"
#include "game/gameplay/LiveGame.h"
#include "game/replay/RunState.h"

namespace fs = std::filesystem;
using namespace qm;
using namespace qm::replay;

namespace {

constexpr const char* kReplaysFolder = "replays";

// Overrides the engine's reachability service, so a replay sees the recorded answer and not the
// state of the machine it runs on.
void setReachability(Engine& engine, bool reachable) {
    engine.service<NetworkReachability>().setOverride(reachable ? Reachability::ReachableViaLocalAreaNetwork
                                                                : Reachability::NotReachable);
}

std::string stamp() {
    const std::tm t = WallClock::local();
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &t);
    return buf;
}

}  // namespace

RunRecording::RunRecording(const Options& options, std::uint64_t seed, const std::string& firstScene)
    : options_(options), seed_(seed) {
    // The autoplay players keep their failures' replays, in the data folder unless told where.
    failureDir_ = !options.recordOnFailure.empty() ? options.recordOnFailure
                  : options.autoplay               ? (fs::path(DataFolder::path()) / kReplaysFolder).string()
                                                   : std::string();
    // Everything a replay needs to start from the same point. The random state is stored beside
    // the seed because playback restores the state itself; numbers drawn before this constructor
    // are therefore already accounted for.
    Header h;
    h.version = versionText();
    h.seed = seed;
    h.firstScene = firstScene;
    h.mode = !options.autoplay ? "play" : options.chaos ? "chaos" : "autoplay";
    h.headless = options.headless;
    h.clockStart = WallClock::nowUnix();
    h.utcOffset = WallClock::utcOffset();
    h.reachable = NetworkReachability::check() != Reachability::NotReachable;
    h.randomState = Random::state();
    h.dataFolder = readDataFolder();
    // The HUD's clock runs from here on the real seconds stepped, as it will in the replay.
    WallClock::fix(h.clockStart, long(h.utcOffset));
    // The copy is taken before the header is moved into the recorder. It serves as the template
    // for snapshot(), which reads the data folder anew, so the first folder's contents need not be
    // kept in memory twice.
    start_ = h;
    start_.dataFolder.clear();
    recorder_ = std::make_unique<ReplayRecorder>(std::move(h));
}

// Joining comes first: destroying a std::thread that is still joinable ends the program. It also
// means that reports still being written are finished before the recording goes away.
RunRecording::~RunRecording() {
    for (std::thread& t : writers_) t.join();
    WallClock::release();
}

// Succeeds without doing anything when --record was not given; the recorder still runs then, for
// the failure and report files.
bool RunRecording::open(std::string& error) {
    return options_.record.empty() || recorder_->writeTo(options_.record, error);
}

void RunRecording::attach(Engine& engine) {
    // The engine only borrows the recorder. Each new engine needs its own call, and none may use
    // the tap once this object is gone.
    engine.inputTap = recorder_.get();
}

// The recorded frame time and the clock must move by the same `dt`, because playback advances its
// clock by the recorded value.
void RunRecording::step(float dt) {
    recorder_->step(dt);
    WallClock::advance(dt);
}

void RunRecording::afterStep(Engine& engine, double runSeconds) {
    // Hashes at most once per game minute, on the first step that reaches it. With 125 seconds run
    // the minute is 2; a jump from 59 to 125 seconds hashes minute 2 alone and skips minute 1.
    const auto minute = std::int64_t(std::floor(runSeconds / 60));
    if (minute <= lastMinute_) return;
    lastMinute_ = minute;
    recorder_->hash(hashState(engine, minute));
}

// Describes the present moment in the form of a start header: the fixed facts come from `start_`,
// while clock, random state, run time and data folder are read now.
Header RunRecording::snapshot(double runSeconds) const {
    Header h = start_;
    h.clockElapsed = WallClock::elapsed();
    h.randomState = Random::state();
    h.startSeconds = runSeconds;
    h.dataFolder = readDataFolder();
    return h;
}

void RunRecording::restarted(RestartKind kind, double runSeconds) {
    SaveWriter::instance().flush();  // what the next start finds is what is on disk
    recorder_->restart(kind, snapshot(runSeconds));
}

// The failure is noted in the recording first, even when no file of its own follows because there
// is no folder or the limit is reached.
void RunRecording::failure(const std::string& text, double runSeconds) {
    recorder_->failure(text);
    if (failureDir_.empty() || failureFiles_ >= kFailureFilesMax) return;
    // Counted before the write, so a failed attempt uses up one of the kFailureFilesMax places
    // too.
    ++failureFiles_;
    // The error code is not looked at: if the folder could not be made, the write below reports
    // it.
    std::error_code ec;
    fs::create_directories(failureDir_, ec);
    // The minute is the whole part of the run time: seed 7 at 754 seconds gives "seed-7-minute-12"
    // plus the extension.
    const std::string path = (fs::path(failureDir_) /
                              ("seed-" + std::to_string(seed_) + "-minute-" +
                               std::to_string(int(runSeconds / 60)) + kFileExtension))
                                 .string();
    // Written at once: the run may be killed next, and this is what it was run for.
    const std::string error = writeFileAtomically(path, recorder_->cut(runSeconds, kFailureMinutes));
    if (error.empty())
        Log::info("replay", "the failure's replay: " + path + " (quillmart --replay " + path + " --headless)");
    else
        Log::error("replay", error);
}

void RunRecording::finish() {
    recorder_->finish();
}

// Returns the path before the file is complete. `error` covers only a folder that cannot be made;
// a failed write shows up later, in the log.
std::string RunRecording::writeReport(double runSeconds, std::string& error) {
    const fs::path dir = fs::path(DataFolder::path()) / kReplaysFolder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return {};
    }
    // The cut below is made in the lambda's capture, so it runs on the calling thread while the
    // recorder is at rest. The writer thread owns its bytes and path and does not touch the
    // recorder.
    const std::string path = (dir / ("problem-" + stamp() + kFileExtension)).string();
    // Off the main thread: a replay is more than a frame should wait for on the disk.
    writers_.emplace_back([path, bytes = recorder_->cut(runSeconds, kReportMinutes)] {
        const std::string error = writeFileAtomically(path, bytes);
        if (!error.empty()) Log::error("replay", error);
    });
    return path;
}

// Replay -------------------------------------------------------------------------------------

namespace {

// The consistency checks of an autoplay run, on the replayed game: what a recorded failure was
// is seen again (the HUD's difference confirmed a moment later, as the autoplay does).
class ReplayChecks {
public:
    int faults = 0;
    // A HUD difference is not reported at once. Found at 120 seconds, it sets `hudAt_` to 121.5,
    // and only a difference still there then counts as a fault.
    void check(Engine& engine, double runSeconds) {
        report(checker_.check(engine), runSeconds);
        if (const GameData* d = LiveGame::Data(); d && !autoplay::ConsistencyChecker::checkHud(engine, *d).empty())
            hudAt_ = runSeconds + 1.5;
    }
    void afterStep(Engine& engine, double runSeconds) {
        // A negative `hudAt_` means that no second look is due. It is cleared before looking, so
        // each one happens once.
        if (hudAt_ < 0 || runSeconds < hudAt_) return;
        hudAt_ = -1;
        if (const GameData* d = LiveGame::Data()) report(autoplay::ConsistencyChecker::checkHud(engine, *d), runSeconds);
    }

private:
    void report(const std::vector<std::string>& found, double runSeconds) {
        for (const std::string& f : found) {
            ++faults;
            std::printf("replay: minute %d: consistency: %s\n", int(runSeconds / 60), f.c_str());
        }
    }
    autoplay::ConsistencyChecker checker_;
    double hudAt_ = -1;
};

// A folder that lives as long as this object. `path` stays empty when it could not be made, and
// the owner has to test for that.
struct TempFolder {
    fs::path path;
    TempFolder() {
        // mkdtemp replaces the XXXXXX in place, which is why it gets a writable string and not a
        // literal.
        std::string tpl = (fs::temp_directory_path() / "qm-replay-XXXXXX").string();
        if (::mkdtemp(tpl.data())) path = tpl;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// One replay: the recorded data folder in a folder of its own, the engines the recording had,
// each step's inputs and checks.
class Replay {
public:
    Replay(const Options& opt, std::function<std::unique_ptr<Engine>()> makeEngine)
        : opt_(opt), makeEngine_(std::move(makeEngine)) {}
    // The order matters: the player lets go of the engine before it is destroyed, and saves are
    // flushed while the override still points at the temporary folder. The folder itself is
    // removed afterwards, when the members are destroyed. Null checks cover a prepare() that gave
    // up early.
    ~Replay() {
        if (player_) player_->detach();
        engine_.reset();
        SaveWriter::instance().flush();
        WallClock::release();
        DataFolder::clearOverride();
    }

    // The file read, its data folder in place and the first engine made; false (and why) when
    // refused.
    bool prepare(std::string& why) {
        std::string bytes;
        if (!readWholeFile(opt_.replay, bytes, &why)) return false;
        // The running version is passed in so that the reader can compare it with the file's; a
        // note is printed and playback goes on, while a missing file ends it.
        ReadResult read = readReplay(bytes, versionText());
        if (!read.file) return why = read.error, false;
        if (!read.note.empty()) std::printf("replay: %s\n", read.note.c_str());
        const Header& h = read.file->header;
        if (const std::string bad = saveProblem(h.dataFolder); !bad.empty())
            return why = "its data folder's save does not load: " + bad, false;
        // A fresh copy of the recorded data folder: neither the recording nor a player's folder
        // is touched.
        if (temp_.path.empty()) return why = "no temporary folder for its data", false;
        // The override has to precede writeDataFolder, and Prefs are reloaded only once the files
        // are there, so that they come from the copy.
        DataFolder::setOverride(temp_.path);
        if (!writeDataFolder(h.dataFolder, why)) return false;
        Prefs::reload();
        if (!Random::setState(h.randomState)) return why = "its random generator's state is malformed", false;
        // A recording cut from the middle of a run starts with time already elapsed, so the clock
        // is fixed at the original start and then moved forward.
        WallClock::fix(h.clockStart, long(h.utcOffset));
        WallClock::advance(h.clockElapsed);
        std::printf("replay: %s of %s, seed %llu, from game minute %d\n", h.mode.c_str(), h.version.c_str(),
                    static_cast<unsigned long long>(h.seed), int(h.startSeconds / 60));
        // The last use of `h`: the next line moves the file it refers to into the player, and from
        // there on the header is read through player_.
        before_ = h.startSeconds;
        player_ = std::make_unique<ReplayPlayer>(std::move(*read.file));
        engine_ = makeEngine_();
        // The recorded flag replaces whatever the factory chose, since the new engine should start
        // as the recorded one did.
        engine_->headless = player_->header().headless;
        if (!engine_->hasScene(player_->header().firstScene))
            return why = "no scene named " + player_->header().firstScene, false;
        setReachability(*engine_, player_->header().reachable);
        player_->attach(*engine_);
        return true;
    }
    Engine& engine() { return *engine_; }
    const std::string& firstScene() const { return player_->header().firstScene; }
    // The next step's frame time, after what comes before it (checks, restarts); false when the
    // replay is over. With canRestart false (a window owns the engine) a restart ends it.
    bool nextStep(float& dt, bool canRestart = true) {
        // Looks back at the step the caller has just run, so there is nothing to do on the first
        // call or right after a restart.
        if (started_) {
            run_.add(engine_->time());
            checks_.afterStep(*engine_, seconds());
        }
        // Checks, failures and restarts are handled inside the loop; only a step or the end of the
        // replay returns to the caller.
        for (;;) {
            ReplayPlayer::Next n = player_->next();
            using K = ReplayPlayer::Next::Kind;
            switch (n.kind) {
                case K::End:
                    return false;
                case K::Step:
                    // The limit counts from the start of the recorded run: a file that begins at
                    // 600 seconds plays 30 seconds with --until 630. The small tolerance stops a
                    // sum of frame times that lands just below the limit from adding one more
                    // step.
                    if (opt_.until && before_ + run_.seconds() >= *opt_.until - 1e-9) return stopped_ = true, false;
                    WallClock::advance(n.dt);
                    dt = n.dt;
                    started_ = true;
                    return true;
                case K::Check: {
                    ++checked_;
                    checks_.check(*engine_, seconds());
                    const StateHash now = hashState(*engine_, n.hash.minute);
                    const std::string diff = n.hash.differences(now);
                    // The minute itself has to agree as well: a hash for minute 3 fits at 185
                    // seconds, but at 241 seconds the replay is in minute 4 and counts as
                    // different even if the state matches.
                    if (!diff.empty() || n.hash.minute != std::int64_t(seconds() / 60)) {
                        std::printf("replay: minute %lld differs: %s\n", static_cast<long long>(n.hash.minute),
                                    diff.empty() ? "the state was checked at another time" : diff.c_str());
                        mismatch_ = true;
                        return false;
                    }
                    continue;
                }
                case K::Failure:
                    std::printf("replay: the recording found here: %s\n", n.text.c_str());
                    continue;
                case K::Restart:
                    if (!canRestart) {
                        std::printf("replay: the recorded game restarted here; a window plays up to there\n");
                        return false;
                    }
                    if (!restart(n)) return false;
                    continue;
            }
        }
    }
    // The summary line; the exit code.
    int finish(double wallSeconds) {
        const double game = seconds() - player_->header().startSeconds;
        if (!player_->error().empty()) std::printf("replay: stopped early: %s\n", player_->error().c_str());
        std::printf("replay: %d game minutes checked, %d mismatch%s, %d consistency fault%s, inputs given late %ld; "
                    "%.1f game s in %.2f s (%.0fx real time)%s\n",
                    checked_, mismatch_ ? 1 : 0, mismatch_ ? "" : "es", checks_.faults, checks_.faults == 1 ? "" : "s",
                    player_->late(), game, wallSeconds, wallSeconds > 0 ? game / wallSeconds : 0.0,
                    stopped_ ? ", stopped at --until" : player_->ended() ? "" : ", the file ends before the run did");
        // A mismatch outranks consistency faults: the exit code is 1 for a mismatch, and 3 when
        // faults were all that was found.
        return mismatch_ ? 1 : !error_.empty() ? 2 : checks_.faults ? 3 : 0;
    }

private:
    // Run time across restarts. Each engine counts from its own start, so `before_` holds the
    // recording's start time plus the time of the engines already gone.
    double seconds() const { return before_ + engine_->time().time; }
    bool restart(const ReplayPlayer::Next& n) {
        // Only a kill abandons the save writer, and it does so before the old engine is torn down.
        // resume() follows once the recorded files are in place.
        if (n.restart == RestartKind::Kill) SaveWriter::instance().abandon();
        player_->detach();
        // Must be read before the engine is destroyed: a start at 600 seconds and 125 seconds
        // played make 725 for the next engine to count on from.
        before_ += engine_->time().time;
        run_ = RunClock{};
        started_ = false;
        engine_.reset();
        SaveWriter::instance().flush();
        // The data folder as the recorded restart found it: what a kill's write in flight left.
        if (!writeDataFolder(n.files, error_)) {
            std::printf("replay: %s\n", error_.c_str());
            return false;
        }
        SaveWriter::instance().resume();
        Prefs::reload();
        engine_ = makeEngine_();
        engine_->headless = player_->header().headless;
        setReachability(*engine_, player_->header().reachable);
        player_->attach(*engine_);
        // Booted here because the caller boots only the first engine.
        engine_->boot(player_->header().firstScene);
        return true;
    }

    // Held by reference, so the options must outlive the replay.
    const Options& opt_;
    std::function<std::unique_ptr<Engine>()> makeEngine_;
    TempFolder temp_;
    std::unique_ptr<ReplayPlayer> player_;
    std::unique_ptr<Engine> engine_;
    ReplayChecks checks_;
    RunClock run_;
    double before_ = 0;
    int checked_ = 0;
    bool started_ = false, stopped_ = false, mismatch_ = false;
    std::string error_;
};

}  // namespace

// Returns 2 when the file cannot be replayed, the window's own code when that is not zero, and
// otherwise the result of finish().
int replayRun(const Options& opt, const std::function<std::unique_ptr<Engine>()>& makeEngine,
              const WindowedRun& windowed) {
    Replay replay(opt, makeEngine);
    if (std::string why; !replay.prepare(why)) {
        std::fprintf(stderr, "quillmart: cannot replay %s: %s\n", opt.replay.c_str(), why.c_str());
        return 2;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    if (!opt.headless) {
        // Windowed: the recorded run on screen at its own pace; the window's input stays out.
        const int rc = windowed(replay.engine(), replay.firstScene(),
                                [&](float& dt) { return replay.nextStep(dt, false); });
        if (rc != 0) return rc;
    } else {
        replay.engine().boot(replay.firstScene());
        // engine() is asked for anew on each turn because nextStep() may have replaced the engine
        // at a restart; a kept reference would dangle.
        for (float dt = 0; replay.nextStep(dt);) replay.engine().step(dt);
    }
    return replay.finish(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
}
