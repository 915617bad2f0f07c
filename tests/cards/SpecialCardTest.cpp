// The special card collection in use: the shop's rows, a card picked and placed on a card table's
// rack as stock, the refusals, the warning, cancelling, and a collection from a damaged save.
#include "game/stock/ShelfDataManager.h"
#include "game/story/TaskManager.h"
#include "tests/cards/CardsFixture.h"

namespace qm::testing {
namespace {

class SpecialCardTest : public CardsTest {
protected:
    // A card table (ID 0, two racks of three) and, as ID 1, a card shelf.
    void seedTableAndShelf() {
        seedCards();
        seedFurniture(ProductType::CARD_TABLE_1, 0);
        seedFurniture(ProductType::FURNITURE_1, 1);
    }
    bool holding() { return manager().isRevealedCardPicked && manager().pickedCard; }
};

TEST_F(SpecialCardTest, PlacingTheLastCardOfATypeRemovesItsEntryAndHidesItsRow) {
    seedTableAndShelf();
    seedCollected(ProductType::Aquafang, 1);
    seedCollected(ProductType::Skypaw, 2);
    auto& p = play();
    ASSERT_TRUE(openSpecialCardShop());
    // One row per type held: name, count and market price; none for the others.
    ASSERT_NE(row(ProductType::Aquafang), nullptr);
    ASSERT_NE(row(ProductType::Skypaw), nullptr);
    EXPECT_EQ(row(ProductType::Aquafang)->cardNameText->text, "Aquafang");
    EXPECT_EQ(row(ProductType::Aquafang)->cardCounterText->text, "X1");
    EXPECT_EQ(row(ProductType::Aquafang)->priceText->text, "$2.00");
    EXPECT_EQ(row(ProductType::Skypaw)->cardCounterText->text, "X2");
    EXPECT_EQ(row(ProductType::Skypaw)->priceText->text, "$6.50");
    EXPECT_EQ(row(ProductType::Hydroshell), nullptr);
    EXPECT_FALSE(p.isShown("NoSpecialCardsText"));

    ASSERT_TRUE(pickFromShop(ProductType::Aquafang));
    EXPECT_FALSE(p.isShown("SpecialCardShop"));
    EXPECT_TRUE(p.isShown("CancelCardBtn"));
    ASSERT_TRUE(holding());
    auto* texts = manager().pickedCard->gameObject().getComponent<PickedSpecialCard>();
    EXPECT_EQ(texts->cardNameText->text, "Aquafang");
    EXPECT_EQ(collected(ProductType::Aquafang), 1) << "picking takes nothing out of the collection yet";

    ASSERT_TRUE(aimAtRack(kTableRack));
    ASSERT_TRUE(p.isShown("ActionBtn"));
    EXPECT_EQ(Texts::Get(Items_Manager::Instance()->actionBtnText), "PLACE CARD");
    p.press("ActionBtn");
    p.wait(0.3f);

    // On the table as stock: the rack's count, record, price and items; out of the collection.
    EXPECT_EQ(itemsOn(kTableRack), 1);
    EXPECT_EQ(rack(kTableRack).capacityCounter, 1);
    ASSERT_NE(savedRack(0, 0), nullptr);
    EXPECT_EQ(savedRack(0, 0)->productType, ProductType::Aquafang);
    EXPECT_EQ(savedRack(0, 0)->productQuantity, 1);
    EXPECT_EQ(tagText(kTableRack), "$0.75");
    EXPECT_FALSE(hasEntry(ProductType::Aquafang));
    EXPECT_EQ(collected(ProductType::Skypaw), 2);
    EXPECT_FALSE(holding());
    EXPECT_FALSE(p.isShown("CancelCardBtn"));
    EXPECT_FALSE(p.isShown("ActionBtn"));
    Item* placed = rack(kTableRack).Items().front();
    GameObject* slot = rack(kTableRack).SlotMarker(ProductType::Aquafang, 0);
    EXPECT_LT(glm::distance(placed->transform().position(), slot->transform().position()), 1e-3f);

    ASSERT_TRUE(openSpecialCardShop());
    EXPECT_EQ(row(ProductType::Aquafang), nullptr);
    ASSERT_NE(row(ProductType::Skypaw), nullptr);
    EXPECT_EQ(row(ProductType::Skypaw)->cardCounterText->text, "X2");

    // After a restart the card lies on the table again, with its name.
    restart();
    ASSERT_EQ(itemsOn(kTableRack), 1);
    auto* restored = rack(kTableRack).Items().front()->gameObject().getComponent<PickedSpecialCard>();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cardNameText->text, "Aquafang");
    EXPECT_EQ(tagText(kTableRack), "$0.75");
}

struct Refusal {
    const char* name;
    const char* target;
    ProductType alreadyThere;  // FURNITURE_1: the rack is empty
    int count;
};
class PlaceRefusalTest : public SpecialCardTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PlaceRefusalTest, TheCardStaysInHandWithItsPrompt) {
    const Refusal& c = GetParam();
    seedTableAndShelf();
    seedCollected(ProductType::Aquafang, 1);
    if (c.count > 0) seedRack(0, 0, c.alreadyThere, c.count, 1.0f);
    auto& p = play();
    const auto before = save.file->shelf_Data;
    ASSERT_TRUE(openSpecialCardShop());
    ASSERT_TRUE(pickFromShop(ProductType::Aquafang));
    ASSERT_TRUE(placeCard(c.target));
    EXPECT_EQ(prompt(), "You can't place it here");
    EXPECT_TRUE(holding());
    EXPECT_TRUE(p.isShown("CancelCardBtn"));
    EXPECT_EQ(collected(ProductType::Aquafang), 1);
    EXPECT_EQ(itemsOn(c.target), c.count);
    EXPECT_EQ(save.file->shelf_Data, before);
}
INSTANTIATE_TEST_SUITE_P(
    Cards, PlaceRefusalTest,
    ::testing::Values(Refusal{"RackOfAShelf", "Shelf_1/Rack_1", ProductType::FURNITURE_1, 0},
                      Refusal{"TableRackOfAnotherCard", kTableRack, ProductType::Skypaw, 1},
                      Refusal{"FullTableRack", kTableRack, ProductType::Aquafang, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoRoom {
    const char* name;
    bool table;  // a card table, both racks full
};
class NoRoomTest : public SpecialCardTest, public ::testing::WithParamInterface<NoRoom> {};

TEST_P(NoRoomTest, NoCardTableWithRoomShowsTheWarningAndHandsNothingOut) {
    seedCards();
    seedFurniture(ProductType::FURNITURE_1, 1);
    if (GetParam().table) {
        seedFurniture(ProductType::CARD_TABLE_1, 0);
        seedRack(0, 0, ProductType::Skypaw, 3, 6.5f);
        seedRack(0, 1, ProductType::Skypaw, 3, 6.5f);
    }
    seedCollected(ProductType::Aquafang, 1);
    auto& p = play();
    ASSERT_TRUE(openSpecialCardShop());
    ASSERT_TRUE(pickFromShop(ProductType::Aquafang));
    EXPECT_TRUE(p.isShown("SpecialCardWarningPanel"));
    EXPECT_FALSE(holding());
    EXPECT_FALSE(p.isShown("CancelCardBtn"));
    EXPECT_EQ(collected(ProductType::Aquafang), 1);
    ASSERT_TRUE(p.press("SpecialCardWarningCloseBtn"));
    EXPECT_FALSE(p.isShown("SpecialCardWarningPanel"));
}
INSTANTIATE_TEST_SUITE_P(Cards, NoRoomTest,
                         ::testing::Values(NoRoom{"NoCardTable", false}, NoRoom{"EveryCardTableFull", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialCardTest, CancelChangesNoCountAndTheNextPickIsANewCard) {
    seedTableAndShelf();
    seedCollected(ProductType::Frostbite, 2);
    auto& p = play();
    ASSERT_TRUE(openSpecialCardShop());
    ASSERT_TRUE(pickFromShop(ProductType::Frostbite));
    ASSERT_TRUE(holding());
    Ref<GameObject> first = &manager().pickedCard->gameObject();
    const int saves = save.saves;
    ASSERT_TRUE(cancelCard());
    p.frames(1);
    EXPECT_FALSE(holding());
    EXPECT_FALSE(first) << "the cancelled card is gone";
    EXPECT_FALSE(p.isShown("CancelCardBtn"));
    EXPECT_EQ(collected(ProductType::Frostbite), 2);
    EXPECT_EQ(save.saves, saves);
    ASSERT_TRUE(aimAtRack(kTableRack));
    EXPECT_FALSE(p.isShown("ActionBtn")) << "nothing to place";

    ASSERT_TRUE(openSpecialCardShop());
    EXPECT_EQ(row(ProductType::Frostbite)->cardCounterText->text, "X2");
    ASSERT_TRUE(pickFromShop(ProductType::Frostbite));
    ASSERT_TRUE(holding());
    // While a card is held the shop stays shut.
    p.press("SpecialCardsBtn");
    EXPECT_EQ(prompt(), "Place your card");
    EXPECT_FALSE(p.isShown("SpecialCardShop"));
}

TEST_F(SpecialCardTest, APlacedCardIsPricedAndLeavesItsRackAsTheCounterTakesIt) {
    seedTableAndShelf();
    seedCollected(ProductType::Emberwing, 1);
    // The place-special-cards task (3) is the current one.
    save.file->taskCounter = 3;
    for (int id = 0; id < 3; ++id) save.file->taskData->push_back(TaskDataSave{"t", id, "d", true});
    *save.live = *save.file;
    auto& p = play();
    ASSERT_TRUE(openSpecialCardShop());
    ASSERT_TRUE(pickFromShop(ProductType::Emberwing));
    ASSERT_TRUE(placeCard(kTableRack));
    ASSERT_EQ(itemsOn(kTableRack), 1);
    EXPECT_EQ(Texts::Get(TaskManager::Instance()->extraDescriptionText), "1/2");

    // Priced with the rack's tag like any product: the counter charges the product's price.
    ASSERT_TRUE(openPricePanel(kTableRack));
    dragPrice(4.2f);
    p.press("PriceOkBtn");
    EXPECT_EQ(tagText(kTableRack), "$4.20");
    EXPECT_FLOAT_EQ(savedRack(0, 0)->rackPriceTag, 4.2f);
    EXPECT_FLOAT_EQ(def(ProductType::Emberwing).PriceTagCurrentValue, 4.2f);

    // A sale takes the rack's newest item off the rack with the rack's own bookkeeping.
    Rack& r = rack(kTableRack);
    Item* sold = r.Items().back();
    r.Remove_Card_When_Picked(*sold);
    sold->gameObject().setActive(false);
    p.frames(1);
    EXPECT_EQ(r.capacityCounter, 0);
    EXPECT_EQ(itemsOn(kTableRack), 0);
    EXPECT_EQ(savedRack(0, 0), nullptr);
    EXPECT_EQ(tagText(kTableRack), "$0.00");
    EXPECT_FALSE(r.isItemAssigned);
    EXPECT_FALSE(ShelfDataManager::Instance()->Contains(r.priceTag.get()));
    EXPECT_FALSE(hasEntry(ProductType::Emberwing)) << "the collection gave the card up when it was placed";
    restart();
    EXPECT_EQ(itemsOn(kTableRack), 0);
}

// A collection from a damaged or newer save: a type this build has no card for, a product that is
// no card, a negative count. The shop offers none of them; the unknown entries stay in the save as
// they were; a negative count counts from 0.
TEST_F(SpecialCardTest, ACollectionWithUnknownTypesAndNegativeCountsPlaysOn) {
    seedTableAndShelf();
    seedRack(1, 1, ProductType::CARD_PACK_1, 2, 2.0f);
    seedCollected(ProductType(99), 4);
    seedCollected(ProductType::Skypaw, -3);
    seedCollected(ProductType::CARD_PACK_1, 2);
    auto& p = play();
    ASSERT_TRUE(openSpecialCardShop());
    for (int t = int(ProductType::Embermole); t <= int(ProductType::Hydroshell); ++t)
        EXPECT_EQ(row(ProductType(t)), nullptr) << productTypeName(ProductType(t));
    EXPECT_TRUE(p.isShown("NoSpecialCardsText"));
    ASSERT_TRUE(p.press("SpecialCardCloseBtn"));

    manager().revealedCards_Data = {*manager().CatalogueEntry(ProductType::Skypaw)};
    ASSERT_TRUE(takePack("Shelf_1/Rack_1", 0));
    ASSERT_TRUE(openPack());
    ASSERT_TRUE(revealNext());
    EXPECT_EQ(collected(ProductType::Skypaw), 1);
    EXPECT_EQ(collected(ProductType(99)), 4);
    EXPECT_EQ(collected(ProductType::CARD_PACK_1), 2);
    ASSERT_EQ(save.file->revealCardSave->size(), 3);
    EXPECT_EQ((*save.file->revealCardSave)[0], (RevealCardSave{ProductType(99), 4}));
}

}  // namespace
}  // namespace qm::testing
