#pragma once
// The headless shop with the real catalogue and its special card list, plus a player who takes a
// pack off a rack, opens it and reveals every card, and who picks a collected card in the special
// card shop, places it on a card table or cancels.
#include <string>
#include <vector>

#include "game/cards/CardOpenManager.h"
#include "game/cards/PickedSpecialCard.h"
#include "game/cards/RevealedCard.h"
#include "game/cards/RevealedCardUI.h"
#include "game/data/DefaultData.h"
#include "game/data/ItemLibrary.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {

// The card table's first rack, where special cards are placed.
inline constexpr const char* kTableRack = "Shelf_0/Rack_0";

class CardsTest : public StockTest {
protected:
    static constexpr int kCards = 5;

    // Before play(): money, the catalogue and the special card list of a new game.
    void seedCards() {
        seedCatalogue(300);
        save.file->specialCards = DefaultData::shared().Get_Default_Data().specialCards;
        save.defaults = *save.file;
        *save.live = *save.file;
    }
    void seedRack(int shelfId, int rackId, ProductType t, int quantity, float price) {
        for (Shelf_Data& s : *save.file->shelf_Data)
            if (s.ID == shelfId) s.racks->push_back(Racks_Data{t, rackId, quantity, price});
        *save.live = *save.file;
    }
    void seedCollected(ProductType t, int count) {
        save.file->revealCardSave->push_back(RevealCardSave{t, count});
        *save.live = *save.file;
    }

    // --- what the player does ---
    // Aims at a pack on a rack and takes it by hand.
    bool takePack(const std::string& rackPath, int slot) {
        if (!aimAtRack(rackPath)) return false;
        if (!use(rackPath + "/Item_" + std::to_string(slot))) return false;
        player->wait(0.3f);
        return manager().isSingleCardPicked;
    }
    // Takes whichever pack is left on the rack.
    bool takeAPack(const std::string& rackPath) {
        const auto items = rack(rackPath).Items();
        if (items.empty() || !aimAtRack(rackPath)) return false;
        if (!use(rackPath + "/" + items.back()->gameObject().name)) return false;
        player->wait(0.3f);
        return manager().isSingleCardPicked;
    }
    // A whole pack off the rack: taken, opened, every card turned, OK on the summary.
    bool openAPackFrom(const std::string& rackPath) {
        return takeAPack(rackPath) && openPack() && revealAll() && player->press("CardOpenOkBtn");
    }
    // Opens the held pack: OPEN PACK (unless the view is already open), then taps the pack until
    // it tears.
    bool openPack(bool pressOpen = true) {
        if (pressOpen) {
            if (!player->isShown("OpenCardBtn") || !player->press("OpenCardBtn")) return false;
            player->wait(1.1f);  // the pack slides in
        }
        for (int i = 0; i < 4; ++i) {
            if (!player->press("CardPackTapPanel")) return false;
            player->wait(0.25f);
        }
        player->wait(1.0f);
        return player->isShown("CardBackMesh");
    }
    // One card: tap the stack (it turns over), tap the card (it goes aside).
    bool revealNext() {
        const int i = manager().revealedCardCounter;
        if (!player->tapOn("CardBackMesh")) return false;
        player->wait(0.3f);
        if (manager().revealedCardCounter != i + 1) return false;
        if (!player->tapOn("RevealedCard_" + std::to_string(i))) return false;
        player->wait(0.3f);
        return manager().CanCardBackClick;
    }
    // Reveals what is left, then taps the empty stack and waits for the total.
    bool revealAll() {
        while (manager().revealedCardCounter < kCards)
            if (!revealNext()) return false;
        if (!player->tapOn("CardBackMesh")) return false;
        player->wait(kCards * 0.25f + 0.6f);
        return player->isShown("TotalTextParent");
    }
    bool openSpecialCardShop() {
        return player->press("SpecialCardsBtn") && player->isShown("SpecialCardShop");
    }
    bool pickFromShop(ProductType t) { return player->press(std::string(productTypeName(t)) + "_PickBtn"); }
    // Aims at a card table's rack and presses PLACE CARD.
    bool placeCard(const std::string& rackPath) {
        if (!aimAtRack(rackPath) || !player->isShown("ActionBtn")) return false;
        player->press("ActionBtn");
        player->wait(0.3f);
        return true;
    }
    bool cancelCard() { return player->press("CancelCardBtn"); }

    // --- what the player sees ---
    CardOpenManager& manager() { return *CardOpenManager::Instance(); }
    RevealedCard& viewCard(int i) {
        return *engine->find("RevealedCard_" + std::to_string(i))->getComponent<RevealedCard>();
    }
    std::string cardName(int i) { return viewCard(i).cardNameText->text; }
    // The collection as saved: count of a type, 0 when it has no entry.
    int collected(ProductType t) {
        for (const RevealCardSave& c : *save.file->revealCardSave)
            if (c.productType == t) return c.numberOfCards;
        return 0;
    }
    bool hasEntry(ProductType t) {
        for (const RevealCardSave& c : *save.file->revealCardSave)
            if (c.productType == t) return true;
        return false;
    }
    int collectedTotal() {
        int n = 0;
        for (const RevealCardSave& c : *save.file->revealCardSave) n += c.numberOfCards;
        return n;
    }
    const ItemScriptable& def(ProductType t) { return *ItemLibrary::shared().find(t); }
    // The definition whose translated name a revealed card shows.
    const ItemScriptable* shownCard(int i) {
        for (int t = int(ProductType::Embermole); t <= int(ProductType::Hydroshell); ++t)
            if (def(ProductType(t)).itemName == cardName(i)) return &def(ProductType(t));
        return nullptr;
    }
    // A shop row's texts as shown (null while the row is hidden).
    RevealedCardUI* row(ProductType t) {
        GameObject* o = engine->find(std::string("SpecialRow_") + productTypeName(t));
        return o ? o->getComponent<RevealedCardUI>() : nullptr;
    }
    bool rowShown(ProductType t) { return player->isShown(std::string("SpecialRow_") + productTypeName(t)); }
};

}  // namespace qm::testing
