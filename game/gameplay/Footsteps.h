#pragma once
// The player's steps: one footstep sound, left and right in turn, for every stride walked on the
// ground (a jump, a fall or standing still is silent; a teleport to a stand point is no walk).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace qm {

class Footsteps : public Component {
public:
    static constexpr float kStride = 0.75f;    // metres between two steps
    static constexpr float kTeleport = 1.0f;   // metres in one frame: moved, not walked
    static constexpr float kStand = 0.25f;     // game seconds still: the walk has stopped

    int steps() const { return steps_; }

protected:
    void start() override;
    void update() override;

private:
    glm::vec3 last_{0.0f};
    float travelled_ = kStride / 2;
    float still_ = 0;
    int steps_ = 0;
};

}  // namespace qm
