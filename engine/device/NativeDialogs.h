#pragma once
// Native dialogs: SDL's message boxes in the window (modal, as a phone's native dialog is: the
// game waits while one is open). Requests are queued and shown from update, one at a time, never
// from inside a caller's frame logic. Runs without a display (headless, SDL's offscreen or dummy
// video driver) never block: each dialog is logged and answered at once with `headlessAnswer`
// (default: closed), so tests choose the player's press.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace qm {

class Engine;

struct DialogRequest {
    std::string title, message;
    std::vector<std::string> buttons;  // left to right
    int returnButton = 0;              // pressed by Enter
    // The index of the pressed button, or -1 when the dialog was closed without one.
    std::function<void(int)> onDone;
};

class NativeDialogs : public System {
public:
    explicit NativeDialogs(Engine& engine) : engine_(engine) {}

    void show(DialogRequest request);

    // Headless: the button index every dialog is answered with (-1: closed).
    int headlessAnswer = -1;
    // Every dialog shown in this run: what the player saw.
    const std::vector<DialogRequest>& shown() const { return shown_; }

    void update(float dt) override;

private:
    Engine& engine_;
    std::deque<DialogRequest> queue_;
    std::vector<DialogRequest> shown_;
};

}  // namespace qm
