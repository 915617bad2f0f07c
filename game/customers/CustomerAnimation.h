#pragma once
// The animation graph every customer shares. Bools "Walk", "Sit", "CardHoldIdle", "YourTurn",
// "GiveMoney" (holds the paying pose while set);
// states "Idle", "Walk", "Pickup", "GiveMoney", "Sit", "CardHoldIdle", "Turn" (its clip reports
// "TurnEnded" at its end), "Win", "Loose". Walking and standing follow "Walk"; a seated customer
// goes Sit -> CardHoldIdle -> Turn and back as the card game sets the bools; the one-off clips
// (Pickup, GiveMoney) return to Idle when played.
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/render/HumanoidPose.h"

namespace qm {

struct CustomerAnimation {
    static std::shared_ptr<const AnimatorController> Controller();
    static constexpr float kWalkCycleSeconds = 1.3f;  // one stride of each leg at animator speed 1
    static constexpr float kWalkCycleMetres = HumanoidSkeleton::kCycleMetres;  // that cycle's ground, 1.75 m tall
};

}  // namespace qm
