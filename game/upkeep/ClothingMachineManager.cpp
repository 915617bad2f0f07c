#include "game/upkeep/ClothingMachineManager.h"

#include <algorithm>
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

namespace qm {

ClothingMachineManager* ClothingMachineManager::Instance() {
    return InstanceSlot<ClothingMachineManager>::get();
}

void ClothingMachineManager::awake() {
    InstanceSlot<ClothingMachineManager>::set(this);
}

void ClothingMachineManager::GenerateCurrentProductType() {
    GameObject *p1 = Pos_1.get(), *p2 = Pos_2.get(), *p3 = Pos_3.get();
    ProductManager* stock = ProductManager::Instance();
    // The copies are the checkout's display of the product (what a customer lays on the counter).
    PaymentManager* checkout = PaymentManager::Instance();
    const ItemDisplayedOnTable* display = checkout ? checkout->Entry(currentGenerateType) : nullptr;
    if (isMachineProcessing || !p1 || !p2 || !p3 || !stock || !display) return;
    ItemInBox* box = generatedItemBox.get();
    if (!box) {
        // A new delivery box of the product, with its own save record like a delivered one.
        const Box* boxTpl = stock->FindBox(currentGenerateType);
        GameObject* o = boxTpl ? engine().instantiate(boxTpl->itemBoxPrefab) : nullptr;
        box = o ? o->getComponent<ItemInBox>() : nullptr;
        if (!box) {
            Log::error("upkeep", "the machine has no delivery box for its product");
            return;
        }
        o->transform().setPosition(p3->transform().position());
        // The machine's box is smaller than a delivery box: the slots beyond it go.
        while (int(box->totalItemsInBox.size()) > std::max(boxSlots, 1)) {
            if (GameObject* extra = box->totalItemsInBox.back().get()) engine().destroy(extra);
            box->totalItemsInBox.pop_back();
        }
        stock->Store_Product_Box_When_Purchased(currentGenerateType, *box);
        o->name = "ItemBox_" + std::to_string(box->ID);
        generatedItemBox = box;
    }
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
    Ref<ItemInBox> boxRef = &box;
    auto release = [boxRef] {
        if (ItemInBox* b = boxRef.get())
            if (auto* body = b->gameObject().getComponent<Rigidbody>()) body->setIsKinematic(false);
    };
    if (GameObject* end = itemBoxEndTransform.get())
        engine()
            .service<Tweens>()
            .moveTo(box.transform(), end->transform().position(), kBoxOutSeconds)
            .onComplete(release);
    else
        release();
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
