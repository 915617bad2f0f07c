#pragma once
// A piece of garbage on the shop floor. Using it makes it fly into the hand-held dustbin (wherever
// that is) and counts it as collected. While the dustbin is held every remaining piece shows its
// marker and its outline.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class Garbage : public Component, public I_NOT_PICKABLE {
public:
    std::vector<glm::vec3> path;  // the flight into the dustbin, in the dustbin's local space
    Ref<GameObject> hud;          // the marker over the piece

    static constexpr float kFlightSeconds = 0.25f;  // game seconds
    static constexpr int kPathResolution = 10;

    void IAction() override;
    // Marker and outline together.
    void Mark(bool shown);

protected:
    void start() override;

private:
    bool flying_ = false;
};

}  // namespace qm
