#pragma once
// Records a run as a replay file (ReplayFile.h): listens on the engine's input tap, takes each
// step's frame time, the state digests each game minute, restarts and failures. The file (when
// one is named) gets each chunk as it is made, at least once a game minute, and every restart
// point (the run's start, each restart of the game) keeps its header, so the last few minutes can
// be written as a file of their own that replays from that point.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/InputTap.h"
#include "engine/replay/ReplayEvents.h"
#include "engine/replay/ReplayFile.h"

namespace qm::replay {

class ReplayRecorder : public InputTap {
public:
    static constexpr size_t kChunkBytes = 32 * 1024;  // a chunk closes at this size or at a minute
    static constexpr size_t kRestartPointsKept = 16;

    explicit ReplayRecorder(Header start);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Writes the recording so far to `path` and every chunk after it; false with the reason.
    bool writeTo(const std::string& path, std::string& error);

    void step(float dt);
    void input(const InputEvent& event, InputSlot slot) override;
    void hash(const StateHash& h);       // closes the chunk
    void failure(const std::string& text);
    // The game restarted: `after` is the state it starts again from (a restart point).
    void restart(RestartKind kind, Header after);
    void finish();  // the run's end

    // The recording from the latest restart point at least `minutes` game minutes before
    // `nowSeconds` (else the earliest kept), as a file of its own.
    std::string cut(double nowSeconds, double minutes);
    long steps() const { return steps_; }  // the run's steps so far
    size_t bytes() const;                  // the chunks so far

private:
    struct Point {
        Header header;
        size_t firstChunk;
    };
    void closeChunk();
    EventWriter events_;
    std::vector<std::string> chunks_;  // framed event chunks
    std::vector<Point> points_;
    std::FILE* out_ = nullptr;
    long steps_ = 0;
};

}  // namespace qm::replay
