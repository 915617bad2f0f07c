/*
 * Compares heights with lowestY at intervals of kCheckSeconds and moves whatever lies below it
 * back up: first the player, then loose rigid bodies. Both kinds of rescue add to caught.
 */
#include "game/stock/FallCatcher.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/GameManager.h"
#include "game/stock/ItemInBox.h"
#include "game/stock/ProductManager.h"

namespace qm {

void FallCatcher::update() {
    const double now = engine().time().time;
    if (now < nextCheck_) return;
    nextCheck_ = now + kCheckSeconds;
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->player.get() : nullptr;
    if (player && player->transform().position().y < lowestY) {
        if (GameObject* stand = gm->playerPosAfterTutorial.get()) {
            Log::warning("world", "the player fell out of the world: put back in the shop");
            gm->SetPlayerPosAndRot(stand->transform());
            ++caught;
        }
    }
    ProductManager* pm = ProductManager::Instance();
    for (Rigidbody* body : engine().findObjectsOfType<Rigidbody>()) {
        GameObject& o = body->gameObject();
        // Kinematic bodies are not moved by gravity, so they are left where they are.
        if (body->isKinematic() || !o.activeInHierarchy() || o.transform().position().y >= lowestY) continue;
        glm::vec3 to = player ? player->transform().position() + glm::vec3(0, 1, 0) : glm::vec3(0, 1, 0);
        // A delivery box goes to a delivery spot if one is set up; other bodies land one metre
        // above the player, or above the origin without a player.
        if (pm && o.getComponent<ItemInBox>() && pm->boxSpawnPosition) to = pm->DeliverySpot(o);
        Log::warning("world", "'" + o.name + "' fell out of the world: put back");
        o.transform().setPosition(to);
        // Otherwise the body would keep its falling speed at the new place.
        body->setVelocity(glm::vec3(0));
        body->setAngularVelocity(glm::vec3(0));
        // The box has moved, so its recorded floor position must be taken again.
        if (auto* box = o.getComponent<ItemInBox>()) box->Position_Wait();
        ++caught;
    }
}

}  // namespace qm
