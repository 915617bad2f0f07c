#pragma once
// How the navigation mesh is baked from the static colliders, and the crowd it serves.
#include "engine/physics/LayerMask.h"

namespace qm {

struct NavMeshSettings {
    float cellSize = 0.1f;       // m, horizontal voxel size
    float cellHeight = 0.1f;     // m, vertical voxel size
    float agentHeight = 1.8f;    // m of clearance needed
    float agentRadius = 0.35f;   // m kept from walls and furniture
    float agentMaxClimb = 0.4f;  // m of step
    float agentMaxSlope = 45;    // degrees
    int tileSize = 48;           // cells per tile side (4.8 m): a rebuild redoes only touched tiles
    float margin = 2;            // m added around the static world's extent when the grid is laid
    LayerMask bakeLayers = kAllLayers & ~layerBit(12);  // carried objects never count
    int maxAgents = 64;
    int avoidanceQuality = 1;  // 0 … 3, the crowd's obstacle-avoidance sampling
};

}  // namespace qm
