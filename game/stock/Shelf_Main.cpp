/*
 * Answers stock questions about one shelf's racks and, shortly after start, offers its waypoint to
 * customers.
 */
#include "game/stock/Shelf_Main.h"

#include "game/stock/Rack.h"
#include "game/stock/ShopWaypoints.h"

namespace qm {

bool Shelf_Main::HaveProducts() const {
    for (const Ref<Rack>& r : racks)
        if (r && r->capacityCounter > 0) return true;
    return false;
}

// Missing racks are skipped, so a shelf without racks counts as full.
bool Shelf_Main::IsShelfFull() const {
    for (const Ref<Rack>& r : racks)
        if (r && r->capacityCounter < r->capacity) return false;
    return true;
}

Rack* Shelf_Main::RackById(int rackId) const {
    for (const Ref<Rack>& r : racks)
        if (r && r->rack_ID == rackId) return r.get();
    return nullptr;
}

void Shelf_Main::start() {
    startRoutine(WaypointCheck());
}

// have_Products is read after the wait, so racks filled in the meantime count too.
Routine Shelf_Main::WaypointCheck() {
    co_await wait(kWaypointCheckSeconds);
    if (have_Products && !isMachine) ShopWaypoints::AddIfAbsent(waypoint.get());
}

}  // namespace qm
