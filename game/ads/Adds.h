#pragma once
// The ad settings component: the switches every ad decision reads (ads on or off, in-house
// promotion, banner kind, card play, interstitial share) and the device's memory class. One lives
// for the whole run: the first one created survives scene loads, and one created after it (the
// gameplay scene built again) removes its own object. The remote configuration that overrides
// some switches arrives with the advertising package.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace qm {

class Adds : public Component {
public:
    enum class BannerType : int { TopBanner = 0, SmartBanner = 1, None = 2 };
    enum class AdsPercentage : int { P100 = 0, P50 = 1 };
    enum class Status : int { Yes = 0, No = 1 };
    enum class Memory : int { None = 0, _1GB = 1, _2GB = 2, _3GB = 3, _4GB = 4 };

    // Null while no settings component is alive (e.g. a build without the ads package).
    static Adds* Instance();

    Status DisableAds = Status::No;        // Yes: every ad but rewarded videos is off
    Status DisableInhouse = Status::No;    // Yes: the in-house promotion views are off
    BannerType Banner = BannerType::None;  // which banner the facade shows
    Status GamblingStatus = Status::Yes;   // whether the card-play objects may be shown
    AdsPercentage Ads = AdsPercentage::P100;
    Memory LowMemoryDevice = Memory::_2GB;  // the memory class the game is built for
    int deviceMem = 0;                      // MB of system memory, read when created
    int deviceMemNeeded = 0;                // MB that LowMemoryDevice stands for

    static constexpr float kBannerDelaySeconds = 7.0f;  // game seconds after start
    // MB per memory class, None to _4GB.
    static int MemoryNeeded(Memory m);

    // Setters taking the remote document's texts.
    void SetAdsPercentage(const std::string& Percentage);  // exactly "50" -> P50, else P100
    void SetAdsStatus(const std::string& isActive);        // "yes" in any case -> DisableAds Yes
    void SetInhouseAdsStatus(const std::string& isActive);
    void SetGamblingStatus(const std::string& isActive);
    // True for "yes" in any letter case.
    static bool CheckStatus(const std::string& Status);
    // The screen is portrait (narrower than high unless an orientation was set).
    bool IsPortrait() const;
    // The device is a tablet by DeviceTypeChecker's measure.
    bool isIpad() const;
    // Whatever the memory fields hold: no ad is gated on memory.
    bool HaveMemory() const { return true; }

protected:
    void awake() override;
    void start() override;

private:
    Routine BannerLater();
    bool duplicate_ = false;
};

}  // namespace qm
