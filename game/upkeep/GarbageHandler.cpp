/*
 * Keeps the list of uncollected pieces and derives the counter from it: the total is fixed at
 * start, and each collected piece leaves the list.
 */
#include "game/upkeep/GarbageHandler.h"

#include <algorithm>
#include <string>

#include "game/gameplay/Texts.h"
#include "game/upkeep/Garbage.h"

namespace qm {

namespace {
GarbageHandler* instance = nullptr;
}

GarbageHandler* GarbageHandler::Instance() {
    return instance;
}

void GarbageHandler::awake() {
    instance = this;
}

void GarbageHandler::onDestroy() {
    // Another handler may have taken the pointer since, and its registration must survive.
    if (instance == this) instance = nullptr;
}

void GarbageHandler::start() {
    // Remaining skips empty references, so one left among six entries would make the counter open
    // at "1/6".
    std::erase_if(garbageList, [](const Ref<Garbage>& g) { return !g; });
    totalGarbage = int(garbageList.size());
    WriteCounter();
}

int GarbageHandler::Remaining() const {
    return int(
        std::count_if(garbageList.begin(), garbageList.end(), [](const Ref<Garbage>& g) { return bool(g); }));
}

void GarbageHandler::WriteCounter() {
    // With five pieces at start and two left this reads "3/5".
    Texts::Set(garbageText, std::to_string(totalGarbage - Remaining()) + "/" + std::to_string(totalGarbage));
}

void GarbageHandler::Collect_Garbage(Garbage& garbage) {
    garbage.gameObject().setActive(false);
    auto it = std::find_if(garbageList.begin(), garbageList.end(),
                           [&garbage](const Ref<Garbage>& g) { return g.get() == &garbage; });
    // Leaving here also keeps a repeated report from firing the completed event again.
    if (it == garbageList.end()) return;
    garbageList.erase(it);
    WriteCounter();
    if (Remaining() == 0) garbageCompletedEvent.invoke();
}

void GarbageHandler::Hud_Activation(bool status) {
    for (const Ref<Garbage>& g : garbageList)
        if (Garbage* p = g.get()) p->Mark(status);
    if (GameObject* panel = garbagePanel.get()) panel->setActive(status && Remaining() > 0);
}

}  // namespace qm
