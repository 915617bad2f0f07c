/*
 * Bags a counter product when it is tapped: the object flies to the bag target and leaves
 * PaymentManager's list of unbagged units. When that list runs empty, PaymentReturnManager picks
 * card or cash. The list changes at once, without waiting for the flight, so payment can begin
 * while the last product is still moving.
 */
#include "game/checkout/ItemOnTable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/checkout/CounterCustomers.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/checkout/PaymentManager.h"
#include "game/gameplay/GameManager.h"

namespace qm {

void ItemOnTable::IAction() {
    if (isClicked) return;
    if (Rigidbody* b = gameObject().getComponent<Rigidbody>()) {
        Ref<Rigidbody> body = b;
        auto& tw = engine().service<Tweens>();
        GameObject* bag = checkout::BagTarget();
        // With no bag target the product stays where it is, but still counts as bagged.
        const glm::vec3 to = bag ? bag->transform().position() : transform().position();
        Sequence& seq = tw.sequence();
        seq.append(tw.moveTo(transform(), to, kBagSeconds).onStart([body] {
            if (Rigidbody* r = body.get()) r->setCollisionDetectionMode(CollisionDetection::Continuous);
        }));
        seq.appendInterval(kSettleSeconds);
        seq.appendCallback([body] {
            if (Rigidbody* r = body.get()) r->setCollisionDetectionMode(CollisionDetection::Discrete);
        });
    }
    isClicked = true;
    PaymentManager* pm = PaymentManager::Instance();
    if (!pm) return;
    // Dead references are dropped along with this unit; one left behind would keep the list from
    // ever becoming empty and the payment from starting.
    std::erase_if(pm->displayedItemOnTable,
                  [this](const Ref<ItemOnTable>& r) { return !r || r.get() == this; });
    if (!pm->displayedItemOnTable.empty()) return;
    if (GameManager* gm = GameManager::Instance())
        if (GameObject* arrow = gm->tableItemPointerArrow.get()) arrow->setActive(false);
    if (PaymentReturnManager* pay = PaymentReturnManager::Instance()) pay->ShowCardOrCash();
}

}  // namespace qm
