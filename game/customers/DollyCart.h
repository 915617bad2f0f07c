#pragma once
// Moves its object along a path of straight segments at a steady speed, as a distance along the
// path, facing the way it goes. At the end it waits to be put back (a CartTrigger does that).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qm {

class DollyCart : public Component {
public:
    std::vector<glm::vec3> path;  // world points
    float m_Speed = 6;            // m/s
    float m_Position = 0;         // m along the path
    // The other carts on the same path: this one never comes closer than `gap` behind the next of
    // them ahead, slowing to its pace (cars on one lane queue rather than drive through each other).
    std::vector<Ref<DollyCart>> sameLane;
    float gap = 6;  // m between the positions of two carts on one lane

    float Length() const;
    // Places the object at m_Position (clamped to the path).
    void Apply();

protected:
    void start() override { Apply(); }
    void update() override;
};

}  // namespace qm
