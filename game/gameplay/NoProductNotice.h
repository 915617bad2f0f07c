#pragma once
// The "No products on the shelves" notice: a short strip at the top of the HUD, under every panel,
// that catches no clicks. It goes after a few seconds, or as soon as a rack holds stock again.
#include "engine/core/Component.h"

namespace qm {

class NoProductNotice : public Component {
public:
    static constexpr float kShownSeconds = 4;
    static constexpr const char* kText = "No products on the shelves";

    // Shows the notice (again) for kShownSeconds.
    void Show();

protected:
    void update() override;

private:
    float shownFor_ = 0;
};

}  // namespace qm
