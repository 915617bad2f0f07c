#pragma once
// The stock manager: the store panel's tabs and cash labels, and (in its other source files) the
// delivery boxes, the placed furniture and the rack contents. One per Gameplay scene.
#include <array>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ProductType.h"
#include "game/data/Racks_Data.h"
#include "game/stock/Box.h"
#include "game/stock/FurniturePlacementData.h"

namespace qm {

class Product_Store;
class Rack;
class ItemInBox;
class Shelf_Main;
class Table;

class ProductManager : public Component {
public:
    static ProductManager* Instance();
    // Whether the shop has anything for sale; false while there is no product manager.
    static bool ShopHasProducts();

    // --- store panel (ProductManager.cpp) ---
    std::vector<Ref<GameObject>> items_Main_Panel;  // one tab panel per ProductMainType, in its order
    std::vector<Ref<GameObject>> mainHighlighters;  // index-aligned with items_Main_Panel
    std::vector<Ref<ui::Button>> itemMainBtns;      // the tab buttons (bound by the scene)
    Ref<ui::Text> cashText, cashText2;              // the store panel's two cash labels

    // Tab button handler: shows tab `index` and its highlighter, hides the others, remembers it.
    void SelectItemMain(int index);
    // Writes "$" + cash (two decimals) into both store cash labels.
    void UpdateStoreCashTexts();
    // Shows tab `index` and its highlighter only (no sound, nothing remembered).
    void ShowTab(int index);

    // --- furniture (defined with the furniture placement) ---
    // Places every bought piece of `productType` that is not placed yet (`index` is unused).
    void Place_Furniture(int index, ProductType productType, Product_Store* productStore);

    // --- delivery (defined with the delivery boxes) ---
    // Spawns the boxes of every undelivered card order; bound to the countdown's completion.
    void GeneratePurchasedEatableBox();
    // One entry per ordered and undelivered box of a card product, in catalogue order.
    std::vector<ProductType> OrderedCardBoxes() const;
    // Makes one ordered box of `type`, put in its place by `place`, taking it off the order in the
    // save that records it (and where it lies); nullptr, and nothing made, when no box of `type`
    // is ordered or it has no delivery box.
    ItemInBox* DeliverOrderedBox(ProductType type, const std::function<void(GameObject&)>& place);

    // --- delivery boxes (ProductManager_Boxes.cpp) ---
    std::vector<Box> item_Box_Data;                    // one per deliverable product
    std::vector<Ref<ItemInBox>> itemInBox;             // carried by the content, not used
    Ref<GameObject> boxSpawnPosition;                  // the delivery marker (at the scene root)
    Ref<GameObject> box_Pick_Pos_In_Cam;               // default carry pose of a box
    Ref<GameObject> card_Pick_Pos_In_Cam;              // pose of a pack held by hand
    static constexpr float kBoxSpawnInterval = 0.25f;  // game seconds between delivered boxes
    // The boxes of one delivery drop side by side along the shop front, away from the door (ten
    // dropped at one spot stood as a tower that toppled into the doorway when one was taken from
    // under it, and shut the customers out), in rows of kDropsPerRow laid on one another.
    static constexpr float kDropSpacing = 0.7f;  // metres along +x between drop points
    static constexpr int kDropsPerRow = 12;
    static constexpr float kDropRowHeight = 0.6f;
    static constexpr float kRestoredBoxHeight = 1.0f;  // metres
    // Boxes a saved shop brings back at most: far more than a day's trade leaves lying about, few
    // enough that boxes piled together keep the physics and memory small.
    static constexpr int kMaxBoxes = 200;
    static constexpr float kBoxRoomCheckSeconds = 1.0f;  // a delivery waiting for room looks again
    // Boxes in the shop (their save records).
    int BoxCount() const;
    static constexpr float kBoxSpacing = 0.6f;  // m between restored boxes' centres
    static constexpr int kPeopleLayer = 2;      // the player and the customers: not in a box's way
    // Where the next delivered box appears (`arriving` itself is not counted on the spots).
    glm::vec3 DeliverySpot(const GameObject& arriving) const;

    // Delivers paid card orders left undelivered by the last session (see StartStock).
    void Reset_Data_Variables();
    void Load_Old_Product_Box();
    // Appends the save record of a newly delivered box and saves.
    void Store_Product_Box_When_Purchased(ProductType productType, ItemInBox& box);
    const Box* FindBox(ProductType t) const;
    // The entry whose rack item shows `t` (special cards have a rack item but no delivery box).
    const Box* FindRackItem(ProductType t) const;

    // --- furniture and racks (ProductManager_Furniture.cpp) ---
    std::vector<FurniturePlacementData> furniturePlacementDataList;  // one per furniture product
    std::vector<Ref<Shelf_Main>> shelf_Main;                         // live pieces, in placement order

    // Restores every saved piece at its spot, then the rack contents.
    void Place_Furniture();
    void Generate_Already_Placed_Eatables();
    // Some rack of some shelf holds a product.
    bool Check_Have_Products() const;
    // Some card table still has a free slot.
    bool IsShelfHaveSpace() const;
    FurniturePlacementData* FindFurniture(ProductType t);
    int NextShelfId() const { return shelf_ID_Counter; }

    // --- card tables (defined with the tables, game/cards) ---
    std::vector<Ref<Table>> tables;  // placed play tables, each once, in placement order
    int freeTableIndex = 0;          // the table being filled
    Ref<GameObject> tableTransform;  // the seat handed out by the last AnyTableFree
    // A seat is free at some table (seat 0 before seat 1, one table before the next): sets
    // freeTableIndex and tableTransform.
    bool AnyTableFree();

protected:
    void awake() override;
    // Writes both store cash labels, then StartStock().
    void start() override;
    // A routine ends with its component: a later countdown starts the delivery again.
    void onDisable() override { delivering_ = false; }

private:
    // The rest of the scene start, in this order: undelivered card orders, furniture and rack
    // contents restored, saved boxes recreated (defined with the delivery boxes).
    void StartStock();
    // Drops or clamps save entries the shop cannot show (unknown products, spots beyond the
    // authored ones, counts above capacity), with a log line each; saves when it changed any.
    void SanitizeStockSave();
    // Spawns the released boxes one by one, each taken off its order in the save that records it.
    Routine DeliverBoxes();
    // `at` if no box of `taken` lies within kBoxSpacing of it, else the nearest floor spot that is
    // clear of them and of walls and furniture.
    glm::vec2 FreeFloorSpot(glm::vec2 at, const std::vector<glm::vec2>& taken, const GameObject& box);
    // A rack just rebuilt from its save record (defined with the furniture).
    struct RestoredRack {
        Racks_Data* record;
        Rack* rack;
        int shelfId;
    };
    // Every restored rack of a product at the product's one price, in the tags and the records.
    void RestorePrices(const std::vector<RestoredRack>& restored);
    // Per ProductType: boxes whose countdown has ended and that are not spawned yet.
    std::array<int, kProductTypeCount> releasedBoxes_{};
    bool delivering_ = false;        // DeliverBoxes is running
    int shelf_ID_Counter = 0;        // the next new piece's ID
    bool stockSaveChanged_ = false;  // the start-up repaired the save
};

}  // namespace qm
