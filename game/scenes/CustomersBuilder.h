#pragma once
// The customers of the "Gameplay" scene: the cast of characters (each with its body, animation,
// navigation agent, carried things and stop actions), the spawner and watchdog on the managers,
// the waypoints (pass-by point, entrance, queue slots), the entrance, counter and exit triggers,
// the doorway sill, the street's end arcades and the cars looping along the road.
#include "engine/core/Scene.h"

namespace qm {

struct CustomersBuilder {
    static constexpr int kDefaultCastSize = 10;
    // How many characters the next built scene gets (benchmarks raise it).
    static int& CastSize();

    // Builds into `scene`; `managers` carries the other managers (AI_Manager joins them).
    static void Build(Scene& scene, GameObject& managers);
};

}  // namespace qm
