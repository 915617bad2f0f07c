#pragma once
// The touch-controls layer (engine.service<TouchInput>()): named axes and buttons, the
// fingers on the screen, and the on-screen controls (joystick, look pad, buttons) that turn
// fingers into axes and buttons. Backends (desktop, scripted) write raw input at any time;
// at the start of each frame the layer settles it into the state every component reads during
// that frame, so a press made between two frames is seen, as pressed, for exactly one frame.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"
#include "engine/input/InputNames.h"
#include "engine/input/Touch.h"

namespace qm {

class Engine;
class InputSource;
class TouchControl;

// The device the player used last: on-screen prompts name its keys or buttons.
enum class InputDevice { Touch, KeyboardMouse, Gamepad };

class TouchInput : public System {
public:
    explicit TouchInput(Engine& engine) : engine_(engine) {}
    Engine& engine() const { return engine_; }

    // Read side: this frame's state ------------------------------------------------------------
    float axis(std::string_view name) const;
    bool button(std::string_view name) const;      // held
    bool buttonDown(std::string_view name) const;  // went down this frame
    bool buttonUp(std::string_view name) const;    // went up this frame
    int touchCount() const { return int(touches_.size()); }
    const Touch& touch(int index) const { return touches_[size_t(index)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    glm::vec2 move() const { return {axis(input::kHorizontal), axis(input::kVertical)}; }
    glm::vec2 look() const { return {axis(input::kLookX), axis(input::kLookY)}; }
    // A finger (not the desktop mouse) has touched the screen in this run: the on-screen stick
    // is drawn from then on.
    bool touchscreenUsed() const { return touchscreenUsed_; }
    // The device of the last key, pad button or stick pushed, mouse press or finger (a desktop
    // backend starts it at keyboard and mouse).
    InputDevice lastDevice() const { return lastDevice_; }
    void setLastDevice(InputDevice d);

    glm::vec2 screenSize{1280, 720};  // pixels; the window (or the headless screen) sets it

    // Write side: backends --------------------------------------------------------------------
    // A held contribution (a key pair, a stick) under a source name; contributions add up and
    // the sum is clamped to -1…1.
    void holdAxis(std::string_view name, std::string_view source, float value);
    // A one-frame amount (mouse or pad look), summed until the next frame takes it.
    void addAxisDelta(std::string_view name, float delta);
    // Held state of a button from one source; any source holding it holds the button.
    void holdButton(std::string_view name, std::string_view source, bool down);
    void touchBegan(int finger, glm::vec2 position);
    void touchMoved(int finger, glm::vec2 position);
    void touchEnded(int finger, glm::vec2 position);
    void releaseAll();  // focus lost: every held key, button and finger lets go

    void addSource(InputSource& s);
    void removeSource(InputSource& s);

    // On-screen controls register themselves while enabled.
    void addControl(TouchControl& c);
    void removeControl(TouchControl& c);
    // Whether an enabled joystick / look pad takes part now; desktop keys and mouse stand for
    // them and go quiet while the scene has them switched off.
    bool hasJoystick() const;
    bool hasLookPad() const;
    // The game shows a panel that is worked with the pointer: mouse look lets the pointer go
    // while this holds and takes it back after (set by the game each frame).
    bool panelOpen = false;

    // Controls write into the frame being settled.
    void controlAxis(std::string_view name, float value) { frameAxes_[std::string(name)] += value; }
    void controlButton(std::string_view name) { controlButtons_.emplace_back(name); }

    void earlyUpdate(float dt) override;

private:
    struct Finger {
        int id;
        glm::vec2 pos, reported;
        bool began = true, ended = false, gone = false;
    };
    struct Button {
        bool held = false, down = false, up = false;
    };

    Engine& engine_;
    std::vector<InputSource*> sources_;
    std::vector<TouchControl*> controls_;

    // Raw, as written by the backends.
    std::map<std::string, std::map<std::string, float>, std::less<>> heldAxes_;
    std::map<std::string, float, std::less<>> deltas_;
    std::map<std::string, std::map<std::string, bool>, std::less<>> heldButtons_;
    std::map<std::string, bool, std::less<>> pressedSince_;  // went down since the last frame
    std::vector<Finger> fingers_;

    // Settled, for this frame.
    std::map<std::string, float, std::less<>> frameAxes_;
    std::map<std::string, Button, std::less<>> frameButtons_;
    std::vector<std::string> controlButtons_;
    std::vector<Touch> touches_;
    bool touchscreenUsed_ = false;
    bool pumping_ = false;  // the backends are pumping: their writes are this frame's pump's
    InputDevice lastDevice_ = InputDevice::Touch;
    void noteSource(std::string_view source);
};

}  // namespace qm
