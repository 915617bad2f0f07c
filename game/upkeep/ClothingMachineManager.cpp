#include "game/upkeep/ClothingMachineManager.h"

#include <string>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/checkout/PaymentManager.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/gameplay/UIManager.h"
#include "game/stock/ItemInBox.h"
#include "game/stock/ProductManager.h"
#include "game/upkeep/CountdownTimer.h"
#include "game/upkeep/DelayTrigger.h"

namespace qm {

ClothingMachineManager* ClothingMachineManager::Instance() {
    return InstanceSlot<ClothingMachineManager>::get();
}

void ClothingMachineManager::awake() {
    InstanceSlot<ClothingMachineManager>::set(this);
}

bool ClothingMachineManager::TakeOrders() {
    const bool mine = openedTheStore;
    openedTheStore = false;
    CountdownTimer* countdown = CountdownTimer::Instance();
    ProductManager* stock = ProductManager::Instance();
    if (!mine || !countdown || !countdown->isPurchased || !stock) return false;
    // Every undelivered box, those still queued here included: each is made once, by whoever
    // comes to it first.
    const std::vector<ProductType> boxes = stock->OrderedCardBoxes();
    // A product the machine cannot show is left to the countdown, so no order waits for ever.
    for (ProductType t : boxes)
        if (!CanMake(t)) return false;
    countdown->isPurchased = false;
    if (!isMachineProcessing && orders_.empty()) boxesOut_ = 0;
    orders_.assign(boxes.begin(), boxes.end());
    if (DelayTrigger* d = startDelay.get())
        d->TriggerDelay(kStartDelaySeconds);
    else
        MakeNextBox();
    return true;
}

bool ClothingMachineManager::CanMake(ProductType t) const {
    const ProductManager* stock = ProductManager::Instance();
    const PaymentManager* checkout = PaymentManager::Instance();
    return Pos_1 && Pos_2 && Pos_3 && stock && stock->FindBox(t) && checkout && checkout->Entry(t) &&
           stock->BoxCount() < ProductManager::kMaxBoxes;
}

void ClothingMachineManager::MakeNextBox() {
    // A box already delivered by the countdown (an order from the computer meanwhile) is skipped.
    while (!orders_.empty() && !isMachineProcessing) {
        currentGenerateType = orders_.front();
        if (!CanMake(currentGenerateType)) {
            // The shop is full: the ordinary delivery brings the rest once there is room.
            orders_.clear();
            if (ProductManager* stock = ProductManager::Instance()) stock->GeneratePurchasedEatableBox();
            return;
        }
        orders_.pop_front();
        GenerateCurrentProductType();
    }
}

void ClothingMachineManager::GenerateCurrentProductType() {
    if (isMachineProcessing || !CanMake(currentGenerateType)) return;
    GameObject *p1 = Pos_1.get(), *p2 = Pos_2.get(), *p3 = Pos_3.get();
    ProductManager* stock = ProductManager::Instance();
    // The copies are the checkout's display of the product (what a customer lays on the counter).
    const ItemDisplayedOnTable* display = PaymentManager::Instance()->Entry(currentGenerateType);
    // Never a box that was not paid for: the box is an ordered one, counted off its order.
    ItemInBox* box = stock->DeliverOrderedBox(currentGenerateType, [p3](GameObject& o) {
        o.transform().setPosition(p3->transform().position());
        o.transform().setRotation(p3->transform().rotation());
    });
    if (!box) return;
    generatedItemBox = box;
    const size_t slots = box->totalItemsInBox.size();
    if (slots == 0) return;
    isMachineProcessing = true;
    // Held still at the chute while it fills; it falls free once it has slid out.
    if (auto* body = box->gameObject().getComponent<Rigidbody>()) body->setIsKinematic(true);
    // The slots fill one by one as the copies arrive.
    for (auto& s : box->totalItemsInBox)
        if (GameObject* o = s.get()) o->setActive(false);

    auto& tw = engine().service<Tweens>();
    Ref<ClothingMachineManager> self = this;
    Ref<ItemInBox> boxRef = box;
    for (size_t i = 0; i < slots; ++i) {
        GameObject* copy = engine().instantiate(display->itemOnTable);
        GameObject* slot = box->totalItemsInBox[i].get();
        if (!copy || !slot) continue;
        copy->name = "MachineCopy_" + std::to_string(i);
        // On the machine's path it is only a look: no taps (a counter product bags itself), no body.
        for (Collider* c : copy->getComponents<Collider>()) c->setEnabled(false);
        if (auto* body = copy->getComponent<Rigidbody>()) body->setIsKinematic(true);
        copy->transform().setPosition(p1->transform().position());
        Ref<GameObject> copyRef = copy;
        Sequence& path = tw.sequence();
        const glm::vec3 points[4] = {p1->transform().position(), p2->transform().position(),
                                     p3->transform().position(), slot->transform().position()};
        for (int leg = 0; leg < 4; ++leg)
            path.append(tw.moveTo(copy->transform(), points[leg], kLegSeconds[leg]).setDelay(delay));
        const bool last = i + 1 == slots;
        path.appendCallback([self, boxRef, copyRef, i, last] {
            ClothingMachineManager* m = self.get();
            ItemInBox* b = boxRef.get();
            GameObject* c = copyRef.get();
            if (m && b && c) m->CopyArrived(*b, i, *c, last);
        });
        delay += kStagger;
    }
    delay = 0;
}

void ClothingMachineManager::CopyArrived(ItemInBox& box, size_t slot, GameObject& copy, bool last) {
    if (slot < box.totalItemsInBox.size())
        if (GameObject* o = box.totalItemsInBox[slot].get()) o->setActive(true);
    copy.setActive(false);
    engine().destroy(&copy);
    if (!last) return;
    isMachineProcessing = false;
    generatedItemBox = nullptr;
    Ref<ItemInBox> boxRef = &box;
    auto release = [boxRef] {
        if (ItemInBox* b = boxRef.get())
            if (auto* body = b->gameObject().getComponent<Rigidbody>()) body->setIsKinematic(false);
    };
    if (GameObject* end = itemBoxEndTransform.get()) {
        const glm::vec3 first = end->transform().position();
        glm::vec3 along = first - (Pos_3 ? Pos_3->transform().position() : first);
        along.y = 0;
        along = glm::length(along) > 1e-4f ? glm::normalize(along) : glm::vec3(-1, 0, 0);
        const glm::vec3 to = first + along * (kBoxOutSpacing * float(boxesOut_ % kBoxesPerRow)) +
                             glm::vec3(0, kBoxRowHeight * float(boxesOut_ / kBoxesPerRow), 0);
        engine().service<Tweens>().moveTo(box.transform(), to, kBoxOutSeconds).onComplete(release);
    } else {
        release();
    }
    ++boxesOut_;
    MakeNextBox();
    if (Progress_Manager* pm = Progress_Manager::Instance())
        if (GameObject* hud = pm->progress.get()) hud->setActive(true);
    GameManager* gm = GameManager::Instance();
    if (!PrefKeys::tutorialDone()) {
        if (GameObject* stand = pickTutorialTransform.get(); gm && stand)
            gm->SetPlayerPosition(stand->transform());
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(false);
    GameObject* player = gm ? gm->player.get() : nullptr;
    if (auto* fp = player ? player->getComponent<FirstPersonController>() : nullptr)
        fp->ChangeMoveSpeed(true);
}

}  // namespace qm
