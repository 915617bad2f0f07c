#pragma once
// The ad facade's request contract. The facade itself (choosing and showing interstitials,
// rewarded videos, the in-house promotion) is filled in with the advertising package; until a
// facade component exists in the process, Instance() is null and every caller takes its own
// "No Ads" path.
#include <functional>

#include "engine/core/Component.h"

namespace qm {

class AddsCalling : public Component {
public:
    // The first facade created wins; a later one does not replace it. Reads null once the
    // winning facade's object has been destroyed.
    static AddsCalling* Instance();

    // A full-screen ad at a natural break. Returns at once; never reports whether it showed.
    virtual void ShowAds() {}
    // m_Reward: callback without arguments, or empty. Returns at once.
    virtual void ShowRewardedAds(std::function<void()> m_Reward) {}
    // Opens the app's own store page.
    virtual void ShowRating() {}
    // Shows the banner the ad settings choose (none, top or adaptive). Returns at once.
    virtual void ShowBanner() {}

protected:
    void awake() override;
};

}  // namespace qm
