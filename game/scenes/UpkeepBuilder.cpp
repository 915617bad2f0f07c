#include "game/scenes/UpkeepBuilder.h"

#include <string>

#include "engine/core/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/HumanoidPose.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/WorldText.h"
#include "game/cards/GamblingObj_Activation.h"
#include "game/cards/Table.h"
#include "game/cards/TableTrigger.h"
#include "game/data/PrefKeys.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/scenes/HudBuilder.h"
#include "game/stock/ProductManager.h"
#include "game/story/OneTimeTask.h"
#include "game/upkeep/Dustbin.h"
#include "game/upkeep/ElectricBox.h"
#include "game/upkeep/ElectricSwitch.h"
#include "game/upkeep/Garbage.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/Shop_Open_Close.h"
#include "game/upkeep/TrashBin.h"
#include "game/upkeep/WasteTrash.h"

namespace qm {

namespace {

constexpr int kIgnoreRaycast = 2;  // seat volumes: never in the way of the aim or tap rays
constexpr float kFrontWallInside = 4.0f, kRightWallInside = 5.0f;
constexpr float kSeatDepth =
    0.95f;  // m from a card table's centre to its seats, well inside the walkable floor

GameObject& node(GameObject& parent, const std::string& name, glm::vec3 pos, glm::vec3 euler = {}) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    o.transform().localPosition = pos;
    o.transform().setLocalEulerAngles(euler);
    return o;
}

GameObject& node(Scene& s, const std::string& name, glm::vec3 pos, glm::vec3 euler = {}) {
    GameObject& o = s.createObject(name);
    o.transform().localPosition = pos;
    o.transform().setLocalEulerAngles(euler);
    return o;
}

GameObject& look(GameObject& parent, const std::string& name, glm::vec3 pos, MeshPtr mesh, MaterialPtr mat) {
    GameObject& o = node(parent, name, pos);
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}

BoxCollider& solidBox(GameObject& o, glm::vec3 size, glm::vec3 centre = {}) {
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setCenter(centre);
    return c;
}

BoxCollider& triggerBox(GameObject& o, glm::vec3 size, glm::vec3 centre = {}) {
    auto& c = solidBox(o, size, centre);
    c.setIsTrigger(true);
    return c;
}

// The flip sign in the shop window by the door: the board turns, both faces read the state.
void buildDoorSign(Scene& s) {
    GameObject& sign = node(s, "DoorSign", {1.7f, 1.75f, kFrontWallInside - 0.08f});
    solidBox(sign, {0.5f, 0.3f, 0.06f});
    sign.addComponent<Outline>().setEnabled(false);
    look(sign, "SignCord", {0, 0.3f, 0}, Mesh::box({0.34f, 0.01f, 0.01f}),
         Material::lit({0.2f, 0.2f, 0.2f, 1}));
    GameObject& board = look(sign, "SignBoard", {}, Mesh::box({0.46f, 0.26f, 0.02f}),
                             Material::lit({0.95f, 0.93f, 0.86f, 1}));
    auto& text1 = node(board, "SignTextInside", {0, 0, -0.012f}).addComponent<WorldText>("", 0.09f);
    text1.color = {0.7f, 0.1f, 0.1f, 1};
    auto& text2 =
        node(board, "SignTextOutside", {0, 0, 0.012f}, {0, 180, 0}).addComponent<WorldText>("", 0.09f);
    text2.color = {0.7f, 0.1f, 0.1f, 1};
    auto& door = sign.addComponent<Shop_Open_Close>();
    door.text1 = &text1;
    door.text2 = &text2;
    door.shopOpenCloseMesh = &board;
}

// The electric box on the right wall by the door, and the light switch on the door post with the
// shop's extra lamps (off until first switched on).
void buildPower(Scene& s) {
    GameObject& box = node(s, "ElectricBoxCase", {kRightWallInside - 0.06f, 1.5f, 3.0f}, {0, -90, 0});
    auto grey = Material::lit({0.55f, 0.57f, 0.6f, 1});
    look(box, "Case", {0, 0, 0}, Mesh::box({0.4f, 0.5f, 0.1f}), grey);
    look(box, "Breakers", {0, 0, -0.04f}, Mesh::box({0.3f, 0.12f, 0.04f}),
         Material::lit({0.1f, 0.1f, 0.1f, 1}));
    // The little door hinges on its left edge and swings towards the room.
    GameObject& hinge = node(box, "ElectricBox", {-0.2f, 0, -0.06f});
    look(hinge, "BoxDoor", {0.2f, 0, 0}, Mesh::box({0.4f, 0.5f, 0.02f}),
         Material::lit({0.42f, 0.45f, 0.5f, 1}));
    look(hinge, "Warning", {0.2f, 0.1f, -0.012f}, Mesh::quad({0.12f, 0.1f}),
         Material::unlit({0.95f, 0.8f, 0.1f, 1}));
    solidBox(hinge, {0.4f, 0.5f, 0.03f}, {0.2f, 0, 0});
    hinge.addComponent<Outline>().setEnabled(false);
    hinge.addComponent<ElectricBox>();

    GameObject& lights = node(s, "FactoryLight", {0, 0, 0});
    const glm::vec3 lamps[] = {{-3.5f, 2.9f, 0.5f}, {3.0f, 2.9f, -2.4f}, {0.2f, 2.9f, 2.6f}};
    for (int i = 0; i < 3; ++i) {
        GameObject& lamp =
            look(lights, "TubeLight_" + std::to_string(i), lamps[i], Mesh::box({1.4f, 0.05f, 0.12f}),
                 Material::emissive({1, 1, 1, 1}, {0.95f, 0.97f, 1.0f}));
        auto& l = lamp.addComponent<Light>();
        l.range = 6;
        l.intensity = 0.9f;
        l.color = {0.92f, 0.96f, 1.0f};
    }
    lights.setActive(false);

    GameObject& sw = node(s, "LightSwitch", {1.0f, 1.3f, kFrontWallInside - 0.02f});
    look(sw, "Plate", {}, Mesh::box({0.09f, 0.13f, 0.02f}), Material::lit({0.95f, 0.95f, 0.92f, 1}));
    look(sw, "Rocker", {0, 0, -0.014f}, Mesh::box({0.03f, 0.05f, 0.01f}),
         Material::lit({0.8f, 0.8f, 0.78f, 1}));
    solidBox(sw, {0.12f, 0.16f, 0.04f});
    sw.addComponent<Outline>().setEnabled(false);
    sw.addComponent<ElectricSwitch>().factoryLight = &lights;
}

struct PieceLook {
    const char* name;
    glm::vec3 pos;
    int kind;  // 0 paper ball, 1 can, 2 wrapper
};

// Seven bits of litter with markers, the dustbin in the corner by the electric box, and the
// counter. Laid out only until the opening clean-up has been done once.
void buildGarbage(Scene& s, GameObject& canvas, GameObject& managers) {
    auto& handler = managers.addComponent<GarbageHandler>();
    auto& panel =
        HudBuilder::Panel(canvas, "GarbagePanel", {0, 1}, {20, -120}, {360, 64}, {0.08f, 0.1f, 0.14f, 0.85f});
    HudBuilder::TermLabel(panel.gameObject(), "GarbageTitle", {0, 0.5f}, {12, 0}, {220, 56}, "GARBAGE", 32)
        .alignment = ui::TextAlign::MiddleLeft;
    handler.garbageText =
        &HudBuilder::Label(panel.gameObject(), "GarbageText", {1, 0.5f}, {-12, 0}, {120, 56}, "0/0", 36);
    handler.garbageText->alignment = ui::TextAlign::MiddleRight;
    handler.garbagePanel = &panel.gameObject();
    // A count to read while the dustbin is in hand, under every panel and taking no clicks: over
    // the store it hid the furniture tab and took its clicks (the tutorial's shelf step for good).
    panel.raycastTarget = false;
    panel.transform().setSiblingIndex(0);
    panel.gameObject().setActive(false);

    // In the front corner, clear of the way out from behind the counter: at the counter's end it
    // narrowed that way to less than the player carrying a box needs (stuck there for good).
    GameObject& dustbin = node(s, "Dustbin", {4.7f, 0, 3.55f});
    auto blue = Material::lit({0.2f, 0.45f, 0.75f, 1});
    look(dustbin, "Bucket", {0, 0.14f, 0}, Mesh::cylinder(0.13f, 0.28f), blue);
    look(dustbin, "Handle", {0, 0.3f, 0}, Mesh::box({0.24f, 0.02f, 0.02f}),
         Material::lit({0.15f, 0.15f, 0.15f, 1}));
    solidBox(dustbin, {0.3f, 0.32f, 0.3f}, {0, 0.16f, 0});
    dustbin.addComponent<Outline>().setEnabled(false);
    auto& bin = dustbin.addComponent<Dustbin>();
    if (GameObject* cam = s.find("MainCamera")) {
        GameObject& held = node(*cam, "dustbinCameraPos", {0.28f, -0.34f, 0.62f}, {0, -20, 0});
        bin.dustbinCameraPos = &held;
    }
    handler.dustbin = &bin;

    auto& task = node(s, "GarbageTask", {}).addComponent<OneTimeTask>();
    Ref<OneTimeTask> taskRef = &task;
    Ref<GameObject> panelRef = &panel.gameObject();
    Ref<Dustbin> binRef = &bin;
    handler.garbageCompletedEvent.bindPersistent([taskRef, panelRef, binRef] {
        if (OneTimeTask* t = taskRef.get()) t->SetPref(PrefKeys::Garbage);
        if (GameObject* p = panelRef.get()) p->setActive(false);
        if (Dustbin* b = binRef.get()) b->PutBack();
    });

    if (Prefs::getInt(PrefKeys::Garbage) == 1) return;
    const PieceLook pieces[UpkeepBuilder::kGarbagePieces] = {
        {"Garbage_0", {-3.5f, 0, 3.3f}, 0}, {"Garbage_1", {-1.5f, 0, 2.9f}, 1},
        {"Garbage_2", {1.6f, 0, 3.3f}, 2},  {"Garbage_3", {-1.2f, 0, -2.9f}, 0},
        {"Garbage_4", {1.0f, 0, -2.8f}, 1}, {"Garbage_5", {1.5f, 0, -0.4f}, 2},
        {"Garbage_6", {-3.5f, 0, -1.6f}, 0}};
    auto paper = Material::lit({0.92f, 0.9f, 0.82f, 1});
    auto can = Material::lit({0.8f, 0.15f, 0.12f, 1});
    auto wrapper = Material::lit({0.95f, 0.75f, 0.2f, 1});
    auto marker = Material::emissive({1, 0.85f, 0.2f, 1}, {0.9f, 0.7f, 0.1f});
    GameObject& group = node(s, "GarbagePieces", {});
    // Each piece takes aim through a trigger volume: a solid one would trip the player and cut a
    // hole into the customers' walkable floor.
    for (const PieceLook& p : pieces) {
        GameObject& g = node(group, p.name, p.pos, {0, 37.0f * p.pos.x, 0});
        if (p.kind == 0) {
            look(g, "Paper", {0, 0.055f, 0}, Mesh::sphere(0.055f, 8), paper);
            triggerBox(g, {0.14f, 0.12f, 0.14f}, {0, 0.06f, 0});
        } else if (p.kind == 1) {
            GameObject& c = look(g, "Can", {0, 0.035f, 0}, Mesh::cylinder(0.033f, 0.12f), can);
            c.transform().setLocalEulerAngles({0, 0, 90});
            triggerBox(g, {0.16f, 0.08f, 0.1f}, {0, 0.04f, 0});
        } else {
            look(g, "Wrapper", {0, 0.01f, 0}, Mesh::box({0.16f, 0.02f, 0.1f}), wrapper);
            triggerBox(g, {0.18f, 0.06f, 0.12f}, {0, 0.03f, 0});
        }
        g.addComponent<Outline>().setEnabled(false);
        // The marker: a bright diamond floating over the piece.
        GameObject& hud = look(g, "Marker", {0, 0.45f, 0}, Mesh::box(glm::vec3(0.09f)), marker);
        hud.transform().setLocalEulerAngles({45, 0, 45});
        auto& piece = g.addComponent<Garbage>();
        piece.hud = &hud;
        // Up over the bucket's rim, then down inside it (the dustbin's local space).
        piece.path = {{0, 0.45f, 0}, {0, 0.1f, 0}};
        handler.garbageList.push_back(&piece);
    }
}

// The trash bin on the pavement left of the door, and the waste bin in the shop's back corner.
void buildBins(Scene& s) {
    GameObject& trash = node(s, "TrashBin", {-2.6f, 0, kFrontWallInside + 0.75f});
    auto green = Material::lit({0.18f, 0.38f, 0.22f, 1});
    look(trash, "Body", {0, 0.45f, 0}, Mesh::box({0.7f, 0.9f, 0.6f}), green);
    look(trash, "Lid", {0, 0.92f, 0.26f}, Mesh::box({0.72f, 0.04f, 0.1f}),
         Material::lit({0.1f, 0.22f, 0.12f, 1}));
    look(trash, "Label", {0, 0.6f, -0.305f}, Mesh::quad({0.3f, 0.12f}),
         Material::unlit({0.9f, 0.9f, 0.9f, 1}));
    solidBox(trash, {0.7f, 0.9f, 0.6f}, {0, 0.45f, 0});
    GameObject& mouth = node(trash, "TrashBinMouth", {0, 1.15f, 0});
    mouth.layer = kIgnoreRaycast;
    triggerBox(mouth, {0.9f, 0.5f, 0.8f});
    mouth.addComponent<TrashBin>().TriggerTags = {"Box"};

    // In the back corner, away from where boxes are carried and put down.
    GameObject& waste = node(s, "WasteBin", {-4.6f, 0, -3.7f});
    look(waste, "Body", {0, 0.3f, 0}, Mesh::cylinder(0.22f, 0.6f), Material::lit({0.35f, 0.35f, 0.38f, 1}));
    solidBox(waste, {0.44f, 0.6f, 0.44f}, {0, 0.3f, 0});
    GameObject& wasteMouth = node(waste, "WasteBinMouth", {0, 0.8f, 0});
    wasteMouth.layer = kIgnoreRaycast;
    triggerBox(wasteMouth, {0.6f, 0.4f, 0.6f});
    wasteMouth.addComponent<WasteTrash>().TriggerTags = {"Box"};
}

}  // namespace

void UpkeepBuilder::AddPlayTable(GameObject& root) {
    auto& table = root.addComponent<Table>();
    auto stoolMat = Material::lit({0.3f, 0.2f, 0.14f, 1});
    auto seatMat = Material::lit({0.6f, 0.15f, 0.15f, 1});
    // Both seats side by side at the front, facing the felt: behind the table, by the wall, there is
    // no room to walk.
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -0.55f : 0.55f;  // two customers' widths apart
        GameObject& seat = node(root, "Seat_" + std::to_string(i), {x, 0, -kSeatDepth});
        seat.layer = kIgnoreRaycast;
        triggerBox(seat, {0.6f, 1.2f, 0.6f}, {0, 0.6f, 0});
        GameObject& sit = node(seat, "SitPos", {});
        auto& trigger = seat.addComponent<TableTrigger>();
        trigger.TriggerTags = {"Customer"};
        trigger.tableSitPos = &sit;
        trigger.table = &table;
        table.tableTrigger.push_back(&trigger);
        // The stool stands on the seat's place, its cushion as high as a seated customer's seat.
        constexpr float kCushion = 0.05f, kLeg = HumanoidSkeleton::kSeatHeight - kCushion;
        GameObject& stool = look(root, "Stool_" + std::to_string(i), {x, kLeg / 2, -kSeatDepth},
                                 Mesh::cylinder(0.05f, kLeg), stoolMat);
        look(stool, "Cushion", {0, (kLeg + kCushion) / 2, 0}, Mesh::cylinder(0.18f, kCushion), seatMat);
        table.gamblingObjects.push_back(&stool);
        table.gamblingObjects.push_back(&seat);
    }
    // Four cards laid face up in a row between the players; a card's full size is its mesh at the
    // laid scale (63 x 88 mm).
    auto back = Material::lit({1, 1, 1, 1}, ProceduralTextures::cardBack());
    for (int k = 0; k < 4; ++k) {
        GameObject& card =
            look(root, "TableCard_" + std::to_string(k), {-0.24f + 0.16f * float(k), 0.757f, -0.12f},
                 Mesh::box({0.43f, 0.01f, 0.6f}), back);
        card.transform().setLocalEulerAngles({0, 8.0f * float(k - 2), 0});
        card.transform().localScale = glm::vec3(0);
        table.tableCards.push_back(&card);
    }
}

void UpkeepBuilder::Build(Scene& s, GameObject& canvas, GameObject& managers) {
    buildDoorSign(s);
    buildPower(s);
    buildGarbage(s, canvas, managers);
    buildBins(s);
    managers.addComponent<GamblingObj_Activation>();

    // Every card table placed from now on carries its seats and cards.
    if (ProductManager* pm = managers.getComponent<ProductManager>())
        if (FurniturePlacementData* e = pm->FindFurniture(ProductType::CARD_TABLE_1)) {
            auto stock = e->furniture_Prefab.build;
            e->furniture_Prefab.build = [stock](GameObject& root) {
                if (stock) stock(root);
                AddPlayTable(root);
            };
        }
}

}  // namespace qm
