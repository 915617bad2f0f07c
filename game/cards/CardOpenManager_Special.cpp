// The special card collection in use: the shop, a card in hand, placing it on a card table's rack
// and cancelling.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/cards/CardOpenManager.h"
#include "game/cards/PickedSpecialCard.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/stock/Item.h"
#include "game/stock/Rack.h"
#include "game/stock/StockCommon.h"
#include "game/story/TaskManager.h"

namespace qm {

namespace {
void setLayer(GameObject& o, int layer) {
    o.layer = layer;
    for (Transform* c : o.transform().children()) setLayer(c->gameObject(), layer);
}
void setColliders(GameObject& o, bool on) {
    for (Collider* c : o.getComponents<Collider>()) c->setEnabled(on);
}
void clearActionButton() {
    if (Items_Manager* im = Items_Manager::Instance()) {
        if (ui::Button* b = im->actionBtn.get()) b->onClick.removeAllListeners();
        Items_Manager::SetShown(im->actionBtn, false);
    }
}
bool isSpecialCard(ProductType t) {
    GameData* d = LiveGame::Data();
    if (!d || !d->specialCards) return false;
    return std::find(d->specialCards->begin(), d->specialCards->end(), t) != d->specialCards->end();
}
// The collection's entry of a type (the first one), or null.
RevealCardSave* collected(ProductType t) {
    GameData* d = LiveGame::Data();
    if (!d || !d->revealCardSave) return nullptr;
    for (RevealCardSave& c : *d->revealCardSave)
        if (c.productType == t) return &c;
    return nullptr;
}
}  // namespace

const RevealedCards_Data* CardOpenManager::CatalogueEntry(ProductType t) const {
    for (const RevealedCards_Data& e : revealedCards_Data)
        if (e.itemScriptable && e.itemScriptable->ProductType == t) return &e;
    return nullptr;
}

void CardOpenManager::OpenSpecialCardShop() {
    stock::ClickSound();
    // A pack in hand counts too: a card handed over now would take its place in the hand.
    if (isRevealedCardPicked || isSingleCardPicked) {
        stock::Prompt("Place your card");
        return;
    }
    if (IsViewOpen()) return;
    show(specialCardShop, true);
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(true);
}

void CardOpenManager::CloseSpecialCardShop() {
    GameObject* shop = specialCardShop.get();
    if (!shop || !shop->activeSelf()) return;
    shop->setActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(false);
}

void CardOpenManager::Pick_Reveal_Card(ProductType productType) {
    const RevealedCards_Data* entry = CatalogueEntry(productType);
    if (!entry || !entry->revealCardPrefab) return;
    RevealCardSave* have = collected(productType);
    if (!have || have->numberOfCards <= 0) return;  // nothing of the type to hand over
    if (isRevealedCardPicked) {
        Pick_Single_Card_From_Store(0);  // says a card is already held
        return;
    }
    GameObject* o = engine().instantiate(entry->revealCardPrefab);
    Item* item = o ? o->getComponent<Item>() : nullptr;
    if (!item) {
        if (o) engine().destroy(o);
        return;
    }
    if (ui::Button* b = cancelBtn.get()) b->gameObject().setActive(true);
    pickedCard = nullptr;  // nothing held yet: the binding below is made for this card
    if (PickedSpecialCard* texts = o->getComponent<PickedSpecialCard>(); texts && item->item)
        texts->Set_Card_Data(Texts::Translate(item->item->itemName),
                             Texts::Translate(item->item->itemDescription));
    Pick_Single_Card_From_Store(0);
    pickedCard = item;
    // In hand: on the carried layer, out of the aim's way, at the hold point.
    setColliders(*o, false);
    setLayer(*o, PhysicsPickup::kCarriedLayer);
    if (GameObject* at = revealedCardPickPos.get()) {
        o->transform().setParent(&at->transform(), false);
        o->transform().localPosition = glm::vec3(0);
        o->transform().localRotation = glm::quat(1, 0, 0, 0);
    }
    o->transform().localScale = glm::vec3(1);
    isRevealedCardPicked = true;
}

void CardOpenManager::Pick_Single_Card_From_Store(int /*cardIndexInStore*/) {
    if (isRevealedCardPicked) {
        stock::Prompt("Card is already Picked");
        return;
    }
    Items_Manager* im = Items_Manager::Instance();
    ui::Button* b = im ? im->actionBtn.get() : nullptr;
    if (!b) return;
    b->onClick.removeAllListeners();
    Ref<CardOpenManager> self = this;
    b->onClick.addListener([self] {
        if (CardOpenManager* m = self.get()) m->Drop_Card_In_Required_Table();
    });
}

void CardOpenManager::Drop_Card_In_Required_Table() {
    Item* card = pickedCard.get();
    if (!isRevealedCardPicked || !card || !card->item) return;
    const ProductType type = card->item->ProductType;
    Rack* rack = stock::AimedRack();
    const bool fits = isSpecialCard(type) && rack && rack->OnCardTable() &&
                      rack->capacityCounter < rack->capacity &&
                      (!rack->isItemAssigned || rack->current_Hold_Item == card->item);
    RevealCardSave* have = collected(type);
    if (!fits || !have) {
        stock::Prompt("You can't place it here");
        return;
    }
    // The card leaves the collection in the same save that puts it on the rack, so a stop in
    // between can neither lose it nor leave it in both.
    have->numberOfCards -= 1;
    const int left = have->numberOfCards;
    if (!card->OnMouseDown()) {
        if (RevealCardSave* c = collected(type)) c->numberOfCards += 1;  // refused before any save
        return;
    }
    if (ui::Button* b = cancelBtn.get()) b->gameObject().setActive(false);
    if (TaskManager* tm = TaskManager::Instance()) tm->TaskCompletionWithExtraDesc(kPlaceCardTask);
    clearActionButton();
    isRevealedCardPicked = false;
    if (left <= 0) {
        if (GameData* d = LiveGame::Data(); d && d->revealCardSave)
            for (int i = 0; i < d->revealCardSave->size(); ++i)
                if ((*d->revealCardSave)[i].productType == type) {
                    d->revealCardSave->removeAt(i);
                    break;
                }
        show(currentCardUI, false);
    }
    pickedCard = nullptr;
    currentCardUI = nullptr;
    LiveGame::SaveAndLoad();
}

void CardOpenManager::CancelCard() {
    clearActionButton();
    isRevealedCardPicked = false;
    if (Item* card = pickedCard.get()) {
        card->gameObject().setActive(false);
        engine().destroy(&card->gameObject());  // a new card is made for the next pick
    }
    pickedCard = nullptr;
    currentCardUI = nullptr;
    if (ui::Button* b = cancelBtn.get()) b->gameObject().setActive(false);
}

}  // namespace qm
