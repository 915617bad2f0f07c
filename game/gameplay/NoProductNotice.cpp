/*
 * Hides the notice once 4 seconds of frame time have added up or stock is back; each Show restarts
 * the count, and without a ProductManager only the time ends it.
 */
#include "game/gameplay/NoProductNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/stock/ProductManager.h"

namespace qm {

void NoProductNotice::Show() {
    shownFor_ = 0;
    gameObject().setActive(true);
}

void NoProductNotice::update() {
    shownFor_ += engine().time().deltaTime;
    ProductManager* pm = ProductManager::Instance();
    const bool restocked = pm && pm->Check_Have_Products();
    if (restocked || shownFor_ >= kShownSeconds) gameObject().setActive(false);
}

}  // namespace qm
