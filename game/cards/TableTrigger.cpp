/*
 * Seats the customer who enters a free seat's volume, provided the tableID and triggerID it
 * carries match this table and seat. Both numbers are list positions, looked up afresh on each
 * entry.
 */
#include "game/cards/TableTrigger.h"

#include <algorithm>

#include "game/cards/Table.h"
#include "game/customers/AiControllerWaypoints.h"
#include "game/stock/ProductManager.h"

namespace qm {

void TableTrigger::onTriggerEnter(GameObject& other) {
    if (!isFree) return;
    Table* t = table.get();
    ProductManager* pm = ProductManager::Instance();
    if (!t || !pm) return;
    const auto tableAt = std::find(pm->tables.begin(), pm->tables.end(), Ref<Table>(t));
    const auto seatAt = std::find(t->tableTrigger.begin(), t->tableTrigger.end(), Ref<TableTrigger>(this));
    const int tableIndex = tableAt == pm->tables.end() ? -1 : int(tableAt - pm->tables.begin());
    const int seatIndex = seatAt == t->tableTrigger.end() ? -1 : int(seatAt - t->tableTrigger.begin());
    TriggerEvents::onTriggerEnter(other);
    for (const std::string& tag : TriggerTags) {
        if (!CheckTags(other, tag)) continue;
        AiControllerWaypoints* customer = other.getComponent<AiControllerWaypoints>();
        // The first matching tag settles the entry. Minus one means not found; the tests below
        // zero reject that even when the customer's own numbers are also -1.
        if (!customer || customer->isPlayed || customer->tableID != tableIndex ||
            customer->triggerID != seatIndex || tableIndex < 0 || seatIndex < 0)
            return;
        t->Seated(*this, *customer);
        return;
    }
}

}  // namespace qm
