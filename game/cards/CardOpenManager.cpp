/*
 * Carries a held pack through its opening, each step started by a tap or button. CardOpen swaps
 * the player's camera and controls for the view and uses up the item, TapOnCard shakes and then
 * tears the pack, and TapOnBackCard alternates with PutAside until the slots run out and the
 * summary plays. OK resets the counters and gives the player's camera and controls back.
 * revealedCardCounter ties the steps together: it is the next slot to turn over, and the card
 * lying face up is the one before it. Animations finish later, so their callbacks hold Refs and
 * check them again.
 */
#include "game/cards/CardOpenManager.h"

#include "engine/character/FirstPersonController.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/cards/CardArt.h"
#include "game/cards/RevealedCard.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/interaction/TutorialSteps.h"
#include "game/stock/Item.h"
#include "game/stock/Rack.h"
#include "game/story/TaskManager.h"

namespace qm {

namespace {
// Switching the stack's colliders is how taps on it are held back while a card lies on top. A null
// object is ignored.
void setColliders(GameObject* o, bool on) {
    if (o)
        for (Collider* c : o->getComponents<Collider>()) c->setEnabled(on);
}
FirstPersonController* controller() {
    GameManager* gm = GameManager::Instance();
    GameObject* p = gm ? gm->player.get() : nullptr;
    return p ? p->getComponent<FirstPersonController>() : nullptr;
}
// The aim mark means nothing over the view.
void showCrosshair(bool on) {
    GameManager* gm = GameManager::Instance();
    GameObject* p = gm ? gm->player.get() : nullptr;
    PhysicsPickup* aim = p ? p->getComponent<PhysicsPickup>() : nullptr;
    if (ui::Image* x = aim ? aim->crosshair.get() : nullptr) x->gameObject().setActive(on);
}
Camera* playerCamera() {
    GameManager* gm = GameManager::Instance();
    GameObject* p = gm ? gm->player.get() : nullptr;
    PhysicsPickup* aim = p ? p->getComponent<PhysicsPickup>() : nullptr;
    return aim ? aim->cam.get() : nullptr;
}
}  // namespace

void CardOpenManager::awake() {
    InstanceSlot<CardOpenManager>::set(this);
    CardHolding::Register(this);
}

void CardOpenManager::onDestroy() {
    CardHolding::Unregister(this);
}

// The canvas's own active flag is the only record that the view is open, so hiding the canvas in
// OK is what lets the next pack be opened.
bool CardOpenManager::IsViewOpen() const {
    GameObject* v = cardOpenCanvas.get();
    return v && v->activeSelf();
}

// --- the card-holding state ---

void CardOpenManager::setHeldCardRack(RackBase* rack) {
    // The cast gives null for a null rack or one that is not a Rack, which clears the item's
    // newRack.
    if (Item* it = pickedCard.get()) it->newRack = dynamic_cast<Rack*>(rack);
}

// Anything but an Item is ignored and leaves the current hold as it was. The material is
// remembered here because CardOpen dresses the view's pack mesh with it after the hand-over.
void CardOpenManager::takeSingleCard(Component& c) {
    Item* item = dynamic_cast<Item*>(&c);
    if (!item) return;
    pickedCard = item;
    isSingleCardPicked = true;
    MeshRenderer* r = item->gameObject().getComponent<MeshRenderer>();
    currentMaterial = r ? r->material : nullptr;
}

void CardOpenManager::releaseSingleCard() {
    pickedCard = nullptr;
    isSingleCardPicked = false;
}

// --- opening ---

void CardOpenManager::CardOpen() {
    // Only a pack in hand opens, and only once: the open button outlives neither.
    Item* pack = pickedCard.get();
    // A special card also sits in pickedCard, but Pick_Reveal_Card leaves isSingleCardPicked
    // alone, so the flag is what tells a pack from it.
    if (!isSingleCardPicked || !pack || IsViewOpen()) return;
    if (FirstPersonController* fp = controller()) fp->Restrict_Cam_Rotation(false);
    if (TaskManager* tm = TaskManager::Instance()) show(tm->taskPanel, false);
    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->Controls_Fader(true);
        show(ui->inputRig, false);
    }

    // The view has its own stage: the shop around the player never shows through it.
    show(cardOpenStage, true);
    showCrosshair(false);
    // Remembered so that OK switches the same camera back on.
    playerCamera_ = playerCamera();
    if (Camera* c = playerCamera_.get()) c->setEnabled(false);
    if (Camera* c = viewCamera.get()) c->setEnabled(true);
    show(cardPackMesh, true);
    show(cardOpenCanvas, true);
    show(cardPackTapPanel, true);
    GameObject* packObj = cardPackMesh.get();
    if (packObj && currentMaterial)
        if (MeshRenderer* r = packObj->getComponent<MeshRenderer>()) {
            // The held pack's print, shown unlit as the rest of the view.
            auto m = std::make_shared<Material>(*currentMaterial);
            // Changed on a copy, because currentMaterial is the very object the held item's
            // renderer uses; setting it there would turn everything sharing that material unlit.
            m->shading = Shading::Unlit;
            r->material = m;
        }

    auto& tw = engine().service<Tweens>();
    if (packObj && cardPackTweenTargetAfterOpen && cardPackBeforeOpen) {
        // Tweens left from an earlier opening are stopped before the pack is placed, or they would
        // go on moving it. It then starts at the spot where a torn pack ends up and slides in,
        // with the quarter turn of the last tear undone.
        tw.kill(*packObj);
        packObj->transform().setPosition(cardPackTweenTargetAfterOpen->transform().position());
        packObj->transform().localRotation = glm::quat(1, 0, 0, 0);
        tw.moveTo(packObj->transform(), cardPackBeforeOpen->transform().position(), kPackSlideSeconds);
    }
    if (ui::CanvasGroup* g = cardPackTapGroup.get()) {
        g->alpha = 0;
        tw.fadeTo(*g, kTapPanelAlpha, kTapFadeSeconds);
    }

    // The pack is used up: its stock left the rack when it was taken.
    pack->UsedUp();
    pack->gameObject().setActive(false);
    engine().destroy(&pack->gameObject());
    // isSingleCardPicked stays true until ResetCardOpenData, so the hand still counts as busy
    // while the view is up, although no item is left.
    pickedCard = nullptr;
    if (Items_Manager* im = Items_Manager::Instance()) {
        Items_Manager::SetShown(im->actionBtn, false);
        Items_Manager::SetShown(im->openCardBtn, false);
        if (ui::Button* b = im->actionBtn.get()) b->onClick.removeAllListeners();
    }
}

void CardOpenManager::TapOnCard() {
    GameObject* packObj = cardPackMesh.get();
    if (!packObj || !IsViewOpen()) return;
    auto& tw = engine().service<Tweens>();
    // Counts 0, 1 and 2 shake the pack, and the fourth tap finds 3 and falls through to the tear.
    // Only ResetCardOpenData sets the count back.
    if (tapCounter <= 2) {
        Ref<GameObject> pack = packObj;
        tw.localRotateTo(packObj->transform(), glm::vec3(0, 0, kShakeDegrees), kShakeSeconds)
            .onComplete([pack] {
                if (GameObject* p = pack.get())
                    Engine::current().service<Tweens>().localRotateTo(p->transform(), glm::vec3(0),
                                                                      kShakeSeconds);
            });
        tapCounter += 1;
        MusicManager::Sound(&MusicManager::packPlaced, 0.8f);  // the foil crinkles in the hand
        return;
    }
    MusicManager::Sound(&MusicManager::packTear);
    show(revealCardText, true);
    show(cardPackTapPanel, false);
    show(backMeshPanel, true);
    // Quick taps can get here before the one-second slide-in or a shake has ended. Those tweens
    // are stopped and the pack is put at its resting place, so that the slide out starts from the
    // same point each time.
    tw.kill(*packObj);
    if (cardPackBeforeOpen && cardPackTweenTargetAfterOpen) {
        packObj->transform().setPosition(cardPackBeforeOpen->transform().position());
        tw.moveTo(packObj->transform(), cardPackTweenTargetAfterOpen->transform().position(),
                  kPackSlideSeconds);
    }
    tw.localRotateTo(packObj->transform(), kOpenedPackEuler, kTearTurnSeconds);
    if (GameObject* stack = cardBackMesh.get()) {
        if (GameObject* at = backMeshDefaultPos.get()) {
            stack->transform().setPosition(at->transform().position());
            stack->transform().setRotation(at->transform().rotation());
        }
        stack->setActive(true);
        // TapOnBackCard switches these off for each card it turns, so a new stack needs them on to
        // take its first tap.
        setColliders(stack, true);
    }
}

// With five slots, taps at counter 0 to 4 each turn a card over and the next one, at 5, runs the
// summary.
void CardOpenManager::TapOnBackCard() {
    auto& tw = engine().service<Tweens>();
    if (revealedCardCounter < int(revealedCard.size())) {
        setColliders(cardBackMesh.get(), false);
        CanCardBackClick = false;
        CanCardReveal = true;
        RevealedCard* card = revealedCard[size_t(revealedCardCounter)].get();
        if (card) card->gameObject().setActive(true);
        // Must come before the counter goes up, since it fills the slot the counter points at. The
        // card is also saved here, before its flip has played.
        ShowRandomCards();
        if (card) tw.localRotateFromTo(card->transform(), glm::vec3(0), glm::vec3(0, -180, 0), kFlipSeconds);
        MusicManager::Sound(&MusicManager::cardReveal);
        revealedCardCounter += 1;
        return;
    }

    // The summary: the cards drop into their places one after another, then the total.
    CanCardBackClick = false;
    show(cardBackMesh, false);
    if (ui::Text* t = singleCardPriceText.get()) t->gameObject().setActive(false);
    show(revealCardText, false);
    show(backMeshPanel, false);
    Sequence& seq = tw.sequence();
    for (size_t i = 0; i < revealedCard.size(); ++i) {
        RevealedCard* card = revealedCard[i].get();
        if (!card) continue;
        Transform& t = card->transform();
        GameObject* target = i < displayCardsTargets.size() ? displayCardsTargets[i].get() : nullptr;
        Ref<RevealedCard> ref = card;
        Ref<GameObject> at = target;
        // The scale the card ends at, read before the deal starts: a card at 100 per axis shrinks
        // from 400 back to 100.
        const glm::vec3 scale = t.localScale;
        seq.appendCallback([ref, at] {
            RevealedCard* c = ref.get();
            if (!c) return;
            // Without a target the card is dealt where it lies, but still gets the dealt turn.
            if (GameObject* p = at.get()) c->transform().setPosition(p->transform().position());
            c->transform().setLocalEulerAngles(kDealtEuler);
        });
        seq.append(tw.scaleFromTo(t, scale + glm::vec3(kDealGrowth), scale, kDealSeconds));
    }
    // The wait follows the last card, so five cards show their total after 5 * 0.25 + 0.5 = 1.75
    // seconds. Empty slots add no time.
    seq.appendInterval(kTotalDelay);
    Ref<CardOpenManager> self = this;
    seq.appendCallback([self] {
        CardOpenManager* m = self.get();
        if (!m) return;
        Texts::Set(m->totalText, Texts::Money(m->calCardsValue));
        show(m->totalTextParent, true);
        if (TaskManager* tm = TaskManager::Instance()) tm->TaskCompletionWithExtraDesc(kOpenPackTask);
    });
}

// Draws one catalogue entry for the current slot. Nothing is taken out of the catalogue, so a pack
// can hold the same card twice, and both count towards the total.
void CardOpenManager::ShowRandomCards() {
    if (revealedCards_Data.empty() || revealedCardCounter >= int(revealedCard.size())) return;
    const RevealedCards_Data& entry =
        revealedCards_Data[size_t(Random::range(0, int(revealedCards_Data.size())))];
    const ItemScriptable* def = entry.itemScriptable;
    if (!def) return;
    RevealedCard* card = revealedCard[size_t(revealedCardCounter)].get();
    if (card)
        if (MeshRenderer* face = card->face.get()) face->material = entry.specialCardMat;
    if (ui::Text* t = singleCardPriceText.get()) {
        t->text = Texts::Money(def->cost);
        t->gameObject().setActive(true);
    }
    // Outside the checks on card, so a slot without a card object still adds to the total and to
    // the collection.
    calCardsValue += def->cost;
    if (card) {
        if (WorldText* t = card->cardNameText.get()) t->text = Texts::Translate(def->itemName);
        if (WorldText* t = card->card_DescriptionText.get())
            t->text = CardArt::Wrap(Texts::Translate(def->itemDescription), 22);
    }
    SaveCardData(def->ProductType);
}

// Adds one card to the first entry of its type, the same entry the special card code looks up, or
// appends an entry with a count of 1. The list itself is created on the first card ever saved.
void CardOpenManager::SaveCardData(ProductType productType) {
    GameData* d = LiveGame::Data();
    if (!d) return;
    if (!d->revealCardSave) d->revealCardSave.emplace();
    RevealCardSave* found = nullptr;
    for (RevealCardSave& c : *d->revealCardSave)
        if (c.productType == productType) {
            found = &c;
            break;
        }
    if (found)
        found->numberOfCards = std::max(found->numberOfCards, 0) + 1;
    else
        d->revealCardSave->push_back(RevealCardSave{productType, 1});
    LiveGame::SaveAndLoad();
}

// The counter has already moved past the card lying face up: after the third card it is 3 and the
// card is in slot 2. The test for a counter above zero keeps that index valid.
void CardOpenManager::PutAside(RevealedCard& card) {
    // Only the card just turned over: an earlier one tapped again would let the stack go while
    // the new card still lies on it.
    if (!CanCardReveal || revealedCardCounter <= 0 ||
        revealedCard[size_t(revealedCardCounter - 1)].get() != &card)
        return;
    // Cleared before the move starts, so a second tap during the quarter second does nothing.
    CanCardReveal = false;
    auto& tw = engine().service<Tweens>();
    // With no target set the card moves to where it already is; the tween still runs, because its
    // completion is what frees the stack for the next tap.
    glm::vec3 to = revealedCardTweenTargetAfterTap ? revealedCardTweenTargetAfterTap->transform().position()
                                                   : card.transform().position();
    Ref<CardOpenManager> self = this;
    tw.moveTo(card.transform(), to, kPutAsideSeconds).onComplete([self] {
        CardOpenManager* m = self.get();
        if (!m) return;
        setColliders(m->cardBackMesh.get(), true);
        m->CanCardBackClick = true;
        m->CanCardReveal = false;
    });
}

// Brings the counters, flags and card objects back to their state before a pack. Each card's
// tweens are stopped first, or a deal still running would move it again after it was put back.
void CardOpenManager::ResetCardOpenData() {
    tapCounter = 0;
    calCardsValue = 0;
    revealedCardCounter = 0;
    CanCardReveal = false;
    isSingleCardPicked = false;
    CanCardBackClick = true;
    auto& tw = engine().service<Tweens>();
    for (const Ref<RevealedCard>& r : revealedCard) {
        RevealedCard* card = r.get();
        if (!card) continue;
        tw.kill(card->gameObject());
        if (GameObject* at = revealedCardDefaultPos.get())
            card->transform().setPosition(at->transform().position());
        card->transform().localRotation = glm::quat(1, 0, 0, 0);
        card->gameObject().setActive(false);
    }
    show(backMeshPanel, false);
    show(revealCardText, false);
}

// Undoes what CardOpen switched, using the camera stored there. The reset also ends the hold on
// the used pack, so another item can be taken.
void CardOpenManager::OK() {
    ResetCardOpenData();
    show(cardOpenCanvas, false);
    show(totalTextParent, false);
    show(cardOpenStage, false);
    showCrosshair(true);
    if (Camera* c = viewCamera.get()) c->setEnabled(false);
    if (Camera* c = playerCamera_.get()) c->setEnabled(true);
    if (UIManager* ui = UIManager::Instance()) {
        show(ui->inputRig, true);
        ui->Controls_Fader(false);
    }
    if (TaskManager* tm = TaskManager::Instance()) tm->TaskPanelStatus();
    if (FirstPersonController* fp = controller()) fp->Restrict_Cam_Rotation(true);
    // A whole pack seen through (OK shows only on the summary) is what the pack step asks for.
    if (TutorialSteps* t = TutorialSteps::Current()) t->StepDone(TutorialSteps::Done::PackOpened);
}

}  // namespace qm
