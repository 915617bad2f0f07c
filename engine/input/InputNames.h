#pragma once
// The named axes and buttons of the touch layer. Axes read -1…1 for the movement joystick;
// the look axes are per-frame turns in degrees at a rotation speed of 1.

namespace qm::input {

inline constexpr const char* kHorizontal = "Horizontal";  // joystick x: +1 right
inline constexpr const char* kVertical = "Vertical";      // joystick y: +1 forward
inline constexpr const char* kLookX = "Look X";           // degrees this frame, + turns right
inline constexpr const char* kLookY = "Look Y";           // degrees this frame, + looks up

inline constexpr const char* kJump = "Jump";
inline constexpr const char* kSprint = "Sprint";
inline constexpr const char* kAction = "Action";          // use the aimed object
inline constexpr const char* kPickDrop = "PickDrop";      // pick up or drop
inline constexpr const char* kItemAction = "ItemAction";  // put the carried box's items on the rack
inline constexpr const char* kPause = "Pause";
inline constexpr const char* kLedger = "Ledger";  // the shop's books
inline constexpr const char* kAlbum = "Album";    // the card collection

inline constexpr int kMouseFinger = -1;  // the desktop mouse acts as this finger

// Sources of held axes and buttons that name a device (TouchInput::lastDevice).
inline constexpr const char* kKeyboardSource = "keyboard";
inline constexpr const char* kPadSource = "pad";

}  // namespace qm::input
