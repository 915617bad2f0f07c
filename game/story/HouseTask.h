#pragma once
// The intro house's waste-collection task: the player clears the pieces listed in `waste` into
// the bin; the progress text counts against a fixed 7.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {
namespace ui {
class Text;
}

class HouseTask : public Component {
public:
    static HouseTask* Instance();

    std::vector<Ref<GameObject>> waste;
    Ref<GameObject> trashObj;
    Ref<GameObject> trashCollider;          // its object is switched off while waste remains
    Ref<GameObject> trashColliderForWaste;  // and this one on
    Ref<GameObject> wastePanel;
    Ref<ui::Text> wasteText;

    Event<> deactivateEvent;
    Event<> activateEvent;
    Event<> wasteTaskCompletedEvent;

    static constexpr float kWasteCheckDelay = 0.5f;  // game seconds
    static constexpr int kWasteShown = 7;            // the fixed denominator of the progress text

    void Task();
    // Called by the bin trigger when a piece of waste lands in it.
    void Waste_Counter(GameObject* obj);
    int wasteCounter() const { return wasteCounter_; }

protected:
    void awake() override;
    void start() override;

private:
    Routine WasteCheck();
    int wasteCounter_ = 0;
};

}  // namespace qm
