#pragma once
// Phones from tablets, for the ad layouts (banner width, app-open view): a phone has a screen
// diagonal of at most 6.5 inches or a long side at least twice the short one.
namespace qm {

class Engine;

class DeviceTypeChecker {
public:
    enum class ENUM_Device_Type : int { Tablet = 0, Phone = 1, other = 2 };

    // Of the current engine's screen. Never answers `other`.
    static ENUM_Device_Type GetDeviceType();
    static ENUM_Device_Type GetDeviceType(Engine& engine);
    // sqrt((width / dpi)^2 + (height / dpi)^2), screen pixels and dots per inch.
    static float DeviceDiagonalSizeInInches(Engine& engine);

    static constexpr float kPhoneDiagonalInches = 6.5f;
};

}  // namespace qm
