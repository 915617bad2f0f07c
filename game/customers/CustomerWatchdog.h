#pragma once
// Keeps the customers from getting stuck for good. A customer whose way has been cut off for
// `giveUpSeconds` (furniture placed in the way, a stop no
// longer reachable) gives up: it leaves the queue and walks out. One that has made no progress at
// all for `stuckSeconds` while it should be walking is logged and recycled into the pool.
// Progress is getting `moveTolerance` closer to its target (or being sent to another one), not
// mere motion: a customer jostled about in a pen it cannot leave moves, but gets nowhere.
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace qm {

class GameObject;

class CustomerWatchdog : public Component {
public:
    float giveUpSeconds = 12;    // game seconds on a cut-off path
    float stuckSeconds = 45;     // game seconds without progress at all
    float moveTolerance = 0.3f;  // m: gaining less than this on its target counts as no progress
    int giveUps = 0, recycled = 0;

protected:
    void update() override;

private:
    struct Watch {
        const GameObject* target = nullptr;
        float best = 0;       // the shortest remaining distance seen for this target
        double since = 0;     // game time of its last progress
        double cutSince = 0;  // game time since which its way has been cut off
        bool gaveUp = false;
    };
    std::unordered_map<const GameObject*, Watch> watch_;
    double nextCheck_ = 0;
};

}  // namespace qm
