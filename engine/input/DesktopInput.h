#pragma once
// The desktop backend: keyboard, mouse and game controller mapped onto the touch layer.
//   WASD / arrows / left stick   movement joystick
//   right button held + mouse / right stick   look (the cursor stays free for the HUD)
//   Tab   mouse look on/off: the pointer is captured, every move turns the view and the left
//         button lands on the crosshair; Esc and a lost focus end it; a hidden look pad or an open
//         panel (TouchInput::panelOpen) let the pointer go until they are gone
//   Space / A  jump   Shift / left stick press  sprint   E / X  action   F / Y  pick up or drop
//   Q / B  item action   L  ledger   K  card album   Esc / Start  pause
//   (the shipped map: every key and pad button but the arrows is the player's to change, see
//   KeyBindings; while the controls panel waits for a key, the next press binds it instead)
// The left mouse button and every SDL finger act as touches, so taps on the world, drags on the
// look pad and the on-screen joystick work with the mouse. Events arrive in neutral form (see
// SdlInputAdapter for SDL).
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/TouchInput.h"

namespace qm {

enum class PadAxis { LeftX, LeftY, RightX, RightY };  // -1…1, +Y up

class DesktopInput : public InputSource {
public:
    float mouseDegreesPerPixel = 0.1f;
    float padLookDegreesPerSecond = 180;
    float padDeadZone = 0.15f;
    // Keys and sticks stand for the on-screen joystick, mouse and right stick for the look pad:
    // while the scene has those switched off (a panel or close-up is open) they do nothing, as a
    // finger would do nothing. Off for scenes and tests without on-screen controls.
    bool followOnScreenControls = false;

    explicit DesktopInput(TouchInput& input);
    ~DesktopInput() override;
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    void key(Key k, bool down);
    void mouseMotion(glm::vec2 position, glm::vec2 delta);        // pixels, bottom-left origin; delta +y up
    void mouseButton(int button, bool down, glm::vec2 position);  // 1 left, 3 right
    void finger(int id, int phase, glm::vec2 position);           // phase: 0 down, 1 move, 2 up
    void padAxis(PadAxis a, float value);
    void padButton(PadButton b, bool down);
    void focusLost();

    // Mouse look (Tab): asked for, and in force (asked for and a look pad takes part).
    void setMouseLook(bool on) { mouseLook_ = on; }
    bool mouseLook() const { return mouseLook_; }
    bool pointerCaptured() const { return mouseLook_ && lookAvailable_; }
    // The backend should hide the cursor and report relative motion: captured, or right-dragging.
    bool relativeMouse() const { return pointerCaptured() || rightHeld_; }

    void pump(TouchInput& input, float realDt) override;

private:
    TouchInput& input_;
    std::map<Key, bool> keys_;
    std::map<PadAxis, float> axes_;
    glm::vec2 mouseLookDegrees_{0};  // since the last frame
    bool rightHeld_ = false;
    bool mouseLook_ = false;
    bool lookAvailable_ = true;
};

}  // namespace qm
