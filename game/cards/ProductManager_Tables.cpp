// The stock manager's free-seat search over the placed card tables (the seats are the tables').
#include "game/cards/Table.h"
#include "game/stock/ProductManager.h"

namespace qm {

namespace {
GameObject* nextSeat(const Table& t) {
    if (t.triggerCounter < 0 || t.triggerCounter >= int(t.tableTrigger.size())) return nullptr;
    TableTrigger* seat = t.tableTrigger[size_t(t.triggerCounter)].get();
    return seat ? seat->tableSitPos.get() : nullptr;
}
}  // namespace

bool ProductManager::AnyTableFree() {
    if (tables.empty()) return false;
    // The table being filled first, so that a table gets both its players before the next one.
    if (freeTableIndex >= 0 && freeTableIndex < int(tables.size()))
        if (Table* t = tables[size_t(freeTableIndex)].get(); t && t->triggerCounter < 2)
            if (GameObject* seat = nextSeat(*t)) {
                tableTransform = seat;
                return true;
            }
    for (size_t i = 0; i < tables.size(); ++i)
        if (Table* t = tables[i].get(); t && t->triggerCounter < 2)
            if (GameObject* seat = nextSeat(*t)) {
                freeTableIndex = int(i);
                tableTransform = seat;
                return true;
            }
    return false;
}

}  // namespace qm
