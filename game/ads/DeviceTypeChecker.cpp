/*
 * Works out the physical diagonal from pixels and dots per inch, then combines it with the side
 * ratio to choose the device type.
 */
#include "game/ads/DeviceTypeChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"

namespace qm {

DeviceTypeChecker::ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
    return GetDeviceType(Engine::current());
}

DeviceTypeChecker::ENUM_Device_Type DeviceTypeChecker::GetDeviceType(Engine& engine) {
    const Screen& screen = engine.service<Screen>();
    const int longSide = std::max(screen.width(), screen.height());
    // At least 1, so a screen reporting a zero side cannot cause a division by zero below.
    const int shortSide = std::max(1, std::min(screen.width(), screen.height()));
    // Whole-number quotient: 2.0 and above is a tall phone whatever its size.
    const bool tall = longSide / shortSide > 1;
    // Either test alone makes a phone. 1536 x 2048 at 264 dpi is about 9.7 inches with quotient 1,
    // so a tablet; 1080 x 2400 has quotient 2, so a phone.
    return DeviceDiagonalSizeInInches(engine) <= kPhoneDiagonalInches || tall ? ENUM_Device_Type::Phone
                                                                              : ENUM_Device_Type::Tablet;
}

float DeviceTypeChecker::DeviceDiagonalSizeInInches(Engine& engine) {
    const Screen& screen = engine.service<Screen>();
    const float dpi = screen.dpi() > 0 ? screen.dpi() : Screen::kDefaultDpi;
    const float w = float(screen.width()) / dpi, h = float(screen.height()) / dpi;
    return std::sqrt(w * w + h * h);
}

}  // namespace qm
