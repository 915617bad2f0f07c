#pragma once
// The events of a replay file's chunks, in the order they happened:
//   steps     tag 0, varint n: n engine steps at the current frame time (the events after it
//             belong to the last of them, or come between it and the next)
//   dt        tag 1, float bits; tag 2, zigzag change in whole microseconds (a window's frames)
//   input     tag 16 + op, zigzag change of the slot (InputTap.h) since the last input of the
//             step (the first of a step: since the first of the step before), then the op's fields; names and sources through the chunk's string table
//             (varint index; the next free index is followed by the new string); positions as
//             the zigzag change of their float bits from the chunk's last position (a drag moves
//             a little each frame), an axis value as the change of its bits from the last value
//             held on that axis name
//   hash      tag 3: the game minute and the state's digests (StateHash)
//   restart   tag 4, u8 kind: the game was quit (1) or killed (2) and started again, then the
//             data folder's files as the new start found them (a kill leaves what a write in
//             flight happened to land)
//   failure   tag 5, text: what the recording's own checks found there
//   end       tag 6: the run ended here
// Each chunk starts afresh: no string and no frame time carries over from the one before.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/InputTap.h"
#include "engine/replay/Bytes.h"
#include "engine/replay/ReplayFile.h"

namespace qm::replay {

// What the game was at the end of a game minute, as digests of its parts.
struct StateHash {
    std::int64_t minute = 0;
    std::uint64_t save = 0;       // the save's bytes
    double cash = 0;
    std::uint64_t customers = 0;  // the customers' positions
    std::uint64_t objects = 0;    // loose objects' positions
    std::uint64_t random = 0;     // the random generator's state
    // The parts that differ from another, in words ("cash 12.50 against 13.00, the save's bytes"),
    // empty when none does.
    std::string differences(const StateHash& replayed) const;
};

enum class RestartKind : std::uint8_t { Quit = 1, Kill = 2 };

struct Item {
    enum class Kind { Steps, Input, Hash, Restart, Failure, End };
    Kind kind = Kind::Steps;
    long steps = 0;
    float dt = 0;  // with Steps
    InputEvent input;
    InputSlot slot = 0;
    StateHash hash;
    RestartKind restart = RestartKind::Quit;
    std::vector<DataFile> files;  // with Restart
    std::string text;
};

// What both ends of a chunk keep from item to item: each item is coded against these.
struct DeltaState {
    float dt = 0;
    std::int64_t micros = 0;
    InputSlot lastSlot = 0, firstSlot = 0;
    bool firstOfStep = true;
    std::int64_t lastX = 0, lastY = 0;
    std::map<std::string, std::int64_t, std::less<>> lastAxis;
};

class EventWriter {
public:
    // Takes one step of `dt` seconds; a window's frame times are whole microseconds.
    void step(float dt);
    void input(const InputEvent& e, InputSlot slot);
    void hash(const StateHash& h);
    void restart(RestartKind k, const std::vector<DataFile>& files);
    void failure(std::string_view text);
    void end();
    // The chunk's payload so far; the writer starts a fresh chunk.
    std::string take();
    size_t size() const { return w_.out.size(); }

private:
    void flushSteps();
    void name(const std::string& s);
    ByteWriter w_;
    std::map<std::string, std::uint64_t, std::less<>> strings_;
    long pending_ = 0;
    bool haveDt_ = false;
    DeltaState d_;
};

// Reads one chunk's payload; false at its end or on a malformed item (then `error` says so).
class EventReader {
public:
    explicit EventReader(std::string_view payload) : r_(payload) {}
    bool next(Item& out);
    std::string error;

private:
    bool name(std::string& out);
    ByteReader r_;
    std::vector<std::string> strings_;
    DeltaState d_;
};

}  // namespace qm::replay
