/*
 * Registers a scene builder with the engine; when the engine runs it, a short-lived Shop creates
 * the 3D objects and buildHud lays a fixed HUD over them. Shop's larger methods work through the
 * helpers box, good and text, which create an object, place it in its parent's frame and give it
 * something to draw. Of the components defined here, Stroller moves a person, Poser picks a pose
 * and CloseUpCycler switches a camera, each from the engine's time and without shared state. The
 * layout is hand-written coordinates with y up and +Z towards the back wall, so numbers in one
 * method often depend on those in another.
 */
#include "app/quillmart/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/HumanoidRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/data/ItemLibrary.h"
#include "game/stock/ProductArt.h"

// A small card shop to look at until the game's own scenes exist: shelves of packs and boxes
// with price tags, a counter with the card terminal, card tables, customers, lamps and signs.
// It is also the render benchmark's scene (about 300 objects, 10 people, 40 texts).
namespace {
using qm::GameObject;
using qm::Material;
using qm::MaterialPtr;
using qm::Mesh;
using qm::MeshRenderer;
using qm::ProceduralTextures;

// Walks a customer back and forth along a line, in the walk pose.
class Stroller : public qm::Component {
public:
    // Ends of the walk in the parent's space, since update() writes the result to localPosition.
    // The line must not be vertical: the facing is built with +Y as the up vector.
    glm::vec3 from{0}, to{0};
    float speed = 1.1f;  // m/s

protected:
    // Folds the distance walked into a there-and-back position. With from z -3.5, to z 1.8 and 6 m
    // walked, len is 5.3 and u is 6, which is past the far end, so d = 10.6 - 6 = 4.6 and the
    // person stands at z 1.1, facing back towards -Z.
    void update() override {
        float len = glm::distance(from, to);
        // With both ends in one place there is no direction to normalize, and the fmod below would
        // divide by zero; the person just stays where it was put.
        if (len < 1e-3f) return;
        t_ += engine().time().deltaTime * speed;
        float u = std::fmod(t_, 2 * len);
        bool back = u > len;
        float d = back ? 2 * len - u : u;
        glm::vec3 dir = glm::normalize(to - from) * (back ? -1.0f : 1.0f);
        // Position is recomputed from the end points each frame instead of being added to, so no
        // drift builds up and changing from or to takes effect at once.
        transform().localPosition = from + glm::normalize(to - from) * d;
        // The look-at is left-handed, so the person's own +Z is the way it walks. The turn at
        // either end is immediate.
        transform().localRotation = glm::quatLookAtLH(dir, glm::vec3(0, 1, 0));
        // The walk cycle is driven by distance, not time, so the legs keep pace with any speed.
        // The cycle's length grows with the person: one twice kHeight tall covers twice the ground
        // per cycle.
        if (auto* h = gameObject().getComponent<qm::HumanoidRenderer>())
            h->pose = qm::HumanoidPose::walk(t_ / (qm::HumanoidSkeleton::kCycleMetres * h->height /
                                                   qm::HumanoidSkeleton::kHeight));  // t_ is metres
    }

private:
    // Grows over all laps and is not reset at a turn. The pose uses this value instead of the
    // folded u, so the legs don't jump when a lap begins again.
    float t_ = 0;
};

// Idles, talks or sits in place.
class Poser : public qm::Component {
public:
    int mode = 0;  // 0 idle, 1 talk, 2 sit
    // Seconds added to the engine's clock, so that people with the same pose function don't move
    // in step. It has no effect on the sitting pose, which takes no time.
    float offset = 0;

protected:
    // The pose depends on the clock and the two fields alone, so mode can be changed at any
    // moment. Any mode other than 1 or 2 gives the idle pose.
    void update() override {
        float t = float(engine().time().time) + offset;
        if (auto* h = gameObject().getComponent<qm::HumanoidRenderer>())
            h->pose = mode == 2   ? qm::HumanoidPose::sitting()
                      : mode == 1 ? qm::HumanoidPose::talking(t)
                                  : qm::HumanoidPose::idle(t);
    }
};

// Turns on the close-up camera of the counter now and then, to show the camera blends.
class CloseUpCycler : public qm::Component {
public:
    // Looked up again every frame; while it leads to no object, update() does nothing.
    qm::Ref<GameObject> closeUp;
    // Seconds spent in each of the two states, so a full round takes twice this long.
    float period = 6;

protected:
    void update() override {
        if (GameObject* c = closeUp.get()) {
            // The close-up is off in the first half of a round and on in the second. With period
            // 6, a clock of 8 s gives 8 > 6, on; 13 s wraps to 1, off.
            bool on = std::fmod(float(engine().time().time), period * 2) > period;
            // Switches only on a change, so setActive isn't called again every frame.
            if (c->activeSelf() != on) c->setActive(on);
        }
    }
};

// Holds the scene and the materials that many objects share while the shop is built. It is
// initialised as an aggregate, Shop{scene}, so scene must stay the first member and a constructor
// would change how it is made. The Shop is gone once the builder returns, so no object may keep a
// pointer to it.
struct Shop {
    qm::Scene& scene;
    MaterialPtr wood = Material::lit({1, 1, 1, 1}, ProceduralTextures::woodPlanks());
    MaterialPtr plaster = Material::lit({0.93f, 0.9f, 0.82f, 1}, ProceduralTextures::plaster());
    MaterialPtr paint = Material::lit({1, 1, 1, 1});
    MaterialPtr white = Material::lit({0.96f, 0.96f, 0.94f, 1});
    MaterialPtr metal = Material::lit({0.55f, 0.57f, 0.6f, 1});
    MaterialPtr glass = Material::lit({0.7f, 0.85f, 0.95f, 0.25f});
    MaterialPtr lamp = Material::emissive({1, 1, 0.95f, 1}, {0.9f, 0.88f, 0.8f});
    MaterialPtr screen = Material::unlit({0.1f, 0.25f, 0.2f, 1});
    int texts = 0;

    // pos is the middle of the box, in the parent's frame or the scene's if there is no parent: a
    // wall 3.2 high stands on the floor with y 1.6. The tint belongs to the renderer, which lets
    // one shared material serve differently coloured parts.
    GameObject& box(const std::string& name, glm::vec3 pos, glm::vec3 size, const MaterialPtr& mat,
                    glm::vec4 tint = glm::vec4(1), qm::Transform* parent = nullptr, bool shadows = true) {
        GameObject& g = scene.createObject(name, parent);
        g.transform().localPosition = pos;
        auto& r = g.addComponent<MeshRenderer>(Mesh::box(size), mat, tint);
        r.castShadows = shadows;
        return g;
    }
    // The `index`-th pack or booster box of the catalogue (wrapping round).
    static const ItemScriptable& product(bool pack, int index) {
        // The list is gathered anew on each call; shelf() therefore asks once per board and reuses
        // the result for the whole row.
        std::vector<ItemScriptable*> all;
        for (ItemScriptable* d : ItemLibrary::shared().ofMainType(ProductMainType::CARDS))
            if (pack ? qm::ProductArt::IsPack(d->ProductType) : qm::ProductArt::IsBox(d->ProductType))
                all.push_back(d);
        // The catalogue must hold at least one match, since the modulo needs a non-empty list, and
        // index must not be negative, as the cast would turn it into a huge number. With 4 packs,
        // index 5 gives the second one. The reference is to the item itself, not to the local
        // vector.
        return *all[size_t(index) % all.size()];
    }
    // A product as the shop shows it (its mesh and print), scaled up to read from the demo's camera.
    GameObject& good(const std::string& name, const ItemScriptable& def, glm::vec3 pos, float scale,
                     qm::Transform* parent) {
        GameObject& g = scene.createObject(name, parent);
        g.transform().localPosition = pos;
        // The size is changed on the transform, so the mesh keeps the dimensions ProductArt gives
        // it.
        g.transform().localScale = glm::vec3(scale);
        g.addComponent<MeshRenderer>(qm::ProductArt::MeshOf(def.ProductType),
                                     Material::lit({1, 1, 1, 1}, qm::ProductArt::TextureOf(def)));
        return g;
    }
    // Text written on a surface needs a pos slightly in front of it. The callers add a few
    // millimetres to half the thickness of the part below; at equal depth the two would flicker
    // through each other.
    GameObject& text(const std::string& name, const std::string& s, glm::vec3 pos, float size,
                     glm::vec4 colour, qm::Transform* parent = nullptr) {
        GameObject& g = scene.createObject(name, parent);
        g.transform().localPosition = pos;
        g.addComponent<qm::WorldText>(s, size, colour);
        ++texts;
        return g;
    }

    // The inside of the room runs from x -6 to 6, z -5 to 5 and y 0 to 3.2. Walls are 0.1 thick
    // and centred 0.05 further out, which puts their inner faces exactly on those limits.
    void room() {
        GameObject& floor = scene.createObject("Floor");
        floor.addComponent<MeshRenderer>(Mesh::plane({12, 10}, {12, 10}),
                                         Material::lit({1, 1, 1, 1}, ProceduralTextures::floorTiles()));
        floor.getComponent<MeshRenderer>()->castShadows = false;
        auto wallTint = glm::vec4(0.75f, 0.88f, 0.86f, 1);
        box("Wall Back", {0, 1.6f, 5.05f}, {12, 3.2f, 0.1f}, plaster, wallTint, nullptr, false);
        box("Wall Left", {-6.05f, 1.6f, 0}, {0.1f, 3.2f, 10}, plaster, wallTint, nullptr, false);
        box("Wall Right", {6.05f, 1.6f, 0}, {0.1f, 3.2f, 10}, plaster, wallTint, nullptr, false);
        // Front wall with a wide window and the door opening.
        box("Wall Front L", {-4.5f, 1.6f, -5.05f}, {3, 3.2f, 0.1f}, plaster, wallTint, nullptr, false);
        box("Wall Front R", {3.5f, 1.6f, -5.05f}, {5, 3.2f, 0.1f}, plaster, wallTint, nullptr, false);
        // Covers x -3 to 0 from y 2.4 up to 3.2, so it rests on the door frame, whose posts end at
        // 2.4. Change the height of one and the other must follow.
        box("Wall Front Top", {-1.5f, 2.8f, -5.05f}, {3, 0.8f, 0.1f}, plaster, wallTint, nullptr, false);
        // Like the walls, the ceiling casts no shadow: it lies between the directional Sun and
        // everything in the room and would otherwise shade it all.
        box("Ceiling", {0, 3.25f, 0}, {12.2f, 0.1f, 10.2f},
            Material::emissive({0.9f, 0.9f, 0.88f, 1}, {0.35f, 0.35f, 0.34f}), glm::vec4(1), nullptr, false);
        box("Skirting", {0, 0.06f, 4.98f}, {12, 0.12f, 0.04f}, wood, {0.6f, 0.45f, 0.35f, 1});
        // Door frame, glass door and the open sign.
        box("Door Frame L", {-2.95f, 1.2f, -5.0f}, {0.1f, 2.4f, 0.14f}, metal);
        box("Door Frame R", {-0.05f, 1.2f, -5.0f}, {0.1f, 2.4f, 0.14f}, metal);
        // Spans x -2.9 to -1.5, the left half of the 2.8 between the inner edges of the frame
        // posts.
        box("Door Glass", {-2.2f, 1.1f, -5.0f}, {1.4f, 2.2f, 0.03f}, glass);
        GameObject& sign =
            box("Door Sign", {-2.2f, 1.55f, -4.97f}, {0.5f, 0.22f, 0.02f}, white, {0.2f, 0.7f, 0.3f, 1});
        text("Door Sign Text", "OPEN", {0, 0, 0.02f}, 0.14f, {1, 1, 1, 1}, &sign.transform());
        // Shop-name sign over the counter.
        GameObject& name =
            box("Shop Name Sign", {3.2f, 2.6f, 4.9f}, {3.2f, 0.55f, 0.08f}, paint, {0.16f, 0.18f, 0.35f, 1});
        // The sign is 0.08 deep, so its face towards the room is at local z -0.04 and the text
        // floats 0.01 in front of it.
        text("Shop Name", "Quillmart Cards", {0, 0, -0.05f}, 0.32f, {1, 0.85f, 0.3f, 1}, &name.transform());
        // Posters.
        for (int i = 0; i < 3; ++i) {
            GameObject& p = scene.createObject("Poster " + std::to_string(i));
            p.transform().localPosition = {-5.99f, 1.9f, -2.6f + float(i) * 2.4f};
            p.transform().setLocalEulerAngles({0, 90, 0});
            p.addComponent<MeshRenderer>(
                Mesh::quad({0.75f, 1.05f}),
                Material::lit({1, 1, 1, 1}, ProceduralTextures::cardFace(i * 3, kCreatures[size_t(i * 3)])));
            // The picture and the caption use the same index, i * 3, so they name the same
            // creature: 0, 3 and 6 give Embermole, Voltwing and Shardling. A fourth poster would
            // use 9, the last entry of kCreatures.
            text("Poster Caption " + std::to_string(i), std::string("New: ") + kCreatures[size_t(i * 3)],
                 {0, -0.62f, -0.005f}, 0.07f, {0.15f, 0.15f, 0.2f, 1}, &p.transform());
        }
        // A price board by the counter.
        box("Price Board", {5.95f, 1.7f, 2.2f}, {0.04f, 1.1f, 1.5f}, paint, {0.12f, 0.2f, 0.16f, 1});
        const char* lines[] = {"TODAY",           "Packs  $4.99",     "Boxes  $24.00",
                               "Singles  $0.50+", "Play tables open", "Card terminal OK"};
        for (int i = 0; i < 6; ++i) {
            GameObject& l =
                text("Board Line " + std::to_string(i), lines[i], {5.92f, 2.1f - float(i) * 0.16f, 2.2f},
                     i ? 0.1f : 0.14f, i ? glm::vec4(0.95f, 0.95f, 0.9f, 1) : glm::vec4(1, 0.85f, 0.3f, 1));
            l.transform().setLocalEulerAngles({0, 90, 0});
        }
        // Ceiling lamps: emissive panels, each with a point light.
        for (int i = 0; i < 6; ++i) {
            // Two rows of three: i % 3 picks x from -3.5, 0 and 3.5, i / 3 picks z -2 or 2.5. Lamp
            // 4 is at x 0, z 2.5. The panel's top, 3.195, stays just below the ceiling's underside
            // at 3.2.
            glm::vec3 p(-3.5f + float(i % 3) * 3.5f, 3.17f, -2.0f + float(i / 3) * 4.5f);
            GameObject& l =
                box("Lamp " + std::to_string(i), p, {1.2f, 0.05f, 0.3f}, lamp, glm::vec4(1), nullptr, false);
            // The light is on the panel's own object, so it shines from wherever the panel is
            // moved.
            auto& light = l.addComponent<qm::Light>();
            light.type = qm::LightType::Point;
            light.color = {1, 0.95f, 0.85f};
            light.intensity = 0.55f;
            light.range = 6;
        }
        GameObject& sun = scene.createObject("Sun");
        sun.transform().setLocalEulerAngles({50, 35, 0});
        auto& s = sun.addComponent<qm::Light>();
        s.type = qm::LightType::Directional;
        s.color = {1, 0.96f, 0.88f};
        s.intensity = 0.55f;
    }

    // Indexed directly, without wrapping: room() reads 0, 3 and 6, cardTable() reads 4 to 7. The
    // list needs at least eight names, and a new order changes which name goes with which card
    // face.
    static constexpr const char* kCreatures[] = {"Embermole",  "Tidefin",  "Mossback",  "Voltwing",
                                                 "Hydroshell", "Duskpaw",  "Shardling", "Sunmane",
                                                 "Gloomeye",   "Crestclaw"};

    // A shelf of three levels, its front facing -Z in its own frame, with goods and price tags.
    void shelf(const std::string& name, glm::vec3 pos, float yaw, int series) {
        // An empty object carries position and yaw, and all parts are its children in the shelf's
        // frame, so the whole shelf turns as one. The back panel is at local +Z; a yaw of -90 puts
        // it against the left wall.
        GameObject& s = scene.createObject(name);
        s.transform().localPosition = pos;
        s.transform().setLocalEulerAngles({0, yaw, 0});
        qm::Transform* t = &s.transform();
        box(name + " Back", {0, 0.9f, 0.22f}, {2.0f, 1.8f, 0.04f}, wood, {0.8f, 0.7f, 0.6f, 1}, t);
        box(name + " Side L", {-0.98f, 0.9f, 0}, {0.04f, 1.8f, 0.48f}, wood, {0.8f, 0.7f, 0.6f, 1}, t);
        box(name + " Side R", {0.98f, 0.9f, 0}, {0.04f, 1.8f, 0.48f}, wood, {0.8f, 0.7f, 0.6f, 1}, t);
        // Tags take their text from this table by place, not from the product on the board. Series
        // 1, level 1 gives (2 + 1) % 6 = 3, so $7.25; series 3 shows the same prices as series 0.
        static const char* prices[] = {"$4.99", "$12.50", "$0.00", "$7.25", "$24.00", "$2.75"};
        for (int level = 0; level < 3; ++level) {
            // Board heights are 0.15, 0.70 and 1.25. Goods and tags are placed relative to y, so
            // they follow when the spacing changes.
            float y = 0.15f + float(level) * 0.55f;
            box(name + " Board " + std::to_string(level), {0, y, 0}, {1.92f, 0.04f, 0.46f}, wood,
                {0.85f, 0.75f, 0.62f, 1}, t);
            // The three levels give three consecutive sums, so each shelf has exactly one board of
            // boxes and two of packs. For series 1 the kinds are 1, 2, 0, and the boxes are on the
            // middle board.
            int kind = (series + level) % 3;
            if (kind < 2) {  // card packs standing in a row, at twice their size
                // Multiplying by 3 gives every board of every series its own index, so packs
                // repeat only where product() wraps round or two shelves share a series.
                const ItemScriptable& def = product(true, series * 3 + level);
                for (int i = 0; i < 8; ++i)
                    good(name + " Pack " + std::to_string(level) + "." + std::to_string(i), def,
                         {-0.78f + float(i) * 0.22f, y + 0.14f, -0.05f}, 2, t);
            } else {  // boxes of packs, at three times theirs
                // On a box board series + level is 2 for series 0, 1 and 2, and 5 for series 3, so
                // the first three series show the same box.
                const ItemScriptable& def = product(false, series + level);
                for (int i = 0; i < 4; ++i)
                    good(name + " Box " + std::to_string(level) + "." + std::to_string(i), def,
                         {-0.66f + float(i) * 0.44f, y + 0.155f, -0.02f}, 3, t);
            }
            {
                // The board's front edge is at z -0.23 and the tag occupies -0.25 to -0.24, so it
                // hangs clear in front. Its text is the tag's child and moves with it.
                GameObject& tag = box(name + " Tag " + std::to_string(level), {0, y - 0.01f, -0.245f},
                                      {0.2f, 0.07f, 0.01f}, white, glm::vec4(1), t);
                text(name + " Price " + std::to_string(level), prices[(series * 2 + level) % 6],
                     {0, 0, -0.007f}, 0.055f, {0.05f, 0.05f, 0.1f, 1}, &tag.transform());
            }
        }
    }

    void counter() {
        // The body reaches y 1.0 and the top slab 1.04. Monitor, terminal, register, notes and
        // coins have their own absolute heights above that, so raising the counter means raising
        // each of them.
        GameObject& c = box("Counter", {3.2f, 0.5f, 3.3f}, {3.0f, 1.0f, 0.7f}, wood, {0.7f, 0.5f, 0.38f, 1});
        box("Counter Top", {3.2f, 1.02f, 3.3f}, {3.1f, 0.04f, 0.8f}, white, {0.3f, 0.3f, 0.32f, 1});
        (void)c;
        // The shop computer.
        box("Monitor", {4.1f, 1.3f, 3.45f}, {0.6f, 0.38f, 0.04f}, metal, {0.2f, 0.2f, 0.22f, 1});
        // The monitor's front is at z 3.43, the screen's at about 3.4245 and the text is at 3.42.
        // That order towards -Z keeps the text in front of the screen and the screen in front of
        // the case.
        box("Monitor Screen", {4.1f, 1.3f, 3.427f}, {0.55f, 0.33f, 0.005f}, screen, {0.3f, 0.55f, 0.9f, 1});
        box("Monitor Stand", {4.1f, 1.1f, 3.5f}, {0.06f, 0.16f, 0.06f}, metal);
        text("Monitor Text", "Order stock", {4.1f, 1.33f, 3.42f}, 0.05f, {1, 1, 1, 1});
        // The card terminal with its screen.
        GameObject& term = scene.createObject("Card Terminal");
        term.transform().localPosition = {2.5f, 1.1f, 3.2f};
        // Tilts the whole terminal; the screen and the amount are its children, so their small z
        // offsets are measured along the tilted face.
        term.transform().setLocalEulerAngles({-25, 0, 0});
        term.addComponent<MeshRenderer>(Mesh::roundedBox({0.12f, 0.18f, 0.035f}, 0.012f), metal,
                                        glm::vec4(0.15f, 0.15f, 0.17f, 1));
        box("Terminal Screen", {0, 0.035f, -0.019f}, {0.09f, 0.06f, 0.002f}, screen, glm::vec4(1),
            &term.transform());
        text("Terminal Amount", "$12.50", {0, 0.035f, -0.021f}, 0.022f, {0.6f, 1, 0.7f, 1},
             &term.transform());
        term.addComponent<qm::Outline>();  // what the crosshair is on
        // Cash register drawer with notes and coins beside it.
        box("Register", {3.3f, 1.14f, 3.35f}, {0.45f, 0.2f, 0.4f}, metal, {0.35f, 0.35f, 0.38f, 1});
        const float notes[] = {1, 5, 10, 20, 50};
        for (int i = 0; i < 5; ++i) {
            // Each note is 0.002 thick and lies 0.003 above the one before, so they overlap
            // without cutting into each other. The turns below run from -18 to 18 degrees and fan
            // them out.
            GameObject& n =
                box("Note " + std::to_string(i),
                    {2.75f + float(i) * 0.02f, 1.045f + float(i) * 0.003f, 3.05f + float(i) * 0.012f},
                    {0.156f, 0.002f, 0.066f},
                    Material::lit({1, 1, 1, 1}, ProceduralTextures::banknote(notes[i])));
            n.transform().setLocalEulerAngles({0, float(i) * 9 - 18, 0});
        }
        const float coins[] = {0.01f, 0.05f, 0.1f, 0.25f, 1};
        for (int i = 0; i < 5; ++i) {
            GameObject& cn = scene.createObject("Coin " + std::to_string(i));
            cn.transform().localPosition = {3.75f + float(i) * 0.05f, 1.045f, 3.05f};
            cn.addComponent<MeshRenderer>(Mesh::cylinder(0.012f, 0.003f, 16),
                                          Material::lit({1, 1, 1, 1}, ProceduralTextures::coin(coins[i])));
        }
        // Delivery boxes waiting by the counter.
        auto cardboard = Material::lit({1, 1, 1, 1}, ProceduralTextures::cardboard());
        for (int i = 0; i < 3; ++i) {
            GameObject& b = box("Delivery Box " + std::to_string(i),
                                {1.0f + float(i % 2) * 0.1f, 0.22f + float(i / 2) * 0.44f, 4.2f},
                                {0.6f, 0.44f, 0.45f}, cardboard);
            b.transform().setLocalEulerAngles({0, float(i) * 7, 0});
            text("Box Label " + std::to_string(i), "FRAGILE", {0, 0.05f, -0.227f}, 0.06f,
                 {0.7f, 0.1f, 0.1f, 1}, &b.transform());
        }
    }

    void cardTable(const std::string& name, glm::vec3 pos) {
        auto tableMat = Material::lit({0.15f, 0.45f, 0.25f, 1});
        // pos is the point on the floor under the table. The top is the parent of legs and cards,
        // so their heights are relative to y 0.75.
        GameObject& top = scene.createObject(name);
        top.transform().localPosition = pos + glm::vec3(0, 0.75f, 0);
        top.addComponent<MeshRenderer>(Mesh::roundedBox({1.4f, 0.06f, 0.9f}, 0.025f), tableMat);
        for (int i = 0; i < 4; ++i)
            box(name + " Leg " + std::to_string(i),
                {(i % 2 ? 0.6f : -0.6f), -0.38f, (i / 2 ? 0.36f : -0.36f)}, {0.06f, 0.72f, 0.06f}, wood,
                {0.4f, 0.3f, 0.22f, 1}, &top.transform());
        for (int i = 0; i < 4; ++i) {
            GameObject& card = scene.createObject(name + " Card " + std::to_string(i));
            card.transform().setParent(&top.transform(), false);
            // The top is 0.06 thick, so its surface is at local y 0.03 and the cards lie 0.002
            // above it.
            card.transform().localPosition = {-0.45f + float(i) * 0.3f, 0.032f, (i % 2) ? 0.2f : -0.2f};
            // The pitch of 90 lays the card flat, after which its local -Z points up. That is why
            // the name's small negative z puts it above the table.
            card.transform().setLocalEulerAngles({90, float(i) * 5, 0});
            card.addComponent<MeshRenderer>(
                Mesh::quad({0.063f * 2, 0.088f * 2}),
                Material::lit({1, 1, 1, 1}, ProceduralTextures::cardFace(i + 4, kCreatures[size_t(i + 4)])));
            text(name + " Card Name " + std::to_string(i), kCreatures[size_t(i + 4)], {0, -0.105f, -0.001f},
                 0.025f, {0.1f, 0.1f, 0.1f, 1}, &card.transform());
        }
        // side is -1 or 1 and sets both the chair's place and the side its back is on, so the
        // backs face away from the table. The chairs are not children of the top: turning the
        // table would leave them where they are.
        for (int side = -1; side <= 1; side += 2) {
            GameObject& chair =
                box(name + " Chair " + std::to_string(side), pos + glm::vec3(float(side) * 1.0f, 0.45f, 0),
                    {0.45f, 0.06f, 0.45f}, wood, {0.55f, 0.35f, 0.25f, 1});
            box(name + " Chair Back " + std::to_string(side), {float(side) * 0.2f, 0.3f, 0},
                {0.05f, 0.55f, 0.45f}, wood, {0.55f, 0.35f, 0.25f, 1}, &chair.transform());
            for (int l = 0; l < 4; ++l)
                box(name + " Chair Leg " + std::to_string(side) + "." + std::to_string(l),
                    {(l % 2 ? 0.18f : -0.18f), -0.24f, (l / 2 ? 0.18f : -0.18f)}, {0.04f, 0.45f, 0.04f}, wood,
                    {0.45f, 0.3f, 0.2f, 1}, &chair.transform());
        }
    }

    void customers() {
        // The indices in person() wrap by the lengths of these two arrays, 8 and 4, written there
        // as plain numbers. Shortening an array without changing its modulo would read past the
        // end.
        const glm::vec4 shirts[] = {{0.8f, 0.25f, 0.25f, 1}, {0.25f, 0.5f, 0.8f, 1}, {0.9f, 0.7f, 0.2f, 1},
                                    {0.3f, 0.65f, 0.35f, 1}, {0.6f, 0.3f, 0.7f, 1},  {0.95f, 0.95f, 0.95f, 1},
                                    {0.2f, 0.2f, 0.25f, 1},  {0.9f, 0.45f, 0.2f, 1}};
        const glm::vec4 skins[] = {{0.95f, 0.78f, 0.64f, 1},
                                   {0.84f, 0.63f, 0.47f, 1},
                                   {0.6f, 0.42f, 0.3f, 1},
                                   {0.4f, 0.28f, 0.2f, 1}};
        auto person = [&](int i, glm::vec3 pos, float yaw) -> GameObject& {
            GameObject& p = scene.createObject("Customer " + std::to_string(i));
            p.transform().localPosition = pos;
            p.transform().setLocalEulerAngles({0, yaw, 0});
            auto& h = p.addComponent<qm::HumanoidRenderer>();
            // Looks follow from i alone, so a customer is the same on every run. Customer 5 gets
            // shirt 5, skin 15 % 4 = 3 and height 1.62, as 5 % 5 is 0.
            h.shirtColor = shirts[i % 8];
            h.skinColor = skins[(i * 3) % 4];
            h.trousersColor = glm::vec4(0.15f + 0.05f * float(i % 3), 0.17f, 0.28f - 0.04f * float(i % 2), 1);
            h.hairColor = glm::vec4(0.1f + 0.12f * float(i % 4), 0.07f + 0.06f * float(i % 3), 0.04f, 1);
            h.height = 1.62f + 0.05f * float(i % 5);
            return p;
        };
        // Queue at the counter.
        for (int i = 0; i < 3; ++i)
            person(i, {2.6f - float(i) * 0.75f, 0, 2.4f - float(i) * 0.35f}, 10)
                .addComponent<Poser>()
                .offset = float(i);
        // Browsing the shelves.
        person(3, {-4.9f, 0, -1.3f}, -90).addComponent<Poser>().offset = 2;
        person(4, {-1.3f, 0, 0.9f}, 180).addComponent<Poser>().mode = 1;
        // Walking the aisles.
        auto& s1 = person(5, {0, 0, 0}, 0).addComponent<Stroller>();
        s1.from = {-3.4f, 0, -3.0f};
        s1.to = {-3.4f, 0, 3.5f};
        auto& s2 = person(6, {0, 0, 0}, 0).addComponent<Stroller>();
        s2.from = {0.9f, 0, -3.5f};
        s2.to = {0.9f, 0, 1.8f};
        s2.speed = 0.9f;
        // Playing at the card table.
        person(7, {3.6f, 0, -1.6f}, -90).addComponent<Poser>().mode = 2;
        person(8, {5.6f, 0, -1.6f}, 90).addComponent<Poser>().mode = 2;
        person(9, {4.6f, 0, -3.0f}, -20).addComponent<Poser>().mode = 1;
    }

    // The main camera holds the brain, and the two virtual cameras compete by priority. The
    // close-up's 20 beats the player view's 10 whenever it is active, so switching that one object
    // on and off is enough to start a blend each way.
    void cameras() {
        GameObject& cam = scene.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.addComponent<qm::Camera>().fieldOfView = 62;
        // A blend of 1.5 s ends well within the cycler's 6 s per state; a period shorter than the
        // blend would cut it off.
        cam.addComponent<qm::CameraBrain>().defaultBlend = qm::CameraBlend::easeInOut(1.5f);

        GameObject& player = scene.createObject("Player Camera");
        player.transform().localPosition = {-0.6f, 1.62f, -4.3f};
        player.transform().setLocalEulerAngles({9, 18, 0});
        player.addComponent<qm::VirtualCamera>().priority = 10;

        GameObject& close = scene.createObject("Counter Close-up");
        close.transform().localPosition = {2.6f, 1.55f, 2.35f};
        close.transform().setLocalEulerAngles({38, 5, 0});
        close.addComponent<qm::VirtualCamera>().priority = 20;
        close.getComponent<qm::VirtualCamera>()->fieldOfView = 45;
        // Starts off, which matches what CloseUpCycler works out at time 0, so the scene opens on
        // the player's view.
        close.setActive(false);
        // The cycler sits on the main camera, not on the object it switches, so its own updates
        // don't depend on the state it sets.
        cam.addComponent<CloseUpCycler>().closeUp = &close;
    }
};
}  // namespace

namespace {
// The HUD of a shop day: cash, store level, clock, task list, action buttons, prompt, joystick
// and crosshair, on a 1920 x 1080 reference canvas.
void buildHud(qm::Scene& scene) {
    using namespace qm::ui;
    // Each place() call takes an anchor, an offset and a size. The anchor (0, 0) is the bottom
    // left and (1, 1) the top right, so offsets from the top or right edge are negative. Texts and
    // amounts are constants, and no reference to them is kept for later updates.
    Canvas& canvas = UiBuilder::canvas(scene, "HUD");
    UiBuilder::eventSystem(scene);
    Element& root = canvas.element();
    const glm::vec4 panel(0.08f, 0.09f, 0.14f, 0.78f), accent(1, 0.8f, 0.25f, 1);

    Image& cashBg = UiBuilder::image(root, "Cash Panel", panel);
    cashBg.element().place({0, 1}, {30, -30}, {360, 90});
    Text& cash = UiBuilder::text(cashBg.element(), "Cash", "$1,250.00", 52);
    cash.element().stretch(24, 0, 24, 0);
    cash.alignment = TextAlign::MiddleLeft;
    cash.color = {0.55f, 1, 0.55f, 1};

    Image& levelBg = UiBuilder::image(root, "Level Panel", panel);
    // The left column is stacked by hand: cash takes 30 to 120 below the top edge, this panel 135
    // to 205, and the task list starts at 230. A taller panel means moving those below it.
    levelBg.element().place({0, 1}, {30, -135}, {360, 70});
    Text& level = UiBuilder::text(levelBg.element(), "Level", "Store level <b>3</b>", 30);
    level.element().place({0, 1}, {20, -6}, {320, 34});
    level.alignment = TextAlign::MiddleLeft;
    Image& barBack = UiBuilder::image(levelBg.element(), "Level Bar", {1, 1, 1, 0.15f});
    barBack.element().place({0, 0}, {20, 10}, {320, 16});
    Image& bar = UiBuilder::image(barBack.element(), "Level Fill", accent);
    bar.element().stretch();
    // fillAmount applies to the Filled type, so the two belong together. At 0.62 the fill covers
    // about 198 of the bar's 320 units, and the pale Level Bar behind shows the rest.
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.62f;

    Image& clockBg = UiBuilder::image(root, "Clock Panel", panel);
    clockBg.element().place({0.5f, 1}, {0, -30}, {260, 70});
    UiBuilder::text(clockBg.element(), "Clock", "Day 4  09:30", 34).element().stretch();

    Button& pause = UiBuilder::button(root, "Pause", "II");
    pause.element().place({1, 1}, {-30, -30}, {90, 90});
    if (auto* bg = pause.gameObject().getComponent<Image>()) bg->color = panel;
    // The comma keeps both assignments under the one if; l exists only there, and a button without
    // a label is skipped.
    if (Text* l = UiBuilder::label(pause)) l->fontSize = 44, l->bold = true;

    // Task list with a scroll view.
    Image& tasksBg = UiBuilder::image(root, "Task Panel", panel);
    tasksBg.element().place({0, 1}, {30, -230}, {420, 300});
    Text& title = UiBuilder::text(tasksBg.element(), "Tasks Title", "<color=#FFCC40>TASKS</color>", 32);
    title.element().place({0, 1}, {20, -10}, {380, 40});
    title.alignment = TextAlign::MiddleLeft;
    ScrollView& list = UiBuilder::scrollView(tasksBg.element(), "Task List");
    // The 60 keeps the list clear of the title, which ends 50 below the panel's top. That leaves a
    // view 224 high in the 300 panel.
    list.element().stretch(16, 16, 16, 60);
    const char* tasks[] = {"Order a box of cards on the computer", "Put the packs on a shelf",
                           "Set a price for the packs", "Open the shop", "Serve 3 customers"};
    if (Element* content = list.content.get()) {
        // Rows are placed by fixed offsets, so the content's height is set by hand from their
        // count and step. At 240 it is taller than the 224 view, which leaves 16 to scroll. A
        // sixth task needs this, the loop and the array changed together.
        content->sizeDelta.y = 5 * 48;
        for (int i = 0; i < 5; ++i) {
            Text& task = UiBuilder::text(*content, "Task " + std::to_string(i),
                                         std::string("\u2022 ") + std::string(tasks[i]), 24);
            task.element().place({0, 1}, {8, -8 - 48.0f * float(i)}, {380, 44});
            task.alignment = TextAlign::MiddleLeft;
            task.color = i < 2 ? glm::vec4(0.6f, 0.9f, 0.6f, 1) : glm::vec4(1);
        }
    }

    // Action buttons, bottom right.
    const char* actions[] = {"PICK UP", "OPEN SHOP", "PLACE"};
    for (int i = 0; i < 3; ++i) {
        Button& b = UiBuilder::button(root, std::string("Action ") + actions[i], actions[i]);
        // Buttons run from right to left: each is 230 wide with a step of 250, so gaps are 20.
        // PICK UP is at the right edge, PLACE at -540.
        b.element().place({1, 0}, {-40 - float(i) * 250, 60}, {230, 100});
        if (auto* bg = b.gameObject().getComponent<Image>())
            bg->color = i == 1 ? glm::vec4(0.2f, 0.6f, 0.3f, 0.9f) : panel;
        if (Text* l = UiBuilder::label(b)) l->fontSize = 30, l->bold = true;
    }

    // Joystick and look pad, bottom left.
    Image& stick = UiBuilder::image(root, "Joystick", {1, 1, 1, 0.18f},
                                    ProceduralTextures::crosshair()->toSprite("ring"));
    stick.element().place({0, 0}, {80, 60}, {260, 260});
    Image& knob = UiBuilder::image(stick.element(), "Knob", {1, 1, 1, 0.45f});
    knob.element().place({0.5f, 0.5f}, {20, 10}, {80, 80});

    Image& cross = UiBuilder::image(root, "Crosshair", {0, 1, 0, 1},
                                    ProceduralTextures::crosshair()->toSprite("crosshair"));
    cross.element().place({0.5f, 0.5f}, {0, 0}, {44, 44});

    Text& prompt = UiBuilder::text(root, "Prompt", "Customers are waiting at the counter", 34);
    prompt.element().place({0.5f, 0}, {0, 200}, {900, 60});
    prompt.color = {1, 1, 1, 0.95f};
    Image& promptBg = UiBuilder::image(root, "Prompt Ring", accent);
    promptBg.element().place({0.5f, 0}, {-500, 200}, {48, 48});
    // Only the type and amount are set, so the ring uses the image's default fill method, unlike
    // the level bar.
    promptBg.type = ImageType::Filled;
    promptBg.fillAmount = 0.7f;
    promptBg.sprite = ProceduralTextures::crosshair()->toSprite("timer");
    // The group is on the prompt's own object. The ring is a sibling under root, not a child, so
    // this alpha doesn't reach it.
    prompt.gameObject().addComponent<CanvasGroup>().alpha = 0.9f;
}
}  // namespace

// Builds nothing itself; it stores the builder under kDemoSceneName. The lambda captures nothing,
// so it can run at any time after this function has returned.
void registerDemoScene(qm::Engine& engine) {
    engine.registerScene(kDemoSceneName, [](qm::Scene& scene) {
        Shop shop{scene};
        shop.room();
        shop.shelf("Shelf A", {-5.6f, 0, -2.2f}, -90, 0);
        shop.shelf("Shelf B", {-5.6f, 0, 0.4f}, -90, 1);
        shop.shelf("Shelf C", {-5.6f, 0, 3.0f}, -90, 2);
        // D and E stand back to back around z 0: D faces -Z with yaw 0, E faces +Z with yaw 180.
        // Their back panels end at z -0.16 and 0.16, so they don't touch.
        shop.shelf("Shelf D", {-1.9f, 0, -0.4f}, 0, 3);
        shop.shelf("Shelf E", {-1.9f, 0, 0.4f}, 180, 0);
        shop.shelf("Shelf F", {-1.9f, 0, 3.0f}, 0, 1);
        shop.counter();
        // customers() places its players by absolute numbers around this table: x 3.6 and 5.6 are
        // its chairs at 4.6 plus and minus 1. Moving the table means moving customers 7, 8 and 9
        // as well.
        shop.cardTable("Card Table", {4.6f, 0, -1.6f});
        shop.cardTable("Card Table 2", {4.6f, 0, 0.9f});
        shop.customers();
        shop.cameras();
        buildHud(scene);
    });
}
