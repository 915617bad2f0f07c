#pragma once
// Plays a replay file's events back into an engine: what came between two frames before the
// step, the touch layer's pump inside it (as a backend of the touch layer), and every other input
// at the dispatch point it was made at (Engine::dispatchHook). The loop asks next() between
// frames and does what it says: a step of the recorded frame time, a state check, a restart.
#include <memory>
#include <string>

#include "engine/input/InputSource.h"
#include "engine/replay/ReplayEvents.h"
#include "engine/replay/ReplayFile.h"

namespace qm {
class Engine;
}

namespace qm::replay {

class ReplayPlayer : public InputSource {
public:
    struct Next {
        enum class Kind { Step, Check, Failure, Restart, End } kind = Kind::End;
        float dt = 0;
        StateHash hash;
        RestartKind restart = RestartKind::Quit;
        std::vector<DataFile> files;  // the data folder the restarted game found
        std::string text;             // a failure the recording found
    };

    explicit ReplayPlayer(ReplayFile file);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    const Header& header() const { return file_.header; }
    // Plays into this engine (again after each restart) until detached.
    void attach(Engine& engine);
    void detach();

    Next next();
    void pump(TouchInput& input, float realDt) override;

    // Inputs given back after the point they were made at: the replay has drifted.
    long late() const { return late_; }
    // Why the events stopped early (a malformed chunk), empty when they did not.
    const std::string& error() const { return error_; }
    bool ended() const { return ended_; }  // the recording's run ended (not a cut file)

private:
    bool peek();
    void consume() { havePeek_ = false; }
    void dispatchPoint(long count);
    void armHook();  // the engine calls the hook from the next input's point only
    void apply(const InputEvent& e);

    ReplayFile file_;
    size_t chunk_ = 0;
    std::unique_ptr<EventReader> reader_;
    Item item_;
    bool havePeek_ = false;
    long stepsLeft_ = 0;
    bool inLastStep_ = false;  // the step under way is the one the next events belong to
    Engine* engine_ = nullptr;
    long late_ = 0;
    std::string error_;
    bool ended_ = false;
};

}  // namespace qm::replay
