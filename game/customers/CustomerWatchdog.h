#pragma once
// Keeps the customers from getting stuck for good. A customer that wants to walk but has not
// moved for `giveUpSeconds` while its path is cut off (furniture placed in the way, a stop no
// longer reachable) gives up: it leaves the queue and walks out. One that has not moved at all
// for `stuckSeconds` while it should be walking is logged and recycled into the pool.
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace qm {

class GameObject;

class CustomerWatchdog : public Component {
public:
    float giveUpSeconds = 12;    // game seconds without progress on a cut-off path
    float stuckSeconds = 45;     // game seconds without progress at all
    float moveTolerance = 0.3f;  // m: closer than this to where it was counts as not moving
    int giveUps = 0, recycled = 0;

protected:
    void update() override;

private:
    struct Watch {
        glm::vec3 anchor{0};
        double since = 0;
        bool gaveUp = false;
    };
    std::unordered_map<const GameObject*, Watch> watch_;
    double nextCheck_ = 0;
};

}  // namespace qm
