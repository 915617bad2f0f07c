#pragma once
// Pack opening and the special card collection, one per Gameplay scene.
//
// Opening: the pack taken off a rack by hand is opened in a full-screen view (its own stage and
// camera away from the shop): three taps shake it, the fourth tears it open, then each tap on the
// stack turns one card over and the next puts it aside. Every card is drawn from the catalogue
// with the game's seeded generator and saved into the collection at once, so quitting mid-way
// keeps the cards already seen. The empty stack lays the cards out with their total.
//
// Special cards: the shop lists the collection; a picked card is held in front of the camera
// until it is placed on a card table's rack (as ordinary stock, one card out of the collection,
// one save for both) or cancelled.
//
// This is also the card-holding state the aim gives way to (a pack or a special card in hand).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/cards/RevealedCards_Data.h"
#include "game/interaction/CardHolding.h"

namespace qm {

class Item;
class RevealedCard;

class CardOpenManager : public Component, public CardHolding {
public:
    static CardOpenManager* Instance() { return InstanceSlot<CardOpenManager>::get(); }

    // --- the opening view ---
    std::vector<RevealedCards_Data> revealedCards_Data;  // the catalogue; not empty
    std::vector<Ref<RevealedCard>> revealedCard;         // one per card in a pack
    std::vector<Ref<GameObject>> displayCardsTargets;    // summary layout, one per card
    Ref<Item> pickedCard;                                // the pack, or the special card, in hand
    Ref<GameObject> cardOpenCanvas;
    Ref<GameObject> cardPackTapPanel;
    Ref<ui::CanvasGroup> cardPackTapGroup;  // the tap panel's fade group
    Ref<GameObject> backMeshPanel;
    Ref<GameObject> revealCardText;
    Ref<GameObject> totalTextParent;
    Ref<ui::Text> totalText;
    Ref<ui::Text> singleCardPriceText;
    Ref<GameObject> cardPackMesh;
    Ref<GameObject> cardBackMesh;
    Ref<GameObject> cardPackBeforeOpen, cardPackTweenTargetAfterOpen;
    Ref<GameObject> backMeshDefaultPos;
    Ref<GameObject> revealedCardTweenTargetAfterTap;
    Ref<GameObject> revealedCardDefaultPos;
    Ref<GameObject> cardOpenStage;  // the view's 3D objects and camera, shown with the view
    Ref<Camera> viewCamera;         // the stage's camera; the player's is off while the view is up
    int revealedCardCounter = 0;
    bool isSingleCardPicked = false;
    bool CanCardBackClick = true;
    bool CanCardReveal = false;
    float calCardsValue = 0;
    MaterialPtr currentMaterial;

    static constexpr float kPackSlideSeconds = 1.0f;
    static constexpr float kTapFadeSeconds = 0.45f;
    static constexpr float kTapPanelAlpha = 0.75f;
    static constexpr float kShakeSeconds = 0.1f;
    static constexpr float kShakeDegrees = -7.0f;
    static constexpr float kTearTurnSeconds = 0.5f;
    // The torn pack drops out of view turned a quarter about the view axis, lying on its long side.
    static constexpr glm::vec3 kOpenedPackEuler{0, 0, 90};
    static constexpr float kFlipSeconds = 0.25f;
    static constexpr float kPutAsideSeconds = 0.25f;
    static constexpr float kDealSeconds = 0.25f;  // one card of the summary
    static constexpr float kDealGrowth = 300.0f;  // a dealt card starts this much bigger per axis
    static constexpr glm::vec3 kDealtEuler{0, -180, 23.675f};
    static constexpr float kTotalDelay = 0.5f;
    static constexpr int kOpenPackTask = 1;

    void CardOpen();
    void TapOnCard();
    void TapOnBackCard();
    void ShowRandomCards();
    void SaveCardData(ProductType productType);
    void ResetCardOpenData();
    void OK();
    // A tap on a revealed card (RevealedCard::TapOnRevealedCard): only the card just turned over
    // goes aside.
    void PutAside(RevealedCard& card);
    bool IsViewOpen() const;

    // --- special cards ---
    Ref<GameObject> specialCardShop;
    Ref<GameObject> revealedCardPickPos;
    Ref<GameObject> currentCardUI;
    bool isRevealedCardPicked = false;
    Ref<GameObject> warningPanel;
    Ref<ui::Button> cancelBtn;
    static constexpr int kPlaceCardTask = 3;

    void OpenSpecialCardShop();
    void CloseSpecialCardShop();
    void Pick_Reveal_Card(ProductType productType);
    void Pick_Single_Card_From_Store(int cardIndexInStore);
    void Drop_Card_In_Required_Table();
    void CancelCard();
    const RevealedCards_Data* CatalogueEntry(ProductType t) const;

    // --- the card-holding state ---
    bool holdsRevealedCard() const override { return isRevealedCardPicked; }
    bool hasPickedCard() const override { return bool(pickedCard); }
    bool holdsSingleCard() const override { return isSingleCardPicked; }
    bool hasHeldSingleCard() const override { return bool(pickedCard); }
    void setHeldCardRack(RackBase* rack) override;
    void takeSingleCard(Component& item) override;
    void releaseSingleCard() override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    int tapCounter = 0;
    Ref<Camera> playerCamera_;  // switched off while the view is up
};

}  // namespace qm
