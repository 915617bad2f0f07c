// The replay file on its own: every event comes back as written, a file being written is usable
// at every whole chunk, and bad files are refused with their reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/replay/Bytes.h"
#include "engine/replay/ReplayEvents.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayRecorder.h"

namespace qm::replay {
namespace {

// Stands for the running build on both sides: it goes into the headers written here and is what
// readReplay compares them with.
constexpr const char* kVersion = "quillmart test";

// Builds the same header on each call, so a test can write one and compare what was read with a
// fresh one.
Header smallHeader() {
    Header h;
    h.version = kVersion;
    h.seed = 7;
    h.firstScene = "Splash";
    h.mode = "autoplay";
    h.randomState = "1 2 3";
    h.dataFolder = {{"prefs.ini", "ToturialDone=1\n"}, {"settings.json", "{}"}};
    return h;
}

// Every kind of input, as the input layers make them.
std::vector<InputEvent> everyInput() {
    return {
        {.op = InputOp::HoldAxis, .name = "Horizontal", .source = "script", .a = 0.25f},
        {.op = InputOp::HoldAxis, .name = "Horizontal", .source = "script", .a = -0.3f},
        {.op = InputOp::AxisDelta, .name = "LookX", .a = 1.5f},
        {.op = InputOp::HoldButton, .name = "Jump", .source = "keyboard", .i = 1},
        {.op = InputOp::TouchBegan, .a = 100.5f, .b = 200.25f, .i = 0},
        {.op = InputOp::TouchMoved, .a = 101.f, .b = 199.f, .i = 0},
        {.op = InputOp::TouchEnded, .a = 101.f, .b = 199.f, .i = -1},
        {.op = InputOp::ReleaseAll},
        {.op = InputOp::LastDevice, .i = 2},
        {.op = InputOp::PointerDown, .a = 640, .b = 360, .i = -1000},
        {.op = InputOp::PointerMove, .a = 641, .b = 362, .i = -1000},
        {.op = InputOp::PointerUp, .a = 641, .b = 362, .i = -1000},
        {.op = InputOp::Wheel, .a = 10, .b = 20, .c = -2},
        {.op = InputOp::Text, .name = "Zoë's"},
        {.op = InputOp::UiKey, .i = 0},
        {.op = InputOp::BindKey, .name = "Jump", .i = 5},
        {.op = InputOp::BindPad, .name = "Pause", .i = 4},
        {.op = InputOp::CancelCapture},
        {.op = InputOp::Focus, .i = 1},
        {.op = InputOp::ScreenSize, .a = 1920, .b = 1080, .c = 96},
        {.op = InputOp::Reachability, .i = 2},
    };
}

// Writes one payload with steps, inputs, a state hash, a restart, a failure and the end mark, then
// reads it back in the same order. The comparisons are exact, floats included, because the format
// must not round what it stores.
TEST(ReplayEvents, EveryInputAndItsSlotComeBackAsWritten) {
    EventWriter w;
    w.step(1.0f / 60);
    const std::vector<InputEvent> inputs = everyInput();
    InputSlot slot = kSlotPump;
    // Raises the slot by 37 for each event, so no two share one and a slot attached to the wrong
    // event would show. The reading loop starts from kSlotPump again and adds the same amount.
    for (const InputEvent& e : inputs) w.input(e, slot += 37);
    w.step(0.016123f);  // a window's frame, whole microseconds
    w.input(inputs[0], kSlotBetween);
    // The fields hold different numbers, so two of them swapped in the encoding could not pass
    // unnoticed.
    w.hash({.minute = 3, .save = 11, .cash = 12.5, .customers = 13, .objects = 14, .random = 15});
    w.restart(RestartKind::Kill, {{"Loomhall.Data", "bytes"}});
    w.failure("minute 3: a fault");
    w.end();

    const std::string payload = w.take();
    EventReader r(payload);
    Item it;
    ASSERT_TRUE(r.next(it));
    EXPECT_EQ(it.kind, Item::Kind::Steps);
    EXPECT_EQ(it.dt, 1.0f / 60);
    slot = kSlotPump;
    for (const InputEvent& e : inputs) {
        ASSERT_TRUE(r.next(it)) << int(e.op) << ": " << r.error;
        EXPECT_EQ(it.input, e) << int(e.op);
        EXPECT_EQ(it.slot, slot += 37);
    }
    ASSERT_TRUE(r.next(it));
    EXPECT_EQ(it.dt, 0.016123f);
    ASSERT_TRUE(r.next(it));
    EXPECT_EQ(it.slot, kSlotBetween);
    ASSERT_TRUE(r.next(it));
    EXPECT_EQ(it.hash.cash, 12.5);
    EXPECT_EQ(it.hash.random, 15u);
    ASSERT_TRUE(r.next(it));
    EXPECT_EQ(it.restart, RestartKind::Kill);
    ASSERT_EQ(it.files.size(), 1u);
    EXPECT_EQ(it.files[0].bytes, "bytes");
    ASSERT_TRUE(r.next(it));
    EXPECT_EQ(it.text, "minute 3: a fault");
    ASSERT_TRUE(r.next(it));
    EXPECT_EQ(it.kind, Item::Kind::End);
    // next returns false both at the end and on broken data; the empty error is what tells a clean
    // end from a fault.
    EXPECT_FALSE(r.next(it));
    EXPECT_EQ(r.error, "");
}

// Equal states give an empty text, so the result also serves as the test for equality. Otherwise
// the differing parts are joined with commas, and cash shows both amounts with two decimals: 20
// against 19.5 reads "recorded 20.00, replayed 19.50".
TEST(ReplayEvents, AStateDifferenceNamesEachPartThatDiffers) {
    const StateHash a{.minute = 4, .save = 1, .cash = 20, .customers = 2, .objects = 3, .random = 4};
    StateHash b = a;
    EXPECT_EQ(a.differences(b), "");
    b.cash = 19.5;
    b.objects = 9;
    EXPECT_EQ(a.differences(b), "cash (recorded 20.00, replayed 19.50), the loose objects' positions");
}

// A directory of its own for each test. mkdtemp writes the unique name over the X's in place,
// which is why the template is a mutable string. The destructor also runs when a failed ASSERT
// leaves the test early.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tpl = (std::filesystem::temp_directory_path() / "qm-replay-file-XXXXXX").string();
        path = ::mkdtemp(tpl.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// A killed recording leaves what it flushed: the file on disk, read while the run still goes on,
// holds every chunk closed so far.
TEST(ReplayRecorder, AFileBeingWrittenHoldsEveryClosedChunk) {
    // Declared before the recorder and so destroyed after it: the recorder is gone before its
    // directory is removed.
    TempDir dir;
    const std::string path = (dir.path / "run.qmreplay").string();
    ReplayRecorder rec(smallHeader());
    std::string error;
    ASSERT_TRUE(rec.writeTo(path, error)) << error;
    for (int minute = 1; minute <= 2; ++minute) {
        // 3600 steps of 1/60 second make one game minute. The hash after them closes the chunk, so
        // two rounds leave two chunks on disk.
        for (int i = 0; i < 3600; ++i) rec.step(1.0f / 60);
        rec.input({.op = InputOp::TouchBegan, .a = 1, .b = 2}, kSlotPump);
        rec.hash({.minute = minute});
    }
    rec.step(1.0f / 60);  // the open chunk: not on disk yet
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    const ReadResult r = readReplay(bytes, kVersion);
    ASSERT_TRUE(r.file) << r.error;
    EXPECT_EQ(r.file->header, smallHeader());
    EXPECT_EQ(r.file->events.size(), 2u);
    // An empty note means the reader found no cut tail: the open chunk stays in memory and leaves
    // no half-written bytes in the file.
    EXPECT_EQ(r.note, "");
    // The compact form: two game minutes of steps with an input each.
    EXPECT_LT(bytes.size(), 400u);
}

// The recording of a run with restarts, cut to its last minutes: it starts at the latest restart
// point far enough back, with that point's data folder.
TEST(ReplayRecorder, ACutStartsAtTheLatestRestartPointFarEnoughBack) {
    ReplayRecorder rec(smallHeader());
    auto minute = [&](int m) {
        for (int i = 0; i < 3600; ++i) rec.step(1.0f / 60);
        rec.hash({.minute = m});
    };
    minute(1);
    Header restarted = smallHeader();
    // Matches the one minute played so far; the cut compares this time with the moment it has to
    // reach back to.
    restarted.startSeconds = 60;
    restarted.dataFolder = {{"Loomhall.Data", "after the kill"}};
    rec.restart(RestartKind::Kill, restarted);
    minute(2);
    minute(3);
    minute(4);
    // The second argument of cut is in minutes. At 240 seconds, 1.5 minutes back is 150, and the
    // restart at 60 lies before that, so the file starts there with the chunks of minutes 2 to 4.
    // At 140 the mark is 50, the restart is too late, and the file starts at 0 with five chunks:
    // four minutes and the restart's own.
    for (auto [now, expectedStart, chunks] : {std::tuple{240.0, 60.0, 3u}, std::tuple{140.0, 0.0, 5u}}) {
        const ReadResult r = readReplay(rec.cut(now, 1.5), kVersion);
        ASSERT_TRUE(r.file) << r.error;
        EXPECT_EQ(r.file->header.startSeconds, expectedStart);
        EXPECT_EQ(r.file->events.size(), chunks);
        if (expectedStart > 0) {
            // The steps of the one minute before the restart, so step numbers still count from the
            // start of the whole run.
            EXPECT_EQ(r.file->header.startStep, 3600);
            EXPECT_EQ(r.file->header.dataFolder, restarted.dataFolder);
        }
    }
}

// A file made as the recorder makes one, then spoilt.
std::string goodFile() {
    // Makes two event chunks: the hash closes the first, finish closes the second. No restart was
    // recorded, so the cut has just the beginning to start from and returns the whole recording.
    ReplayRecorder rec(smallHeader());
    for (int i = 0; i < 600; ++i) rec.step(1.0f / 60);
    rec.hash({.minute = 1});
    for (int i = 0; i < 600; ++i) rec.step(1.0f / 60);
    rec.finish();
    return rec.cut(0, 0);
}
// Finds where the first event chunk begins. After the magic and the 4-byte format number comes the
// header chunk, which opens with its payload length and takes 8 bytes besides the payload. A
// payload of 100 bytes puts the result at the magic's size plus 112.
size_t secondChunkAt(const std::string& file) {
    ByteReader r(std::string_view(file).substr(kMagic.size() + 4));
    return kMagic.size() + 4 + 8 + r.u32();
}

struct BadFile {
    const char* what;
    std::string bytes;
    const char* error;  // a part of the reason given
};

TEST(ReplayFile, RefusesBadFilesWithTheirReason) {
    const std::string good = goodFile();
    const size_t events = secondChunkAt(good);
    Header other = smallHeader();
    other.version = "quillmart 0.0";
    Header hostile = smallHeader();
    // A name that climbs out of the folder makes the whole header malformed; the entry is not just
    // skipped.
    hostile.dataFolder = {{"../../.bashrc", "rm -rf ~"}};
    std::string corrupt = good;
    // Flips one bit beyond the chunk's 8 bytes of framing. The length still fits, so the checksum
    // is what has to notice.
    corrupt[events + 20] ^= 0x40;
    std::string wrongFormat = good;
    // The format number follows the magic with its low byte first, so this one byte turns it into
    // 9.
    wrongFormat[kMagic.size()] = 9;
    const std::vector<BadFile> cases = {
        {"empty", "", "not a replay file"},
        {"a save file", std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff", 9), "not a replay file"},
        {"another format", wrongFormat, "replay format 9, this build reads format 1"},
        {"another version", fileStart() + encodeHeader(other), "recorded by quillmart 0.0, this is quillmart test"},
        {"cut in the header", good.substr(0, events - 5), "cut before its header ends"},
        {"a corrupt chunk", corrupt, "is corrupt (its checksum does not match)"},
        {"a file name leaving the data folder", fileStart() + encodeHeader(hostile), "header is malformed"},
        {"an events chunk first", fileStart() + chunk(ChunkKind::Events, ""), "header is malformed"},
    };
    for (const BadFile& c : cases) {
        const ReadResult r = readReplay(c.bytes, kVersion);
        EXPECT_FALSE(r.file) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(ReplayFile, ACutTailKeepsEveryWholeChunkAndSaysSo) {
    const std::string good = goodFile();
    const ReadResult whole = readReplay(good, kVersion);
    ASSERT_TRUE(whole.file) << whole.error;
    ASSERT_EQ(whole.file->events.size(), 2u);
    // Three missing bytes break the last chunk alone. Unlike a cut in the header this is no error:
    // the first chunk is still playable, and the note reports the loss.
    const ReadResult cut = readReplay(good.substr(0, good.size() - 3), kVersion);
    ASSERT_TRUE(cut.file) << cut.error;
    EXPECT_EQ(cut.file->events.size(), 1u);
    EXPECT_NE(cut.note.find("replaying the 1 whole event chunks before it"), std::string::npos) << cut.note;
}

}  // namespace
}  // namespace qm::replay
