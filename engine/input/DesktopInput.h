#pragma once
// The desktop backend: keyboard, mouse and game controller mapped onto the touch layer.
//   WASD / arrows / left stick   movement joystick     mouse (right button held) / right stick  look
//   Space / A  jump   Shift / left stick press  sprint   E, left click on nothing / X  action
//   F / Y  pick up or drop   Q / B  item action   Esc / Start  pause
// The left mouse button and every SDL finger also act as touches, so taps and on-screen
// controls work with the mouse. Events arrive in neutral form (see SdlInputAdapter for SDL).
#include <map>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"

namespace qm {

enum class Key { W, A, S, D, Up, Down, Left, Right, Space, LeftShift, E, F, Q, Escape };
enum class PadAxis { LeftX, LeftY, RightX, RightY };  // -1…1, +Y up
enum class PadButton { South, East, West, North, Start, LeftStick };

class DesktopInput : public InputSource {
public:
    float mouseDegreesPerPixel = 0.1f;
    float padLookDegreesPerSecond = 180;
    float padDeadZone = 0.15f;
    bool lookWithoutButton = false;  // pointer captured: every mouse move turns the view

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

    void pump(TouchInput& input, float realDt) override;

private:
    TouchInput& input_;
    std::map<Key, bool> keys_;
    std::map<PadAxis, float> axes_;
    bool rightHeld_ = false;
};

}  // namespace qm
