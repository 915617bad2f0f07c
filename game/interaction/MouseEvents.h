#pragma once
// Scene events for the pointer on this object (its own colliders): pressed on it, released after
// a press on it (wherever the pointer is then), and the pointer leaving it while held. The
// pointer is the first finger of the touch layer (the left mouse button on a desktop); what it
// is over is the nearest collider along the main camera's ray through it.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/LayerMask.h"

namespace qm {

class MouseEvents : public Component {
public:
    Event<> mouseDownEvent;
    Event<> mouseUpEvent;
    Event<> mouseExitEvent;
    LayerMask layer = kDefaultRaycastLayers;

protected:
    void update() override;
    void onDisable() override;

private:
    bool PointerOver(glm::vec2 pixel) const;
    bool pressed_ = false;
    bool over_ = false;
};

}  // namespace qm
