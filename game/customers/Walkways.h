#pragma once
// Keeps the places customers must stand on — the entrance, the queue places, the shelves' stand
// points — and the way through the door clear of resting delivery boxes. A box left there would
// cut the navigation mesh where the customers need it (the queue jams, the door closes); it is
// pushed aside to the nearest free spot, as a customer would nudge it with a foot, and its new
// place is recorded.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {

class ItemInBox;

class Walkways : public Component {
public:
    struct Lane {
        glm::vec2 min, max;  // world x, z
    };
    std::vector<Ref<GameObject>> places;  // fixed places (entrance, queue); shelves are added live
    std::vector<Lane> lanes;              // floor kept free whole (the way through the door)
    float placeRadius = 0.5f;             // m kept free around a place
    int pushes = 0;                       // boxes pushed aside so far

    static constexpr float kCheckSeconds = 0.5f;  // game seconds between looks
    static constexpr float kGap = 0.05f;          // m left between a pushed box and a kept place

    // Whether a box lying at `at` (world x, z) with a footprint `radius` keeps clear of every place
    // and lane.
    bool Clear(glm::vec2 at, float radius) const;
    // Pushes `box` aside if it lies in the way; true if it moved.
    bool KeepClear(ItemInBox& box);

protected:
    void update() override;

private:
    double nextCheck_ = 0;
    std::vector<int> stuck_;  // boxes already reported as having nowhere to go
};

}  // namespace qm
