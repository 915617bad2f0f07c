/*
 * Turns the recorded items back into calls on the engine. One item at a time is held in item_:
 * peek() fetches it, consume() lets it go, and next(), pump() and dispatchPoint() draw from that
 * same stream. next() hands the loop a step or another event; while the last step of a run of
 * steps is under way, pump() and the dispatch hook take the inputs that belong inside it. Inputs
 * they leave behind are applied by the following next() and counted as late.
 */
#include "engine/replay/ReplayPlayer.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/device/AppFocus.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/Screen.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/UiSystem.h"

namespace qm::replay {

ReplayPlayer::ReplayPlayer(ReplayFile file) : file_(std::move(file)) {}

ReplayPlayer::~ReplayPlayer() {
    // The engine is given this object as a touch source and a hook that captures `this`, so both
    // must be withdrawn before the player goes.
    detach();
}

// The place in the recording is left alone, so attaching to a restarted game's engine carries on
// with the next item. The engine has to outlive the attachment, since detach() calls into it.
void ReplayPlayer::attach(Engine& engine) {
    detach();
    engine_ = &engine;
    engine.service<TouchInput>().addSource(*this);
    engine.dispatchHook = [this](long count) { dispatchPoint(count); };
}

void ReplayPlayer::detach() {
    if (!engine_) return;
    engine_->service<TouchInput>().removeSource(*this);
    engine_->dispatchHook = nullptr;
    engine_->dispatchHookAt = Engine::kNoDispatchHook;
    engine_ = nullptr;
}

// Moves over chunk ends by itself: a reader that stops without an error is dropped and the next
// chunk gets a fresh one. After an error the loop no longer runs, so later calls return false.
bool ReplayPlayer::peek() {
    if (havePeek_) return true;
    while (error_.empty()) {
        if (!reader_) {
            if (chunk_ >= file_.events.size()) return false;
            reader_ = std::make_unique<EventReader>(file_.events[chunk_++]);
        }
        if (reader_->next(item_)) return havePeek_ = true;
        // chunk_ has already moved on by one, so the first event chunk is called 1, the number
        // readReplay() gives it too.
        if (!reader_->error.empty())
            error_ = "event chunk " + std::to_string(chunk_) + " holds " + reader_->error;
        reader_.reset();
    }
    return false;
}

// An input with slot kSlotDispatch + 7 sets the hook to count 7; another kind of item at the
// front, or a step that is not the last of its run, turns it off. The peek() here refills item_ if
// it was consumed, so callers copy what they need from it first.
void ReplayPlayer::armHook() {
    if (!engine_) return;
    engine_->dispatchHookAt = inLastStep_ && peek() && item_.kind == Item::Kind::Input && item_.slot >= kSlotDispatch
                                  ? item_.slot - kSlotDispatch
                                  : Engine::kNoDispatchHook;
}

ReplayPlayer::Next ReplayPlayer::next() {
    // With inLastStep_ false, a dispatch point reached while the inputs below are applied takes
    // nothing from the stream.
    inLastStep_ = false;
    armHook();
    Next n;
    // The Steps item stays in item_ until its last step, which is why dt can still be read here.
    // With three steps the first call leaves stepsLeft_ at 2, the second at 1 and the third at 0;
    // only then is the item consumed and the step given the inputs that follow.
    if (stepsLeft_ > 0) {
        n.kind = Next::Kind::Step;
        n.dt = item_.dt;
        inLastStep_ = --stepsLeft_ == 0;
        if (inLastStep_) consume();
        armHook();
        return n;
    }
    while (peek()) {
        Item& it = item_;
        switch (it.kind) {
            case Item::Kind::Input:
                // Between frames (or left over from a step that ended before its point came).
                if (it.slot != kSlotBetween) ++late_;
                apply(it.input);
                consume();
                continue;
            case Item::Kind::Steps:
                n.kind = Next::Kind::Step;
                n.dt = it.dt;
                stepsLeft_ = it.steps - 1;
                inLastStep_ = stepsLeft_ == 0;
                if (inLastStep_) consume();
                armHook();
                return n;
            case Item::Kind::Hash:
                n.kind = Next::Kind::Check;
                n.hash = it.hash;
                consume();
                return n;
            case Item::Kind::Failure:
                n.kind = Next::Kind::Failure;
                n.text = it.text;
                consume();
                return n;
            case Item::Kind::Restart:
                n.kind = Next::Kind::Restart;
                n.restart = it.restart;
                n.files = std::move(it.files);
                consume();
                return n;
            // Returns the default kind, End, which is also what running out of chunks or meeting a
            // malformed one gives; ended_ tells a finished run from those.
            case Item::Kind::End:
                consume();
                ended_ = true;
                return n;
        }
    }
    return n;
}

// Stops at the first item that is not a pump input, so the recorded order holds, then sets the
// hook for what comes next.
void ReplayPlayer::pump(TouchInput&, float) {
    if (!inLastStep_) return;
    while (peek() && item_.kind == Item::Kind::Input && item_.slot == kSlotPump) {
        apply(item_.input);
        consume();
    }
    armHook();
}

// Takes the inputs at the front whose point is at or before `count`: at 9, inputs for 7 and 9 are
// applied and one for 12 stays, with the hook then set to 12.
void ReplayPlayer::dispatchPoint(long count) {
    if (!inLastStep_) return;
    while (peek() && item_.kind == Item::Kind::Input && item_.slot >= kSlotDispatch &&
           item_.slot - kSlotDispatch <= count) {
        apply(item_.input);
        consume();
    }
    armHook();
}

// Numbers that become enum values are checked against a range before the cast, and one outside it
// is ignored. The callers consume the item even then, and also when no engine is attached.
void ReplayPlayer::apply(const InputEvent& e) {
    if (!engine_) return;
    TouchInput& in = engine_->service<TouchInput>();
    ui::UiSystem& ui = engine_->service<ui::UiSystem>();
    const glm::vec2 at(e.a, e.b);
    switch (e.op) {
        case InputOp::HoldAxis:
            return in.holdAxis(e.name, e.source, e.a);
        case InputOp::AxisDelta:
            return in.addAxisDelta(e.name, e.a);
        case InputOp::HoldButton:
            return in.holdButton(e.name, e.source, e.i != 0);
        case InputOp::TouchBegan:
            return in.touchBegan(e.i, at);
        case InputOp::TouchMoved:
            return in.touchMoved(e.i, at);
        case InputOp::TouchEnded:
            return in.touchEnded(e.i, at);
        case InputOp::ReleaseAll:
            return in.releaseAll();
        case InputOp::LastDevice:
            if (e.i >= int(InputDevice::Touch) && e.i <= int(InputDevice::Gamepad)) in.setLastDevice(InputDevice(e.i));
            return;
        case InputOp::PointerDown:
            ui.pointerDown(at, e.i);
            return;
        case InputOp::PointerMove:
            ui.pointerMove(at, e.i);
            return;
        case InputOp::PointerUp:
            ui.pointerUp(at, e.i);
            return;
        case InputOp::Wheel:
            ui.wheel(at, e.c);
            return;
        case InputOp::Text:
            ui.textInput(e.name);
            return;
        case InputOp::UiKey:
            if (e.i >= int(ui::UiKey::Backspace) && e.i <= int(ui::UiKey::End)) ui.keyDown(ui::UiKey(e.i));
            return;
        case InputOp::BindKey:
            if (!e.name.empty() && e.i >= int(Key::A) && e.i <= int(Key::Backspace))
                KeyBindings::shared().bind(e.name, Key(e.i));
            return;
        case InputOp::BindPad:
            if (!e.name.empty() && e.i >= int(PadButton::South) && e.i <= int(PadButton::LeftStick))
                KeyBindings::shared().bind(e.name, PadButton(e.i));
            return;
        case InputOp::CancelCapture:
            return KeyBindings::shared().cancelCapture();
        case InputOp::Focus:
            return engine_->service<AppFocus>().setPaused(e.i != 0);
        case InputOp::ScreenSize:
            // The comparisons are false for NaN, so the casts to int below only get values from 1
            // to 16384.
            if (e.a >= 1 && e.b >= 1 && e.a <= 16384 && e.b <= 16384) {
                in.screenSize = at;
                engine_->service<Screen>().setSize(int(e.a), int(e.b));
                engine_->service<Screen>().setDpi(e.c);
            }
            return;
        case InputOp::Reachability:
            if (e.i >= int(Reachability::NotReachable) && e.i <= int(Reachability::ReachableViaLocalAreaNetwork))
                engine_->service<NetworkReachability>().setOverride(Reachability(e.i));
            return;
        case InputOp::Count:
            return;
    }
}

}  // namespace qm::replay
