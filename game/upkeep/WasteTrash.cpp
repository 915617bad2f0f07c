#include "game/upkeep/WasteTrash.h"

#include "engine/core/GameObject.h"
#include "game/stock/ItemInBox.h"
#include "game/story/HouseTask.h"
#include "game/upkeep/Waste.h"

namespace qm {

void WasteTrash::onTriggerEnter(GameObject& other) {
    if (other.tag != "Box" || !other.activeInHierarchy()) return;
    // Hiding a delivery box here would not take it out of the save: it would vanish now and come
    // back at the next start. The trash bin outside is where boxes go.
    if (other.getComponent<ItemInBox>()) return;
    if (other.getComponent<Waste>())
        if (HouseTask* task = HouseTask::Instance()) task->Waste_Counter(&other);
    other.setActive(false);
}

}  // namespace qm
