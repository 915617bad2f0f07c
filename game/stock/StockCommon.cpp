/*
 * Gives the stock code short routes to the player, the interface, the tutorial and the save.
 * Helpers that need a manager or the player do nothing, or return null, when it is absent. The two
 * record lookups return pointers into the save they are given, so fetch them again after Save.
 */
#include "game/stock/StockCommon.h"

#include "engine/character/FirstPersonController.h"
#include "engine/physics/Collider.h"
#include "game/data/ItemLibrary.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/interaction/TutorialSteps.h"
#include "game/stock/ItemInBox.h"
#include "game/stock/Rack.h"

namespace qm::stock {

// The cast yields null when the player aims at a shelf target that is not a Rack.
Rack* AimedRack() {
    PhysicsPickup* p = GameManager::PlayerPickup();
    return p ? dynamic_cast<Rack*>(p->shelf.get()) : nullptr;
}

ItemInBox* CarriedBox() {
    PhysicsPickup* p = GameManager::PlayerPickup();
    return p ? dynamic_cast<ItemInBox*>(p->item_Box.get()) : nullptr;
}

void Prompt(const std::string& term) {
    if (Items_Manager* im = Items_Manager::Instance()) im->ShowPrompt(term);
}

void ClickSound() {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
}

void PlayerCanMove(bool canMove) {
    GameManager* gm = GameManager::Instance();
    GameObject* p = gm ? gm->player.get() : nullptr;
    if (auto* fp = p ? p->getComponent<FirstPersonController>() : nullptr) fp->ChangeMoveSpeed(canMove);
}

void TutorialStepDone(GameObject& object, TutorialSteps::Done what) {
    TutorialSteps* t = TutorialSteps::Current();
    if (!t || !t->StepDone(what)) return;
    // The finished object's colliders go off before the next step's are activated; in the other
    // order, a step that reuses this object would lose its colliders again.
    for (Collider* c : object.getComponents<Collider>()) c->setEnabled(false);
    t->Activate_Objects_Collider();
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(false);
    PlayerCanMove(true);
}

GameData* Data() {
    return LiveGame::Data();
}

void Save() {
    LiveGame::SaveAndLoad();
}

Single_Product_Data* ProductRecord(GameData& d, ProductType t) {
    const ItemScriptable* def = ItemLibrary::shared().find(t);
    if (!def || !d.products_Data) return nullptr;
    // The main type serves as an index here, so the groups must be stored in the order of its
    // values: a type with value 1 reads the second group. Products_Main::SetData instead searches
    // by productMainType.
    int group = int(def->productMainType);
    if (group < 0 || group >= d.products_Data->size()) return nullptr;
    auto& list = (*d.products_Data)[group].single_Product_Data;
    if (!list) return nullptr;
    for (Single_Product_Data& r : *list)
        if (r.productType == t) return &r;
    return nullptr;
}

Shelf_Data* ShelfRecord(GameData& d, int shelfId) {
    if (!d.shelf_Data) return nullptr;
    for (Shelf_Data& s : *d.shelf_Data)
        if (s.ID == shelfId) return &s;
    return nullptr;
}

std::string Money(float v) {
    return Texts::Money(v);
}

}  // namespace qm::stock
