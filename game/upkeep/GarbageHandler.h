#pragma once
// Counts the garbage collected with the dustbin: "collected/total" on the HUD counter, and an
// event once the last piece is in. Not saved: each scene start lays the authored pieces out again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace qm {

class Garbage;
class Dustbin;

class GarbageHandler : public Component {
public:
    static GarbageHandler* Instance();

    std::vector<Ref<Garbage>> garbageList;  // pieces still lying in the shop
    int totalGarbage = 0;                   // pieces at scene start
    Ref<ui::Text> garbageText;
    Ref<GameObject> garbagePanel;
    Ref<Dustbin> dustbin;
    Event<> garbageCompletedEvent;  // once, when the last piece is collected

    // Counts a collected piece (a piece not in the list is ignored: it was counted already).
    void Collect_Garbage(Garbage& garbage);
    // Markers and outlines of every remaining piece; the counter panel while pieces remain.
    void Hud_Activation(bool status);
    int Remaining() const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void WriteCounter();
};

}  // namespace qm
