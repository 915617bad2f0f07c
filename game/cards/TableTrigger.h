#pragma once
// One seat of a card table: a trigger volume where the customer the seat was handed to sits down.
// Customers walking through who were not sent to this very seat are ignored.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/TriggerEvents.h"

namespace qm {

class Table;

class TableTrigger : public TriggerEvents {
public:
    Ref<Table> table;
    bool isFree = true;
    Ref<GameObject> tableSitPos;  // where the customer walks to and sits, facing the table

    void onTriggerEnter(GameObject& other) override;
};

}  // namespace qm
