#pragma once
// Whatever falls below the ground comes back: the player to its stand point in the shop, a
// delivery box onto a delivery spot, anything else loose beside the player. The world's edges are
// walled, so this is the net under them (a body pushed through a wall, a hole in the ground).
#include "engine/core/Component.h"

namespace qm {

class FallCatcher : public Component {
public:
    float lowestY = -2;  // m: below this a body has left the world
    int caught = 0;      // bodies put back so far

    static constexpr float kCheckSeconds = 0.25f;  // game seconds between looks

protected:
    void update() override;

private:
    double nextCheck_ = 0;
};

}  // namespace qm
