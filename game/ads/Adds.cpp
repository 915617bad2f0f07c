#include "game/ads/Adds.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/DeviceTypeChecker.h"

namespace qm {

namespace {

// QM_LOG=1 keeps the console on in the windowed game, for development.
bool consoleWanted() {
    const char* v = std::getenv("QM_LOG");
    return v && *v && std::string_view(v) != "0";
}
}  // namespace

Adds* Adds::Instance() {
    return InstanceSlot<Adds>::get();
}

int Adds::MemoryNeeded(Memory m) {
    switch (m) {
        case Memory::None:
            return 0;
        case Memory::_1GB:
            return 1500;
        case Memory::_2GB:
            return 2500;
        case Memory::_3GB:
            return 3500;
        case Memory::_4GB:
            return 4500;
    }
    return 0;
}

void Adds::awake() {
    if (Instance()) {
        // The run already has its settings (kept from an earlier scene): this copy goes.
        duplicate_ = true;
        engine().destroy(&gameObject());
    } else {
        InstanceSlot<Adds>::set(this);
    }
    deviceMem = engine().service<SystemInfo>().systemMemorySize();
    deviceMemNeeded = MemoryNeeded(LowMemoryDevice);
}

void Adds::start() {
    if (duplicate_) return;
    // Console logging is for development: the game switches it off for players. Headless runs
    // (tests, tools) keep it, and QM_LOG=1 keeps it in the window; log captures see every line.
    if (!engine().headless && !consoleWanted()) Log::setEnabled(false);
    engine().service<Screen>().keepAwake(true);
    engine().markPersistent(gameObject());
    startRoutine(BannerLater());
}

Routine Adds::BannerLater() {
    co_await wait(kBannerDelaySeconds);
    try {
        if (AddsCalling* ads = AddsCalling::Instance()) {
            ads->ShowBanner();
            co_return;
        }
    } catch (...) {
    }
    Log::info("ads", "No Ads");
}

bool Adds::CheckStatus(const std::string& Status) {
    if (Status.empty()) return false;
    std::string lower = Status;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "yes";
}

void Adds::SetAdsPercentage(const std::string& Percentage) {
    Ads = Percentage == "50" ? AdsPercentage::P50 : AdsPercentage::P100;
}

void Adds::SetAdsStatus(const std::string& isActive) {
    DisableAds = CheckStatus(isActive) ? Status::Yes : Status::No;
}

void Adds::SetInhouseAdsStatus(const std::string& isActive) {
    DisableInhouse = CheckStatus(isActive) ? Status::Yes : Status::No;
}

void Adds::SetGamblingStatus(const std::string& isActive) {
    GamblingStatus = CheckStatus(isActive) ? Status::Yes : Status::No;
}

bool Adds::IsPortrait() const {
    return engine().service<Screen>().isPortrait();
}

bool Adds::isIpad() const {
    return DeviceTypeChecker::GetDeviceType(engine()) == DeviceTypeChecker::ENUM_Device_Type::Tablet;
}

}  // namespace qm
