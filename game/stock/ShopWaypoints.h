#pragma once
// The shelf waypoints customers may visit (a shelf's stand point joins once a rack of it holds
// products). The customer spawner reads this list; until it exists the list is only kept.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"

namespace qm {

class ShopWaypoints : public Component {
public:
    static ShopWaypoints* Instance() { return InstanceSlot<ShopWaypoints>::get(); }

    std::vector<Ref<GameObject>> shop_Waypoints;

    bool Contains(const GameObject* p) const {
        return std::any_of(shop_Waypoints.begin(), shop_Waypoints.end(),
                           [p](const Ref<GameObject>& w) { return w.get() == p; });
    }
    // Adds the point unless it is listed already (absent points are ignored).
    static void AddIfAbsent(GameObject* p) {
        ShopWaypoints* w = Instance();
        if (w && p && !w->Contains(p)) w->shop_Waypoints.push_back(p);
    }

protected:
    void awake() override { InstanceSlot<ShopWaypoints>::set(this); }
};

}  // namespace qm
