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

constexpr float kHeadlessStep = 1.0f / 60.0f;
constexpr const char* kReplaysFolder = "replays";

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

// Writes a file off the main thread: a replay is larger than a frame should wait for.
void writeInBackground(std::string path, std::string bytes) {
    std::thread([path = std::move(path), bytes = std::move(bytes)] {
        const std::string error = writeFileAtomically(path, bytes);
        if (!error.empty()) Log::error("replay", error);
    }).detach();
}

}  // namespace

RunRecording::RunRecording(const Options& options, std::uint64_t seed, const std::string& firstScene)
    : options_(options), seed_(seed) {
    WallClock::fix(WallClock::nowUnix(), WallClock::utcOffset());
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
    WallClock::fix(h.clockStart, long(h.utcOffset));
    start_ = h;
    start_.dataFolder.clear();
    recorder_ = std::make_unique<ReplayRecorder>(std::move(h));
}

RunRecording::~RunRecording() {
    WallClock::release();
}

bool RunRecording::open(std::string& error) {
    return options_.record.empty() || recorder_->writeTo(options_.record, error);
}

void RunRecording::attach(Engine& engine) {
    engine.inputTap = recorder_.get();
    setReachability(engine, start_.reachable);
}

void RunRecording::step(float dt) {
    recorder_->step(dt);
    WallClock::advance(dt);
}

void RunRecording::afterStep(Engine& engine, double runSeconds) {
    const auto minute = std::int64_t(std::floor(runSeconds / 60));
    if (minute <= lastMinute_) return;
    lastMinute_ = minute;
    recorder_->hash(hashState(engine, minute));
}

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

void RunRecording::failure(const std::string& text, double runSeconds) {
    recorder_->failure(text);
    if (options_.recordOnFailure.empty() || failureFiles_ >= kFailureFilesMax) return;
    ++failureFiles_;
    std::error_code ec;
    fs::create_directories(options_.recordOnFailure, ec);
    const std::string path = (fs::path(options_.recordOnFailure) /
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

std::string RunRecording::writeReport(double runSeconds, std::string& error) {
    const fs::path dir = fs::path(DataFolder::path()) / kReplaysFolder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return {};
    }
    const std::string path = (dir / ("problem-" + stamp() + kFileExtension)).string();
    writeInBackground(path, recorder_->cut(runSeconds, kReportMinutes));
    return path;
}

// Replay -------------------------------------------------------------------------------------

namespace {

// The consistency checks of an autoplay run, on the replayed game: what a recorded failure was
// is seen again (the HUD's difference confirmed a moment later, as the autoplay does).
class ReplayChecks {
public:
    int faults = 0;
    void check(Engine& engine, double runSeconds) {
        report(checker_.check(engine), runSeconds);
        if (const GameData* d = LiveGame::Data(); d && !autoplay::ConsistencyChecker::checkHud(engine, *d).empty())
            hudAt_ = runSeconds + 1.5;
    }
    void afterStep(Engine& engine, double runSeconds) {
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

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string tpl = (fs::temp_directory_path() / "qm-replay-XXXXXX").string();
        if (::mkdtemp(tpl.data())) path = tpl;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

}  // namespace

int replayRun(const Options& opt, const std::function<std::unique_ptr<Engine>()>& makeEngine) {
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "quillmart: cannot replay %s: %s\n", opt.replay.c_str(), why.c_str());
        return 2;
    };
    std::string bytes, readError;
    if (!readWholeFile(opt.replay, bytes, &readError)) return refuse(readError);
    ReadResult read = readReplay(bytes, versionText());
    if (!read.file) return refuse(read.error);
    if (!read.note.empty()) std::printf("replay: %s\n", read.note.c_str());
    const Header& h = read.file->header;
    if (const std::string bad = saveProblem(h.dataFolder); !bad.empty())
        return refuse("its data folder's save does not load: " + bad);
    // A fresh copy of the recorded data folder, so neither the recording nor a player's folder
    // is touched.
    TempFolder temp;
    if (temp.path.empty()) return refuse("no temporary folder for its data");
    DataFolder::setOverride(temp.path);
    std::string error;
    if (!writeDataFolder(h.dataFolder, error)) return refuse(error);
    Prefs::reload();
    if (!Random::setState(h.randomState)) return refuse("its random generator's state is malformed");
    WallClock::fix(h.clockStart, long(h.utcOffset));
    WallClock::advance(h.clockElapsed);
    std::printf("replay: %s of %s, seed %llu, from game minute %d\n", h.mode.c_str(), h.version.c_str(),
                static_cast<unsigned long long>(h.seed), int(h.startSeconds / 60));

    ReplayPlayer player(std::move(*read.file));
    std::unique_ptr<Engine> engine = makeEngine();
    auto start = [&] {
        setReachability(*engine, player.header().reachable);
        player.attach(*engine);
        engine->boot(player.header().firstScene);
    };
    if (!engine->hasScene(player.header().firstScene)) return refuse("no scene named " + player.header().firstScene);
    start();
    const auto wallStart = std::chrono::steady_clock::now();
    ReplayChecks checks;
    RunClock run;
    double before = player.header().startSeconds;
    int checked = 0, mismatches = 0;
    bool stopped = false;
    for (;;) {
        ReplayPlayer::Next n = player.next();
        using K = ReplayPlayer::Next::Kind;
        if (n.kind == K::End) break;
        if (n.kind == K::Step) {
            if (opt.until && before + run.seconds() >= *opt.until - 1e-9) {
                stopped = true;
                break;
            }
            WallClock::advance(n.dt);
            engine->step(n.dt);
            run.add(engine->time());
            checks.afterStep(*engine, before + engine->time().time);
            continue;
        }
        const double seconds = before + engine->time().time;
        if (n.kind == K::Check) {
            const StateHash now = hashState(*engine, n.hash.minute);
            ++checked;
            checks.check(*engine, seconds);
            if (const std::string diff = n.hash.differences(now); !diff.empty() || n.hash.minute != int(seconds / 60)) {
                std::printf("replay: minute %lld differs: %s\n", static_cast<long long>(n.hash.minute),
                            diff.empty() ? "the state was checked at another time" : diff.c_str());
                mismatches = 1;
                break;
            }
        } else if (n.kind == K::Failure) {
            std::printf("replay: the recording found here: %s\n", n.text.c_str());
        } else if (n.kind == K::Restart) {
            if (n.restart == RestartKind::Kill) SaveWriter::instance().abandon();
            player.detach();
            before += engine->time().time;
            run = RunClock{};
            engine.reset();
            SaveWriter::instance().flush();
            // The data folder as the recorded restart found it: what a kill's write in flight left.
            if (!writeDataFolder(n.files, error)) return refuse(error);
            SaveWriter::instance().resume();
            Prefs::reload();
            engine = makeEngine();
            start();
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double game = before + engine->time().time - player.header().startSeconds;
    if (!player.error().empty()) std::printf("replay: stopped early: %s\n", player.error().c_str());
    std::printf("replay: %d game minutes checked, %d mismatch%s, %d consistency fault%s, inputs given late %ld; "
                "%.1f game s in %.2f s (%.0fx real time)%s\n",
                checked, mismatches, mismatches == 1 ? "" : "es", checks.faults, checks.faults == 1 ? "" : "s",
                player.late(), game, wall, wall > 0 ? game / wall : 0.0,
                stopped ? ", stopped at --until" : player.ended() ? "" : ", the file ends before the run did");
    player.detach();
    engine.reset();
    SaveWriter::instance().flush();
    WallClock::release();
    DataFolder::clearOverride();
    return mismatches ? 1 : checks.faults ? 3 : 0;
}
