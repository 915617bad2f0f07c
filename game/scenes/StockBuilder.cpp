/*
 * Sets up everything the shop's stock needs: templates for delivery boxes, rack items and
 * furniture, the marked floor spots, the delivery point and the price panel. Build registers the
 * templates with the ProductManager as a name and a function that fills an empty root object, so
 * boxes and furniture take shape when a template is used, not here. A piece of furniture starts as
 * a PieceDesign, which buildPiece turns into a solid body, visible parts and racks, each rack with
 * its slot markers and price tag. Build expects Items_Manager and HudShortcuts to be on the
 * managers object already, since the price panel is linked to them at the end.
 */
#include "game/scenes/StockBuilder.h"

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputNames.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/data/ItemLibrary.h"
#include "game/gameplay/HudShortcuts.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/Pickable.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudStyle.h"
#include "game/stock/Item.h"
#include "game/stock/FallCatcher.h"
#include "game/stock/ItemInBox.h"
#include "game/stock/ItemPriceUI.h"
#include "game/stock/PriceTag.h"
#include "game/stock/ProductArt.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Rack.h"
#include "game/stock/SettingPriceCanvas.h"
#include "game/stock/ShelfDataManager.h"
#include "game/stock/Shelf_Main.h"
#include "game/stock/ShopWaypoints.h"

namespace qm {

namespace {

// The racks themselves go on layer 0, so a ray that skips this layer passes through the wood and
// steel and still finds the rack behind them.
constexpr int kFurnitureLayer = 8;    // solid, unseen by the aim (the racks inside are aimed at)
constexpr float kFrontPoke = 0.012f;  // items stand this far out of their rack's volume, so the
                                      // aim finds them before the rack

std::vector<ProductType> packTypes() {
    // Walks the enum by number, so the product types have to run from 0 to kProductTypeCount - 1
    // without holes.
    std::vector<ProductType> out;
    for (int i = 0; i < kProductTypeCount; ++i)
        if (ProductArt::IsPack(ProductType(i))) out.push_back(ProductType(i));
    return out;
}
std::vector<ProductType> boxTypes() {
    std::vector<ProductType> out;
    for (int i = 0; i < kProductTypeCount; ++i)
        if (ProductArt::IsBox(ProductType(i))) out.push_back(ProductType(i));
    return out;
}
// Takes the whole enum range from Embermole to Hydroshell, so a creature type must be declared
// between those two, and nothing else may be.
std::vector<ProductType> creatureTypes() {
    std::vector<ProductType> out;
    for (int i = int(ProductType::Embermole); i <= int(ProductType::Hydroshell); ++i)
        out.push_back(ProductType(i));
    return out;
}

GameObject& child(GameObject& parent, const std::string& name, glm::vec3 pos, int layer) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    o.transform().localPosition = pos;
    o.layer = layer;
    return o;
}

// A part only draws and has no collider. What stops a body is the one box on the piece's Body or
// on the delivery box's root, so parts can be moved or added without changing the physics.
GameObject& part(GameObject& parent, const std::string& name, glm::vec3 pos, glm::vec3 size, MaterialPtr mat,
                 int layer) {
    GameObject& o = child(parent, name, pos, layer);
    o.addComponent<MeshRenderer>(Mesh::box(size), std::move(mat));
    return o;
}

// One product unit: a pack upright or a card box, its print on its faces.
Item& buildItem(GameObject& o, ItemScriptable* def, bool onRack) {
    const glm::vec3 size = ProductArt::Size(def->ProductType);
    // A white tint leaves the product's print in its own colours.
    o.addComponent<MeshRenderer>(ProductArt::MeshOf(def->ProductType),
                                 Material::lit({1, 1, 1, 1}, ProductArt::TextureOf(*def)));
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    // A trigger can be found by the aim but pushes nothing, so items standing close together on a
    // rack do not shove each other.
    c.setIsTrigger(true);
    if (!onRack) c.setEnabled(false);  // in a box the item is part of the box, not a body
    o.layer = onRack ? Item::kOnRackLayer : 0;
    auto& item = o.addComponent<Item>();
    item.item = def;
    return item;
}

// A delivery box: an open cardboard box, its flaps up and out, taped, a shipping label on both
// long sides, its items inside in slot order.
void buildDeliveryBox(GameObject& root, ItemScriptable* def) {
    // The root's origin is the centre of the box, so heights below run from -outer.y / 2 at the
    // bottom to outer.y / 2 at the rim.
    const bool packs = ProductArt::IsPack(def->ProductType);
    const glm::vec3 outer = packs ? glm::vec3(0.5f, 0.2f, 0.34f) : glm::vec3(0.56f, 0.2f, 0.3f);
    auto card = Material::lit({1, 1, 1, 1}, ProceduralTextures::cardboard());
    auto inside = Material::lit({0.78f, 0.7f, 0.6f, 1}, ProceduralTextures::cardboard());
    auto tape = Material::lit({0.55f, 0.38f, 0.2f, 1});  // brown parcel tape, darker than the board
    const float t = 0.012f;
    part(root, "Bottom", {0, -outer.y / 2 + t / 2, 0}, {outer.x, t, outer.z}, inside, 0);
    part(root, "WallFront", {0, 0, -outer.z / 2 + t / 2}, {outer.x, outer.y, t}, card, 0);
    part(root, "WallBack", {0, 0, outer.z / 2 - t / 2}, {outer.x, outer.y, t}, card, 0);
    // The side walls are shorter by two wall thicknesses and fit between the front and back walls:
    // 0.34 - 0.024 = 0.316 for a pack box. At full depth their faces would overlap at the corners
    // and flicker.
    part(root, "WallLeft", {-outer.x / 2 + t / 2, 0, 0}, {t, outer.y, outer.z - 2 * t}, card, 0);
    part(root, "WallRight", {outer.x / 2 - t / 2, 0, 0}, {t, outer.y, outer.z - 2 * t}, card, 0);
    // Flaps hinged on the rim, opened up and out; tape cut through down the middle of each wall;
    // the label on both long sides.
    const float flap = 0.07f, lean = 38;
    // The label's count comes from the same constants as the slot loop below, so the print agrees
    // with what is inside.
    const int units = packs ? StockBuilder::kPackBoxSlots : StockBuilder::kCardBoxSlots;
    auto label = Material::lit({1, 1, 1, 1}, ProductArt::LabelOf(*def, units));
    for (int side : {-1, 1}) {
        GameObject& along = part(root, "FlapLong", {0, outer.y / 2, side * (outer.z / 2 - t / 2)},
                                 {outer.x, flap, 0.004f}, card, 0);
        // A positive turn about X leans the flap towards +Z, but a positive turn about Z leans it
        // towards -X. That is why the short flaps negate the angle: with it, all four open
        // outwards.
        along.transform().setLocalEulerAngles({float(side) * lean, 0, 0});
        // Shifts the mesh up by half its height so that its lower edge lies on the object's
        // origin. The turn then hinges on the rim instead of spinning the flap about its middle.
        along.getComponent<MeshRenderer>()->offset = {0, flap / 2, 0};
        GameObject& across = part(root, "FlapShort", {side * (outer.x / 2 - t / 2), outer.y / 2, 0},
                                  {0.004f, flap, outer.z - 2 * t}, card, 0);
        across.transform().setLocalEulerAngles({0, 0, float(side) * -lean});
        across.getComponent<MeshRenderer>()->offset = {0, flap / 2, 0};
        // The strip is 2 mm thick and centred 1 mm outside the wall, so it sits on the surface. In
        // height it covers 0.6 of the wall around 0.2 above the centre, which ends exactly at the
        // rim: 0.04 + 0.06 = 0.1.
        part(root, "Tape", {side * (outer.x / 2 + 0.001f), outer.y * 0.2f, 0},
             {0.002f, outer.y * 0.6f, 0.05f}, tape, 0);
        part(root, "Tape", {0, outer.y * 0.2f, side * (outer.z / 2 + 0.001f)},
             {0.05f, outer.y * 0.6f, 0.002f}, tape, 0);
        GameObject& sticker = root.scene().createObject("Label", &root.transform());
        // A quarter of the length off centre keeps the label clear of the tape: on a pack box it
        // spans x -0.215 to -0.035, and the tape only -0.025 to 0.025.
        sticker.transform().localPosition = {-outer.x * 0.25f, -0.02f, side * (outer.z / 2 + 0.002f)};
        // The quad shows its face towards -Z, so the label on the +Z side is turned round to be
        // read from outside.
        sticker.transform().setLocalEulerAngles({0, side < 0 ? 0.0f : 180.0f, 0});
        sticker.addComponent<MeshRenderer>(Mesh::quad({0.18f, 0.09f}), label);
    }
    // One collider stands for the whole box. The items inside have theirs switched off, so they
    // add nothing to the body's shape.
    root.addComponent<BoxCollider>().setSize(outer);
    auto& body = root.addComponent<Rigidbody>();
    body.mass = 5;                    // the drop push of 500 N for one step gives 2 m/s
    body.carvesNavMeshAtRest = true;  // a box left on the floor is walked round
    root.addComponent<Pickable>();
    root.tag = "Box";  // the trash bin throws it away
    auto& box = root.addComponent<ItemInBox>();
    box.productType = def->ProductType;
    // The slots form two rows along the box, so the slot count may not exceed twice the columns:
    // 12 packs or 8 card boxes. Any row after the first is placed at +rowZ, and a third would land
    // inside the second.
    const int columns = packs ? 6 : 4;
    const int slots = packs ? StockBuilder::kPackBoxSlots : StockBuilder::kCardBoxSlots;
    const glm::vec3 size = ProductArt::Size(def->ProductType);
    const float pitchX = packs ? 0.08f : 0.13f, rowZ = packs ? 0.08f : 0.07f;
    for (int k = 0; k < slots; ++k) {
        const int col = k % columns, row = k / columns;
        GameObject& o = root.scene().createObject("Item_" + std::to_string(k), &root.transform());
        // Centres the columns on the box and stands the item on the inner bottom. For packs, slot
        // 7 is column 1 of row 1: x = (1 - 2.5) * 0.08 = -0.12 and z = 0.08.
        o.transform().localPosition = {(float(col) - float(columns - 1) / 2) * pitchX,
                                       -outer.y / 2 + t + size.y / 2, row == 0 ? -rowZ : rowZ};
        buildItem(o, def, false);
        // The list is in slot order, so index k here is the item at slot k.
        box.totalItemsInBox.push_back(&o);
    }
}

// Slot markers of one layout: `columns` across the rack's width (rows stacked upwards), each
// item's front just out of the rack's front face.
Product_Rack_Positions layout(GameObject& rack, const std::string& name, std::vector<ProductType> types,
                              glm::vec3 volume, int capacity, int columns, glm::vec3 itemSz,
                              bool lyingFlat = false) {
    Product_Rack_Positions l;
    l.productTypes = std::move(types);
    GameObject& group = child(rack, name, {0, 0, 0}, rack.layer);
    // Leaves 2 cm free at either end and shares the rest equally: a shelf 1.3 wide with 8 columns
    // gets 1.26 / 8 = 0.1575 for each. Items wider than the pitch would overlap.
    const float pitch = (volume.x - 0.04f) / float(columns);
    // A card lying flat is turned a quarter about X, so its thickness becomes its height and its
    // height becomes its depth.
    const float depth = lyingFlat ? itemSz.y : itemSz.z;
    const float height = lyingFlat ? itemSz.z : itemSz.y;
    for (int k = 0; k < capacity; ++k) {
        const int col = k % columns, row = k / columns;
        GameObject& m = child(group, "Slot_" + std::to_string(k), {}, rack.layer);
        // Rows fill from the floor of the volume upwards with 2 mm between them. With three
        // columns, slot 4 is column 1 of row 1: in the middle, one item up. In depth the item's
        // front face ends kFrontPoke outside the volume, whatever its own depth.
        m.transform().localPosition = {(float(col) - float(columns - 1) / 2) * pitch,
                                       -volume.y / 2 + height / 2 + float(row) * (height + 0.002f),
                                       -volume.z / 2 + depth / 2 - kFrontPoke};
        if (lyingFlat) m.transform().setLocalEulerAngles({90, 0, 0});
        // Markers are added in filling order, and the list's position is the slot number.
        l.shelf_Obj_Transform.push_back(&m);
    }
    return l;
}

// The designs below fill this struct by position in brace lists, so a field added or moved in the
// middle changes what their numbers mean.
struct RackSpec {
    glm::vec3 position;  // centre of the rack's volume, in the piece's space
    float yaw = 0;
    glm::vec3 volume;
    glm::vec3 tagOffset;  // from the rack's centre
    int capacity;
    int packColumns, boxColumns;
    bool specialCards = false;
};

// Builds one aimable rack inside a piece: a trigger volume, the slot markers for the products it
// can take, and the price tag on its front. The rack faces its own -Z, so the yaw turns slots and
// tag together. The id is the rack's index within its piece, not unique in the shop.
Rack& buildRack(GameObject& piece, int id, const RackSpec& r) {
    GameObject& o = child(piece, "Rack_" + std::to_string(id), r.position, 0);
    o.transform().setLocalEulerAngles({0, r.yaw, 0});
    auto& vol = o.addComponent<BoxCollider>();
    vol.setSize(r.volume);
    vol.setIsTrigger(true);
    auto& rack = o.addComponent<Rack>();
    rack.rack_ID = id;
    rack.id = std::to_string(id);
    rack.capacity = r.capacity;
    // A special rack offers one layout, a single row of flat creature cards. Any other rack offers
    // two over the same volume, one for packs and one for card boxes, because the two differ in
    // size and in how many fit across.
    if (r.specialCards) {
        rack.product_Rack_Positions.push_back(layout(o, "CardSlots", creatureTypes(), r.volume, r.capacity,
                                                     r.capacity, {0.063f, 0.088f, 0.004f}, true));
    } else {
        // The slots are spaced for the first pack type, and the box layout likewise for the first
        // box type. Other packs and boxes should be no larger, or neighbours would touch.
        rack.product_Rack_Positions.push_back(layout(o, "PackSlots", packTypes(), r.volume, r.capacity,
                                                     r.packColumns,
                                                     ProductArt::Size(ProductType::CARD_PACK_1)));
        rack.product_Rack_Positions.push_back(layout(o, "BoxSlots", boxTypes(), r.volume, r.capacity,
                                                     r.boxColumns,
                                                     ProductArt::Size(ProductType::CARD_BOX_1)));
    }
    GameObject& tag = child(o, "PriceTag", r.tagOffset, Rack::kAimableTagLayer);
    // White card, black figures as tall as the tag allows: read from a step away.
    tag.addComponent<MeshRenderer>(Mesh::quad({0.15f, 0.05f}), Material::unlit({0.98f, 0.98f, 0.96f, 1}));
    auto& tc = tag.addComponent<BoxCollider>();
    // Two centimetres deep although the quad is flat, so a ray meets it from a slant too.
    tc.setSize({0.15f, 0.05f, 0.02f});
    tc.setIsTrigger(true);
    tag.addComponent<Outline>().setEnabled(false);
    // The text lies 2 mm in front of the card; in the same plane the two would flicker.
    GameObject& label = child(tag, "TagText", {0, 0, -0.002f}, Rack::kAimableTagLayer);
    auto& text = label.addComponent<WorldText>("$0.00", PriceTag::kTextSize, glm::vec4(0, 0, 0, 1));
    auto& pt = tag.addComponent<PriceTag>();
    // Tag and rack point at each other, so each can be reached from the other whichever one was
    // aimed at.
    pt.shelf = &rack;
    pt.tagText = &text;
    rack.priceTag = &pt;
    return rack;
}

// Describes a piece without creating it. The value is copied into the furniture template and read
// again by RackCount and RackCapacity, so dress must not capture anything that dies with the
// function that made the design.
struct PieceDesign {
    ProductType kind;
    glm::vec3 size;  // footprint and height of the solid body
    glm::vec4 colour;
    std::vector<RackSpec> racks;
    std::function<void(GameObject&, MaterialPtr)> dress;  // visible parts
};

// Assembles a piece on a root whose origin is on the floor, which is why the body's centre is
// raised by half its height. The whole footprint is solid, so nothing can walk under a table.
void buildPiece(GameObject& root, const PieceDesign& design) {
    GameObject& body = child(root, "Body", {0, design.size.y / 2, 0}, kFurnitureLayer);
    body.addComponent<BoxCollider>().setSize(design.size);
    auto mat = Material::lit(design.colour, ProceduralTextures::woodPlanks());
    design.dress(root, mat);
    root.addComponent<Outline>().setEnabled(false);
    auto& shelf = root.addComponent<Shelf_Main>();
    shelf.productType = design.kind;
    shelf.itemScriptable = ItemLibrary::shared().find(design.kind);
    // A rack's place in the design becomes its id, so reordering the list renumbers the racks.
    for (size_t i = 0; i < design.racks.size(); ++i)
        shelf.racks.push_back(&buildRack(root, int(i), design.racks[i]));
    // The standing place is on the -Z side, in front of the piece: 0.9 from the centre leaves 0.5
    // clear of a table that is 0.8 deep.
    GameObject& way = child(root, "Waypoint", {0, 0, -0.9f}, 0);
    shelf.waypoint = &way;
}

// Shelving parts: steel uprights, boards with a steel lip along the front (the price tags hang on
// it), a painted back panel. Their meshes are shared by every piece of a kind.
struct Shelving {
    MaterialPtr steel = Material::lit({0.22f, 0.23f, 0.25f, 1});
    MaterialPtr panel = Material::lit({0.45f, 0.5f, 0.56f, 1},
                                      ProceduralTextures::plaster());  // painted, darker than the walls
};
// Made on the first call and then kept, so the materials are not created during static start-up.
// All pieces share these two, and a change to either shows on every one.
const Shelving& shelving() {
    static const Shelving s;
    return s;
}
constexpr float kLip = 0.045f;  // the lip's height over the board's underside

// A board `width` x `depth` whose top is at `top`, its lip along the front (-Z).
void board(GameObject& r, float top, float width, float depth, const MaterialPtr& wood) {
    // The board spans 0.03 below its top. The lip starts at the same underside and is 0.045 high,
    // so it stands 1.5 cm above the board.
    part(r, "Board", {0, top - 0.015f, 0}, {width, 0.03f, depth}, wood, kFurnitureLayer);
    part(r, "Lip", {0, top - 0.03f + kLip / 2, -depth / 2 - 0.003f}, {width, kLip, 0.006f}, shelving().steel,
         kFurnitureLayer);
}

// Four posts at plus and minus x. Each is 4 cm thick and set in by half of that, so its outer face
// is flush with the front or back edge.
void uprights(GameObject& r, float x, float height, float depth) {
    for (float sx : {-x, x})
        for (float sz : {-depth / 2 + 0.02f, depth / 2 - 0.02f})
            part(r, "Upright", {sx, height / 2, sz}, {0.04f, height, 0.04f}, shelving().steel,
                 kFurnitureLayer);
}

// A tall shelf: four rack levels of eight, front towards local -Z.
PieceDesign cardShelf() {
    PieceDesign p{ProductType::FURNITURE_1, {1.4f, 1.8f, 0.45f}, {0.85f, 0.7f, 0.55f, 1}, {}, {}};
    // Underside heights of the boards. A rack's volume is 0.36 high and rests on its board, so its
    // centre is 0.03 + 0.18 above this: 0.31 for the lowest, with the volume from 0.13 to 0.49,
    // just under the next board at 0.5.
    const float boards[] = {0.1f, 0.5f, 0.9f, 1.3f};
    for (float b : boards)
        p.racks.push_back(
            // The tag hangs 1 cm in front of the board's edge: flush with it, the board cut through its text.
            {{0, b + 0.03f + 0.18f, -0.01f}, 0, {1.3f, 0.36f, 0.4f}, {0, -0.207f, -0.226f}, 8, 8, 8});
    p.dress = [](GameObject& r, MaterialPtr m) {
        // Posts centred at 0.68 reach from 0.66 to 0.70: their outer faces give the 1.4 width of
        // the body, and boards 1.32 wide fit exactly between them.
        uprights(r, 0.68f, 1.8f, 0.45f);
        for (float x : {-0.68f, 0.68f})
            part(r, "Side", {x, 0.9f, 0}, {0.02f, 1.76f, 0.37f}, shelving().panel, kFurnitureLayer);
        part(r, "Back", {0, 0.9f, 0.205f}, {1.32f, 1.8f, 0.02f}, shelving().panel, kFurnitureLayer);
        // These heights repeat the list the racks were placed by. Change both together, or the
        // goods float above their boards or sink into them.
        for (float y : {0.1f, 0.5f, 0.9f, 1.3f}) board(r, y + 0.03f, 1.32f, 0.45f, m);
        part(r, "Top", {0, 1.785f, 0}, {1.32f, 0.03f, 0.45f}, m,
             kFurnitureLayer);  // a board's mesh: one batch
    };
    return p;
}

// A low table with four racks of six on its top, two on each long side.
PieceDesign displayTable() {
    PieceDesign p{ProductType::TABLE_1, {1.4f, 0.75f, 0.8f}, {0.6f, 0.45f, 0.32f, 1}, {}, {}};
    // The second side is turned half round and takes x with the opposite sign, so ids 2 and 3 run
    // the same way for someone facing that side as 0 and 1 do on the first. Volumes start at 0.75,
    // the height of the table top. Six packs stand in one row, while card boxes stand three across
    // in two rows.
    for (int side = 0; side < 2; ++side)
        for (float x : {-0.35f, 0.35f})
            p.racks.push_back({{side == 0 ? x : -x, 0.85f, side == 0 ? -0.2f : 0.2f},
                               side == 0 ? 0.0f : 180.0f,
                               {0.64f, 0.2f, 0.36f},
                               {0, -0.125f, -0.205f},
                               6,
                               6,
                               3});
    p.dress = [](GameObject& r, MaterialPtr m) {
        part(r, "Top", {0, 0.73f, 0}, {1.4f, 0.04f, 0.8f}, m, kFurnitureLayer);
        // A steel rim along the long sides, low enough to leave the tags on the edge below it clear.
        for (float z : {-0.397f, 0.397f})
            part(r, "Rim", {0, 0.76f, z}, {1.4f, 0.02f, 0.006f}, shelving().steel, kFurnitureLayer);
        part(r, "Apron", {0, 0.6f, 0}, {1.3f, 0.22f, 0.7f}, m, kFurnitureLayer);
        part(r, "Shelf", {0, 0.12f, 0}, {1.26f, 0.025f, 0.66f}, m, kFurnitureLayer);
        for (float x : {-0.64f, 0.64f})
            for (float z : {-0.34f, 0.34f})
                part(r, "Leg", {x, 0.3f, z}, {0.06f, 0.6f, 0.06f}, shelving().steel, kFurnitureLayer);
    };
    return p;
}

// A card table: green felt, two racks of three for special cards.
PieceDesign cardTable() {
    PieceDesign p{ProductType::CARD_TABLE_1, {1.2f, 0.75f, 0.8f}, {0.45f, 0.3f, 0.2f, 1}, {}, {}};
    // The last value makes these special racks: three flat cards in one row. The tag hangs at 0.8
    // - 0.075 = 0.725, 1 cm in front of the table's edge.
    for (float x : {-0.3f, 0.3f})
        p.racks.push_back({{x, 0.8f, -0.12f}, 0, {0.56f, 0.1f, 0.5f}, {0, -0.075f, -0.29f}, 3, 3, 3, true});
    p.dress = [](GameObject& r, MaterialPtr m) {
        part(r, "Top", {0, 0.73f, 0}, {1.2f, 0.04f, 0.8f}, m, kFurnitureLayer);
        part(r, "Felt", {0, 0.752f, 0}, {1.1f, 0.004f, 0.7f}, Material::lit({0.1f, 0.45f, 0.22f, 1}),
             kFurnitureLayer);
        part(r, "Base", {0, 0.36f, 0}, {0.2f, 0.72f, 0.2f}, m, kFurnitureLayer);
    };
    return p;
}

// A narrow rack against the wall: three levels of six.
PieceDesign wallRack() {
    PieceDesign p{ProductType::FURNITURE_4, {1.0f, 1.6f, 0.3f}, {0.75f, 0.75f, 0.78f, 1}, {}, {}};
    // The same stacking as on the tall shelf, but starting at 0.5. The heights are repeated for
    // the boards below and must stay equal.
    for (float b : {0.5f, 0.9f, 1.3f})
        p.racks.push_back(
            {{0, b + 0.03f + 0.18f, -0.01f}, 0, {0.92f, 0.36f, 0.26f}, {0, -0.207f, -0.151f}, 6, 6, 6});
    p.dress = [](GameObject& r, MaterialPtr m) {
        part(r, "Back", {0, 0.8f, 0.13f}, {0.92f, 1.6f, 0.02f}, shelving().panel, kFurnitureLayer);
        for (float y : {0.5f, 0.9f, 1.3f}) board(r, y + 0.03f, 0.92f, 0.3f, m);
        uprights(r, 0.48f, 1.6f, 0.3f);
    };
    return p;
}

// A kind not listed gets the tall shelf, so RackCount answers 4 for it. A new piece needs a case
// here and one in Spots, which returns an empty list for unknown kinds.
PieceDesign pieceOf(ProductType kind) {
    switch (kind) {
        case ProductType::TABLE_1:
            return displayTable();
        case ProductType::CARD_TABLE_1:
            return cardTable();
        case ProductType::FURNITURE_4:
            return wallRack();
        default:
            return cardShelf();
    }
}


// Builds the price panel hidden, binds its buttons and hands it to Items_Manager. Handlers keep
// Ref copies and test them on each call, because the locals here are gone by the time a button is
// pressed.
void buildPricePanel(GameObject& canvas, GameObject& managers) {
    Items_Manager* im = managers.getComponent<Items_Manager>();
    auto& panelImg =
        HudBuilder::Box(canvas, "PriceSetPanel", kCentre, {0, 20}, {980, 700}, HudStyle::kPanel);
    GameObject& panel = panelImg.gameObject();
    auto& canvasComp = panel.addComponent<SettingPriceCanvas>();
    auto& okComp = panel.addComponent<ItemPriceUI>();
    HudStyle::Title(HudBuilder::TermLabel(panel, "PriceTitle", kTop, {0, -24}, {900, 60}, "SET PRICE", 46));
    auto& card = HudBuilder::Panel(panel, "ProductIconCard", kTopLeft, {30, -100}, {170, 200}, HudStyle::kTrack);
    HudStyle::Tile(card);
    auto& icon = HudBuilder::Panel(panel, "ProductIcon", kTopLeft, {40, -110}, {150, 180}, {1, 1, 1, 1});
    icon.preserveAspect = true;
    icon.cornerRadius = HudStyle::kTileRadius - 4;
    canvasComp.m_ProductIcon = &icon;
    canvasComp.m_ProductName =
        &HudBuilder::Label(panel, "ProductNameText", kTopLeft, {220, -100}, {700, 56}, "", 42);
    ui::Text* name = canvasComp.m_ProductName.get();
    HudStyle::Title(*name);
    name->alignment = ui::TextAlign::MiddleLeft;
    struct Row {
        const char* term;
        const char* valueName;
        // Points at a field of the canvas component, so the loop can both create each value label
        // and store it where the component reads it.
        Ref<ui::Text>* target;
    };
    const Row rows[] = {{"Cost", "AvgCostText", &canvasComp.m_AvgCostText},
                        {"Market Price", "MarketPriceText", &canvasComp.m_MarketPriceText},
                        {"Profit", "ProfitText", &canvasComp.m_ProfitText}};
    float y = -170;
    for (const Row& r : rows) {
        auto& t = HudBuilder::TermLabel(panel, std::string(r.valueName) + "Term", kTopLeft, {220, y},
                                        {300, 46}, r.term, HudStyle::kBody, HudStyle::kMuted);
        t.alignment = ui::TextAlign::MiddleLeft;
        auto& v = HudBuilder::Label(panel, r.valueName, kTopLeft, {540, y}, {300, 46}, "", 36);
        v.alignment = ui::TextAlign::MiddleLeft;
        *r.target = &v;
        // Rows land at -170, -220 and -270, which leaves the price line at -330 free. A fourth row
        // would run into it.
        y -= 50;
    }
    HudBuilder::TermLabel(panel, "PriceTerm", kTop, {-120, -330}, {240, 60}, "Price", HudStyle::kHeading);
    canvasComp.m_PriceText =
        &HudBuilder::Label(panel, "PriceText", kTop, {100, -330}, {240, 60}, "0.00", 48, HudStyle::kTotal);
    HudStyle::Title(*canvasComp.m_PriceText.get());

    GameObject& sliderObj = HudBuilder::Node(panel, "PriceSlider", kTop, {0, -410}, {820, 40});
    auto& track = sliderObj.addComponent<ui::Image>();
    track.color = HudStyle::kTrack;
    HudStyle::Round(track);
    auto& fill = HudBuilder::Panel(sliderObj, "Fill", {0, 0.5f}, {0, 0}, {0, 0}, HudStyle::kPrimary);
    HudStyle::Round(fill);
    // The fill lies over the track, so it must not catch the pointer meant for the slider.
    fill.raycastTarget = false;
    auto& slider = sliderObj.addComponent<ui::Slider>();
    slider.fillRect = &ui::Element::of(fill.gameObject());
    canvasComp.m_Slider = &slider;

    Ref<SettingPriceCanvas> c = &canvasComp;
    // Wraps a member function as a click handler that does nothing once the component is gone. The
    // Ref and the function pointer are captured by value.
    auto on = [c](void (SettingPriceCanvas::*fn)()) {
        return [c, fn] {
            if (SettingPriceCanvas* p = c.get()) (p->*fn)();
        };
    };
    struct Btn {
        const char* name;
        const char* term;
        float x;
    };
    // Held steps: repeat while pressed.
    for (auto [bname, term, x, inc] :
         {std::tuple{"PriceMinusBtn", "-", -360.0f, false}, std::tuple{"PricePlusBtn", "+", 360.0f, true}}) {
        auto& b = HudBuilder::Button(panel, bname, kTop, {x, -470}, {120, 80}, term, HudStyle::kSecondary);
        // inc is a structured binding, which a C++17 lambda cannot capture by its plain name, so
        // it is copied into a new variable. Press and release are bound as a pair: without the
        // release the steps would have no end.
        b.onPointerDown.bindPersistent([c, inc = inc] {
            if (SettingPriceCanvas* p = c.get()) p->OnSliderButtonPress(inc);
        });
        b.onPointerUp.bindPersistent(on(&SettingPriceCanvas::OnSliderButtonRelease));
    }
    // Buttons 125 wide stand 135 apart and fit between the minus and plus buttons, whose inner
    // edges are at -300 and 300.
    const std::pair<Btn, void (SettingPriceCanvas::*)()> steps[] = {
        {{"PriceReduceTenBtn", "-10%", -200}, &SettingPriceCanvas::ReduceTenPercent},
        {{"PriceMarketBtn", "MARKET", -65}, &SettingPriceCanvas::SetMarketPrice},
        {{"PriceRoundBtn", "ROUND", 70}, &SettingPriceCanvas::SetRoundAmount},
        {{"PriceAddTenBtn", "+10%", 205}, &SettingPriceCanvas::AddTenPercent}};
    for (const auto& [b, fn] : steps) {
        ui::Button& step = HudBuilder::Button(panel, b.name, kTop, {b.x, -470}, {125, 80}, b.term);
        HudBuilder::LabelOf(step)->fontSize = 28;
        step.onClick.bindPersistent(on(fn));
    }

    auto& ok =
        HudBuilder::Button(panel, "PriceOkBtn", kBottom, {0, 20}, {300, 80}, "OK", HudStyle::kConfirm);
    Ref<ItemPriceUI> okRef = &okComp;
    Ref<GameObject> panelRef = &panel;
    // The panel is switched off only after both of its components have run their closing step. The
    // controls are given back last, when nothing covers the view any more.
    ok.onClick.bindPersistent([c, okRef, panelRef] {
        if (SettingPriceCanvas* p = c.get()) p->CloseMenu();
        if (ItemPriceUI* o = okRef.get()) o->OK();
        if (GameObject* p = panelRef.get()) p->setActive(false);
        if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(false);
    });
    panel.setActive(false);
    if (im) {
        im->itemPriceUI = &canvasComp;
        im->priceSetPanel = &panel;
    }
    // Esc closes the price panel before anything else.
    if (auto* keys = managers.getComponent<HudShortcuts>())
        for (HudShortcuts::Shortcut& s : keys->shortcuts)
            if (s.input == input::kPause) s.buttons.insert(s.buttons.begin(), Ref<ui::Button>(&ok));
}

}  // namespace

// Returns the places reserved for a kind, in the order in which Build lists them. A piece's front
// is its local -Z, so yaw -90 at the left wall faces into the shop and yaw 90 faces back at that
// wall, which puts the two shelf rows face to face. The vectors are static, so the returned
// reference stays valid.
const std::vector<StockBuilder::Spot>& StockBuilder::Spots(ProductType kind) {
    // The shop is 10 x 8 m (x -5..5, z -4..4), the door in the middle of the front wall (z = 4),
    // the counter by the right wall. Aisles of 1.5 m or more stay free between the pieces and on
    // the way from the door to the counter.
    static const std::vector<Spot> shelves = {{{-4.75f, 0, -2.6f}, -90}, {{-4.75f, 0, -0.9f}, -90},
                                              {{-4.75f, 0, 0.8f}, -90},  {{-4.75f, 0, 2.5f}, -90},
                                              {{-2.3f, 0, -0.2f}, 90},   {{-2.3f, 0, 1.5f}, 90}};
    static const std::vector<Spot> tables = {{{0.2f, 0, -1.6f}, 180}, {{0.2f, 0, 0.5f}, 180}};
    static const std::vector<Spot> cardTables = {{{2.3f, 0, -2.7f}, 180}, {{4.0f, 0, -2.7f}, 180}};
    // A wall rack is 0.3 deep, so a centre at -3.83 puts its back at -3.98, 2 cm off the rear
    // wall. Racks 1.0 wide every 1.3 leave gaps of 0.3.
    static const std::vector<Spot> wallRacks = {{{-3.2f, 0, -3.83f}, 180},
                                                {{-1.9f, 0, -3.83f}, 180},
                                                {{-0.6f, 0, -3.83f}, 180},
                                                {{0.7f, 0, -3.83f}, 180}};
    static const std::vector<Spot> none;
    switch (kind) {
        case ProductType::FURNITURE_1:
            return shelves;
        case ProductType::TABLE_1:
            return tables;
        case ProductType::CARD_TABLE_1:
            return cardTables;
        case ProductType::FURNITURE_4:
            return wallRacks;
        default:
            return none;
    }
}

// Builds the design only to count its racks; no scene object is created, because dress is not
// called.
int StockBuilder::RackCount(ProductType kind) {
    return int(pieceOf(kind).racks.size());
}

int StockBuilder::RackCapacity(ProductType kind) {
    // The first rack speaks for all of them, which holds as long as a design gives every rack the
    // same capacity.
    return pieceOf(kind).racks.empty() ? 0 : pieceOf(kind).racks.front().capacity;
}

// Meant to run once for a managers object: three of the components are added without a check,
// while an existing ProductManager is kept and filled further.
void StockBuilder::Build(Scene& s, GameObject& canvas, GameObject& managers) {
    managers.addComponent<ShelfDataManager>();
    managers.addComponent<ShopWaypoints>();
    managers.addComponent<FallCatcher>();
    ProductManager* pm = managers.getComponent<ProductManager>();
    if (!pm) pm = &managers.addComponent<ProductManager>();

    // A box template and a rack item per card product.
    for (ItemScriptable* def : ItemLibrary::shared().ofMainType(ProductMainType::CARDS)) {
        // Products without a series have no pack or box art to build from, so they get no
        // template.
        if (ProductArt::Series(def->ProductType) < 0) continue;
        const std::string n = productTypeName(def->ProductType);
        Box b;
        b.productType = def->ProductType;
        // The templates keep the bare def pointer and use it whenever a box or item is made, so
        // the library's entries must outlive them.
        b.itemBoxPrefab = {"DeliveryBox_" + n, [def](GameObject& root) { buildDeliveryBox(root, def); }};
        b.itemPrefab = {"RackItem_" + n, [def](GameObject& root) { buildItem(root, def, true); }};
        pm->item_Box_Data.push_back(std::move(b));
    }

    // Furniture templates and their reserved spots, in the order of the furniture records.
    GameObject& spots = s.createObject("FurnitureSpots");
    auto spotMat = Material::unlit({0.95f, 0.8f, 0.3f, 0.35f});
    // Without this flag the colour's alpha of 0.35 would not let the floor show through.
    spotMat->transparent = true;
    for (ProductType kind : {ProductType::FURNITURE_1, ProductType::TABLE_1, ProductType::CARD_TABLE_1,
                             ProductType::FURNITURE_4}) {
        FurniturePlacementData e;
        e.productType = kind;
        // Captured by value below, so the template owns its copy after this loop pass ends.
        const PieceDesign design = pieceOf(kind);
        e.furniture_Prefab = {std::string("Furniture_") + productTypeName(kind),
                              [design](GameObject& root) { buildPiece(root, design); }};
        int i = 0;
        for (const Spot& sp : Spots(kind)) {
            GameObject& spot = s.createObject(
                std::string("FurnitureSpot_") + productTypeName(kind) + "_" + std::to_string(i++),
                &spots.transform());
            spot.transform().localPosition = sp.position;
            spot.transform().setLocalEulerAngles({0, sp.yaw, 0});
            GameObject& mark = s.createObject("Marker", &spot.transform());
            // Raised 4 mm so that the mark does not flicker against the floor.
            mark.transform().localPosition = {0, 0.004f, 0};
            // The mark shows the piece's footprint with 5 cm to spare on each side, and as a child
            // of the spot it turns with it.
            mark.addComponent<MeshRenderer>(Mesh::plane({design.size.x + 0.1f, design.size.z + 0.1f}),
                                            spotMat);
            e.furniturePositions.push_back(&spot);
        }
        pm->furniturePlacementDataList.push_back(std::move(e));
    }

    // Deliveries drop in rows from here, on the pavement along the shop window right of the
    // door: clear of the doorway, the pavement's far side left to the passers-by.
    GameObject& marker = s.createObject("BoxSpawnPosition");
    marker.transform().localPosition = {1.55f, 0.6f, 4.45f};
    pm->boxSpawnPosition = &marker;
    // Looked up by name, so that object has to be in the scene before Build runs.
    pm->box_Pick_Pos_In_Cam = s.find("box_Pick_Pos_In_Cam");
    if (GameObject* cam = s.find("MainCamera")) {
        // A child of the camera, so a held card keeps its place in the view as the player looks
        // round.
        GameObject& hold = s.createObject("card_Pick_Pos_In_Cam", &cam->transform());
        hold.transform().localPosition = {0.2f, -0.16f, 0.42f};
        pm->card_Pick_Pos_In_Cam = &hold;
    }

    buildPricePanel(canvas, managers);
}

}  // namespace qm
