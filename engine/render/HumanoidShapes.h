#pragma once
// The shared meshes every humanoid body is drawn from (body metres of the 1.75 m body), made once,
// so all the people of a scene batch into one draw per shape.
#include <vector>

#include "engine/render/HumanoidPose.h"
#include "engine/render/Mesh.h"

namespace qm {

struct HumanoidShapes {
    static constexpr float kShoeHeight = 0.075f;
    static constexpr float kShoeHeel = -HumanoidSkeleton::kHeel, kShoeToe = HumanoidSkeleton::kToe;

    MeshPtr pelvis, torso, neck, head;
    MeshPtr feature;  // a unit sphere, scaled to each small part of the face (one draw for them all)
    MeshPtr hairCap, hairLong, ponytail, beard;
    MeshPtr upperArm, forearm, hand, thigh, shin, shoe;

    static const HumanoidShapes& get();
    // A sphere stretched to `radii`, its normals those of the ellipsoid (a scaled sphere's would
    // be bent the wrong way by the per-instance matrix).
    static MeshPtr ellipsoid(glm::vec3 radii, int segments);
    // A body of elliptic rings, one per profile point (y, radius across, radius front to back),
    // closed at both ends: a torso tapering from chest to waist.
    static MeshPtr lathe(const std::vector<glm::vec3>& profile, int segments);
};

}  // namespace qm
