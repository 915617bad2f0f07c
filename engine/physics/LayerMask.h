#pragma once
// Layers 0–31 and the 32-bit masks that select them for ray casts, overlaps and collisions.
#include <cstdint>

namespace qm {

using LayerMask = std::uint32_t;

inline constexpr int kIgnoreRaycastLayer = 2;  // objects the default ray never sees
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask(1) << kIgnoreRaycastLayer);

constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(1) << layer : 0;
}
constexpr bool inMask(LayerMask mask, int layer) {
    return (mask & layerBit(layer)) != 0;
}

// Whether queries see trigger volumes (they do by default; the aim ray of a scene usually
// keeps its triggers on the ignore-raycast layer instead).
enum class QueryTriggers { Collide, Ignore };

}  // namespace qm
