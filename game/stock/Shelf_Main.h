#pragma once
// A placed piece of furniture (shelf, table, card table) with its racks and the point where
// customers stand to take products from it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/ItemScriptable.h"
#include "game/data/ProductType.h"

namespace qm {

class Rack;

class Shelf_Main : public Component {
public:
    ProductType productType = ProductType::FURNITURE_1;
    ItemScriptable* itemScriptable = nullptr;
    int ID = 0;
    std::vector<Ref<Rack>> racks;
    bool have_Products = false;
    Ref<GameObject> waypoint;
    bool isMachine = false;

    static constexpr float kWaypointCheckSeconds = 0.15f;

    bool HaveProducts() const;
    bool IsShelfFull() const;
    Rack* RackById(int rackId) const;

protected:
    void start() override;

private:
    Routine WaypointCheck();
};

}  // namespace qm
