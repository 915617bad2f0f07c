/*
 * EventWriter packs steps, inputs, state hashes and restarts into tagged records, and
 * EventReader::next turns them back into one item per call. Steps are only counted until another
 * record, a new frame time or take() flushes them as a run, which keeps the order of events. Most
 * input values are stored as differences from earlier ones, and names as indexes into a table
 * built along the way. Writer and reader must therefore update their d_ state and string tables at
 * the same points, and a change to one side needs its mirror in the other.
 */
#include "engine/replay/ReplayEvents.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/replay/ReplayFile.h"

namespace qm::replay {
namespace {

// These values are the stored format. An input's tag is kInput plus its InputOp number, so
// renumbering the ops changes how existing bytes read.
enum Tag : std::uint8_t { kSteps = 0, kDtBits = 1, kDtMicros = 2, kHash = 3, kRestart = 4, kFailure = 5, kEnd = 6, kInput = 16 };
constexpr size_t kMaxStrings = 4096;

// The has... tests decide which fields an op carries. Writer and reader both ask them, so a
// changed answer changes the format on both sides at once.
bool hasName(InputOp op) {
    return op == InputOp::HoldAxis || op == InputOp::AxisDelta || op == InputOp::HoldButton ||
           op == InputOp::BindKey || op == InputOp::BindPad;
}
bool hasSource(InputOp op) {
    return op == InputOp::HoldAxis || op == InputOp::HoldButton;
}
// Ops with a point share one previous position, whichever op set it; a wheel event moves the base
// for the next touch.
bool hasPoint(InputOp op) {
    switch (op) {
        case InputOp::TouchBegan:
        case InputOp::TouchMoved:
        case InputOp::TouchEnded:
        case InputOp::PointerDown:
        case InputOp::PointerMove:
        case InputOp::PointerUp:
        case InputOp::Wheel:
        case InputOp::ScreenSize:
            return true;
        default:
            return false;
    }
}
bool hasInt(InputOp op) {
    switch (op) {
        case InputOp::HoldButton:
        case InputOp::TouchBegan:
        case InputOp::TouchMoved:
        case InputOp::TouchEnded:
        case InputOp::LastDevice:
        case InputOp::PointerDown:
        case InputOp::PointerMove:
        case InputOp::PointerUp:
        case InputOp::UiKey:
        case InputOp::BindKey:
        case InputOp::BindPad:
        case InputOp::Focus:
        case InputOp::Reachability:
            return true;
        default:
            return false;
    }
}
bool hasThird(InputOp op) {
    return op == InputOp::Wheel || op == InputOp::ScreenSize;
}
bool hasFirst(InputOp op) {
    return op == InputOp::HoldAxis || op == InputOp::AxisDelta;
}

// Widened to 64 bits so that the difference of two patterns cannot overflow. Close floats of one
// sign have close patterns: 1.0f and the next float up differ by 1, which takes one byte.
std::int64_t bitsOf(float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    return std::int64_t(v);
}
float floatOf(std::int64_t bits) {
    const auto v = std::uint32_t(bits);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// A frame time that is a whole number of microseconds (a window's measured frames).
bool wholeMicros(float dt, std::int64_t& micros) {
    // Accepted only if the reader's own formula gives back exactly the same float. 0.02f passes as
    // 20000, while 1.0f / 60 rounds to 16667, comes back as a different float and is stored as
    // bits instead. NaN fails the last comparison.
    const double us = std::round(double(dt) * 1e6);
    if (us < 0 || us > 1e9 || float(us * 1e-6) != dt) return false;
    micros = std::int64_t(us);
    return true;
}

}  // namespace

// Called on the recorded hash with the replayed one as `o`; an empty result means that none of the
// compared fields differ. The minute is not compared.
std::string StateHash::differences(const StateHash& o) const {
    std::string out;
    auto add = [&](const std::string& s) { out += (out.empty() ? "" : ", ") + s; };
    // Compared exactly but printed to two decimals, so the two amounts may look alike.
    if (cash != o.cash) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "cash (recorded %.2f, replayed %.2f)", cash, o.cash);
        add(buf);
    }
    if (save != o.save) add("the save's bytes");
    if (customers != o.customers) add("the customers' positions");
    if (objects != o.objects) add("the loose objects' positions");
    if (random != o.random) add("the random generator's state");
    return out;
}

// Goes before every other record, and does nothing when no steps wait, so a run of zero is never
// written.
void EventWriter::flushSteps() {
    if (pending_ == 0) return;
    w_.byte(kSteps);
    w_.varint(std::uint64_t(pending_));
    pending_ = 0;
}

// A run uses the frame time in force when it is read, so a change first closes the old run. Three
// steps of 0.02 and one of 0.01 give: micros +20000, steps 3, micros -10000, steps 1.
void EventWriter::step(float dt) {
    if (!haveDt_ || dt != d_.dt) {
        flushSteps();
        std::int64_t us = 0;
        if (wholeMicros(dt, us)) {
            w_.byte(kDtMicros);
            w_.zigzag(us - d_.micros);
            d_.micros = us;
        } else {
            // d_.micros stays as it was, here and in the reader: the next whole-microsecond time
            // is relative to the last such one.
            w_.byte(kDtBits);
            w_.f32(dt);
        }
        d_.dt = dt;
        haveDt_ = true;
    }
    ++pending_;
    d_.firstOfStep = true;
}

// An index equal to the table's size announces a new name, and its text follows; a known name is
// its index alone.
void EventWriter::name(const std::string& s) {
    auto it = strings_.find(s);
    if (it != strings_.end()) return w_.varint(it->second);
    const std::uint64_t index = strings_.size();
    w_.varint(index);
    w_.text(s);
    strings_.emplace(s, index);
}

void EventWriter::input(const InputEvent& e, InputSlot slot) {
    flushSteps();
    w_.byte(std::uint8_t(kInput + std::uint8_t(e.op)));
    // The first input after a step is measured from the first slot of the last step that had
    // input, later ones from the input before. Slots 5, 7 in two steps running are written as 5,
    // 2, 0, 2.
    if (d_.firstOfStep) {
        w_.zigzag(slot - d_.firstSlot);
        d_.firstSlot = slot;
        d_.firstOfStep = false;
    } else {
        w_.zigzag(slot - d_.lastSlot);
    }
    d_.lastSlot = slot;
    if (hasName(e.op)) name(e.name);
    if (hasSource(e.op)) name(e.source);
    // Typed text travels in `name` but bypasses the string table. It is cut to the length the
    // reader accepts.
    if (e.op == InputOp::Text) w_.text(e.name.substr(0, kMaxTextBytes));
    if (hasFirst(e.op)) {
        // Keyed by axis name alone, so HoldAxis and AxisDelta on one axis share a base. A new name
        // starts from 0.
        std::int64_t& last = d_.lastAxis[e.name];
        w_.zigzag(bitsOf(e.a) - last);
        last = bitsOf(e.a);
    }
    if (hasPoint(e.op)) {
        w_.zigzag(bitsOf(e.a) - d_.lastX);
        w_.zigzag(bitsOf(e.b) - d_.lastY);
        d_.lastX = bitsOf(e.a);
        d_.lastY = bitsOf(e.b);
    }
    if (hasThird(e.op)) w_.f32(e.c);
    if (hasInt(e.op)) w_.zigzag(e.i);
}

void EventWriter::hash(const StateHash& h) {
    flushSteps();
    w_.byte(kHash);
    w_.varint(std::uint64_t(h.minute));
    w_.u64(h.save);
    w_.f64(h.cash);
    w_.u64(h.customers);
    w_.u64(h.objects);
    w_.u64(h.random);
}

// The difference state and the string table carry on across a restart, in the reader too.
void EventWriter::restart(RestartKind k, const std::vector<DataFile>& files) {
    flushSteps();
    w_.byte(kRestart);
    w_.byte(std::uint8_t(k));
    writeDataFiles(w_, files);
}

void EventWriter::failure(std::string_view text) {
    flushSteps();
    w_.byte(kFailure);
    w_.text(text.substr(0, kMaxTextBytes));
}

void EventWriter::end() {
    flushSteps();
    w_.byte(kEnd);
}

// Hands over the bytes and resets what later records build on, so the next chunk can be decoded by
// a reader starting afresh. Clearing haveDt_ makes the next step write its frame time even if it
// is unchanged.
std::string EventWriter::take() {
    flushSteps();
    std::string out = std::move(w_.out);
    w_.out.clear();
    strings_.clear();
    haveDt_ = false;
    d_.micros = 0;
    d_.lastX = d_.lastY = 0;
    d_.lastSlot = d_.firstSlot = 0;
    d_.firstOfStep = true;
    d_.lastAxis.clear();
    return out;
}

bool EventReader::name(std::string& out) {
    const std::uint64_t index = r_.varint();
    if (r_.bad) return false;
    if (index < strings_.size()) {
        out = strings_[size_t(index)];
        return true;
    }
    // Only the next free index may introduce a name; a gap means the stream is malformed.
    if (index != strings_.size() || strings_.size() >= kMaxStrings) return false;
    out = r_.text(kMaxTextBytes);
    if (r_.bad) return false;
    strings_.push_back(out);
    return true;
}

// Frame time records only update d_ and loop on, as they yield no item. False at the end of the
// bytes leaves `error` untouched, while a malformed record sets it.
bool EventReader::next(Item& out) {
    for (;;) {
        if (r_.atEnd()) return false;
        const std::uint8_t tag = r_.byte();
        out = Item{};
        switch (tag) {
            case kSteps:
                out.kind = Item::Kind::Steps;
                out.steps = long(r_.varint());
                out.dt = d_.dt;
                d_.firstOfStep = true;
                if (r_.bad || out.steps <= 0 || out.steps > (1L << 40)) return error = "a bad run of steps", false;
                return true;
            case kDtBits:
                d_.dt = r_.f32();
                if (r_.bad || !std::isfinite(d_.dt) || d_.dt < 0) return error = "a bad frame time", false;
                continue;
            case kDtMicros:
                d_.micros += r_.zigzag();
                if (r_.bad || d_.micros < 0 || d_.micros > 1000000000) return error = "a bad frame time", false;
                // Must stay the same arithmetic as in wholeMicros, or replayed frame times would
                // drift from the recorded ones.
                d_.dt = float(double(d_.micros) * 1e-6);
                continue;
            case kHash:
                out.kind = Item::Kind::Hash;
                out.hash.minute = std::int64_t(r_.varint());
                out.hash.save = r_.u64();
                out.hash.cash = r_.f64();
                out.hash.customers = r_.u64();
                out.hash.objects = r_.u64();
                out.hash.random = r_.u64();
                if (r_.bad) return error = "a cut state check", false;
                return true;
            case kRestart: {
                const std::uint8_t k = r_.byte();
                if (r_.bad || (k != 1 && k != 2)) return error = "a bad restart", false;
                out.kind = Item::Kind::Restart;
                out.restart = RestartKind(k);
                if (!readDataFiles(r_, out.files)) return error = "a bad data folder", false;
                return true;
            }
            case kFailure:
                out.kind = Item::Kind::Failure;
                out.text = r_.text(kMaxTextBytes);
                if (r_.bad) return error = "a cut failure note", false;
                return true;
            case kEnd:
                out.kind = Item::Kind::End;
                return true;
            default:
                break;
        }
        // Refuses the unused tags between kEnd and kInput as well as those past the last op.
        if (tag < kInput || tag >= kInput + std::uint8_t(InputOp::Count)) return error = "an unknown event", false;
        out.kind = Item::Kind::Input;
        InputEvent& e = out.input;
        e.op = InputOp(tag - kInput);
        if (d_.firstOfStep) {
            d_.firstSlot += r_.zigzag();
            d_.lastSlot = d_.firstSlot;
            d_.firstOfStep = false;
        } else {
            d_.lastSlot += r_.zigzag();
        }
        out.slot = d_.lastSlot;
        if (r_.bad || out.slot < 0) return error = "a bad input slot", false;
        if (hasName(e.op) && !name(e.name)) return error = "a bad input name", false;
        if (hasSource(e.op) && !name(e.source)) return error = "a bad input source", false;
        if (e.op == InputOp::Text) e.name = r_.text(kMaxTextBytes);
        if (hasFirst(e.op)) {
            std::int64_t& last = d_.lastAxis[e.name];
            last += r_.zigzag();
            // The sum has to be a 32-bit pattern before floatOf narrows it.
            if (last < 0 || last > 0xffffffffLL) return error = "a bad axis value", false;
            e.a = floatOf(last);
        }
        if (hasPoint(e.op)) {
            d_.lastX += r_.zigzag();
            d_.lastY += r_.zigzag();
            if (d_.lastX < 0 || d_.lastX > 0xffffffffLL || d_.lastY < 0 || d_.lastY > 0xffffffffLL)
                return error = "a bad position", false;
            e.a = floatOf(d_.lastX);
            e.b = floatOf(d_.lastY);
        }
        if (hasThird(e.op)) e.c = r_.f32();
        if (hasInt(e.op)) {
            const std::int64_t i = r_.zigzag();
            if (i < -(1LL << 31) || i >= (1LL << 31)) return error = "a bad input number", false;
            e.i = int(i);
        }
        // One test covers the fields above, since `bad` stays set once a read fails.
        if (r_.bad) return error = "a cut input", false;
        // Any 32-bit pattern can arrive here, including those of infinity and NaN.
        if (!std::isfinite(e.a) || !std::isfinite(e.b) || !std::isfinite(e.c))
            return error = "an input that is not a number", false;
        return true;
    }
}

}  // namespace qm::replay
