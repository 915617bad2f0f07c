#pragma once
// The ad server's inventory: which ad units it fills and with what. Read from the server's
// "/inventory.json", outside input like any download, so every field is checked and capped and
// a unit that breaks a rule is dropped (the others still serve).
//
//   {"network": "Quillmart House",
//    "units": [{"id": "3f9c2a7be41d0586", "format": "interstitial", "countdown_s": 5,
//               "revenue": 0.004, "reward": {"label": "coins", "amount": 1},
//               "creatives": [{"id": "inter-1", "image": "/creatives/inter-1.png",
//                              "click_url": "https://example.org/"}]}]}
//
// "id" is 16 hex digits, or "*" for any unit of that format. "image" is a path on the ad server
// or an http(s) address.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AdSdk.h"

namespace qm {

struct AdCreative {
    std::string id;
    std::string imageUrl;  // absolute
    std::string clickUrl;  // http(s) or empty
};

struct AdUnitDef {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    float countdownSeconds = 5;  // real seconds before the close button (and the reward)
    double revenue = 0;
    AdReward reward;
    std::vector<AdCreative> creatives;
};

struct AdInventory {
    static constexpr std::size_t kMaxUnits = 64;
    static constexpr std::size_t kMaxCreatives = 16;
    static constexpr float kMaxCountdownSeconds = 30;

    std::string network = "Quillmart House";
    std::vector<AdUnitDef> units;
    int dropped = 0;  // entries refused by the checks

    // The unit serving `adUnitId` in that format (an exact id before a "*" entry), or null.
    const AdUnitDef* find(std::string_view adUnitId, AdFormat format) const;

    // The inventory, or none with a one-line error. `serverBase` resolves server paths.
    static std::optional<AdInventory> parse(std::string_view text, const std::string& serverBase,
                                            std::string* error);
};

bool isAdUnitId(std::string_view s);

}  // namespace qm
