#include "game/scenes/StreetBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"
#include "game/scenes/StreetArt.h"

namespace qm {

namespace {

using Wall = StreetArt::Wall;
using Trade = StreetArt::Trade;

// The shop's front wall as the room builds it: its outside face, its ends, the door and the two
// windows either side of it. The facade dresses round these openings and never into them.
constexpr float kFrontZ = 4.2f, kShopHalfWidth = 5.2f, kShopRoof = 3.1f;
constexpr float kDoorHalfWidth = 0.75f, kDoorHeight = 2.2f;
constexpr float kWindowInner = 1.25f, kWindowOuter = 4.5f, kSill = 0.9f, kLintel = 2.4f;
// The room's trims on that face: the door's architrave, the windows' frames and the sills' drop.
constexpr float kDoorTrim = 0.08f, kWindowTrim = 0.06f, kSillDepth = 0.05f;
// The ground: the pavement's road edge, the road's far edge, the row across the road.
constexpr float kKerbZ = 7.8f, kFarKerbZ = 15.25f, kAcrossZ = 16.5f;
constexpr float kStreetHalfLength = 15.0f;  // where the arcades at the ends begin
constexpr float kGroundFloor = 3.4f;        // a neighbour's shop front, fascia included

const glm::vec4 kStone{0.82f, 0.79f, 0.72f, 1};

MaterialPtr plain() {
    static const MaterialPtr m = Material::lit(glm::vec4(1));
    return m;
}

// The light on a face of the street. A flat face outside is lit alike all over but for the
// shadows falling on it: drawn unlit in that light it looks the same and skips the shadow lookup
// every lit pixel pays, most of a pixel's cost on a software rasteriser. The shop's side of the
// road has its back to the sun, so nothing is lost there; across the road only the shadows of its
// own awnings and cornices. Unlit pieces cast no shadow, so the buildings' bodies behind them stay
// lit and cast the street's shadows.
struct Face {
    glm::vec3 light{1};
    MaterialPtr plain() const { return Material::unlit(glm::vec4(light, 1)); }
    MaterialPtr textured(TexturePtr t) const { return Material::unlit(glm::vec4(light, 1), std::move(t)); }
};

// As the lit shader lights a face with this normal: the sky's and ground's ambient, and the sun.
Face faceTowards(Scene& s, glm::vec3 normal) {
    RenderSystem& rs = s.engine().service<RenderSystem>();
    const RenderEnvironment& env = rs.environment();
    Face f;
    f.light = glm::mix(env.ambientGround, env.ambientSky, normal.y * 0.5f + 0.5f);
    for (const Light* l : rs.all<Light>())
        if (l->type == LightType::Directional) {
            const glm::vec3 towardsSun = -glm::normalize(l->transform().forward());
            f.light += l->color * l->intensity * std::max(glm::dot(normal, towardsSun), 0.0f);
            break;
        }
    return f;
}

// Small pieces are one unit box, scaled and tinted, so they all draw as one batch. Big surfaces
// (a building's body, a shop front's panel) are a 2 m box, scaled: a batch of their own, which
// the frame draws after everything else, so the pieces on them hide their pixels rather than
// paint over them (in the pieces' batch the bodies were drawn among the first).
constexpr float kBigRadius = 2.5f;  // the frame's room-sized surfaces

GameObject& piece(Scene& s, const std::string& name, Transform& parent, glm::vec3 centre, glm::vec3 size,
                  MaterialPtr mat, glm::vec4 tint = glm::vec4(1)) {
    GameObject& o = s.createObject(name, &parent);
    o.transform().localPosition = centre;
    const float unit = glm::length(size) * 0.5f > kBigRadius ? 2.0f : 1.0f;
    o.transform().localScale = size / unit;
    o.addComponent<MeshRenderer>(Mesh::box(glm::vec3(unit)), std::move(mat), tint);
    return o;
}

// A box between two corners (local to `parent`).
GameObject& span(Scene& s, const std::string& name, Transform& parent, glm::vec3 lo, glm::vec3 hi,
                 MaterialPtr mat, glm::vec4 tint = glm::vec4(1)) {
    return piece(s, name, parent, (lo + hi) * 0.5f, hi - lo, std::move(mat), tint);
}

glm::vec4 bodyColour(Wall w) {
    switch (w) {
        case Wall::RedBrick:
            return {0.55f, 0.3f, 0.23f, 1};
        case Wall::BuffBrick:
            return {0.72f, 0.61f, 0.45f, 1};
        default:
            return {0.86f, 0.83f, 0.76f, 1};
    }
}

// Storeys of windowed bays over [x0, x1] from height `y0`, on the face at local z = 0.
void bays(Scene& s, Transform& front, const Face& face, float x0, float x1, float y0, int storeys,
          Wall wall) {
    const int count = std::max(1, int((x1 - x0) / StreetArt::kBayWidth + 0.5f));
    const float width = (x1 - x0) / float(count);
    const MaterialPtr mat = face.textured(StreetArt::bay(wall));
    for (int st = 0; st < storeys; ++st)
        for (int b = 0; b < count; ++b)
            piece(s, "Bay", front,
                  {x0 + width * (float(b) + 0.5f), y0 + StreetArt::kStoreyHeight * (float(st) + 0.5f), 0.02f},
                  {width, StreetArt::kStoreyHeight, 0.04f}, mat);
}

struct Neighbour {
    const char* sign;  // the shop's name over its window
    float x0, x1;      // along its own face, left to right as seen from the street
    int storeys;       // above the shop front
    Wall wall;
    Trade trade;
    glm::vec4 paint;   // the shop front's paint
    glm::vec4 awning;  // alpha 0: none
    glm::vec4 letters;
};

// A neighbour: its building, shop front, sign and storeys, in `front`'s frame (the face at z = 0,
// the street towards +z).
void neighbour(Scene& s, Transform& front, const Face& face, const Neighbour& n) {
    GameObject& o = s.createObject(std::string("Neighbour_") + n.sign, &front);
    Transform& t = o.transform();
    const float mid = (n.x0 + n.x1) / 2;
    const float top = kGroundFloor + StreetArt::kStoreyHeight * float(n.storeys) + 0.3f;
    constexpr float kDepth = 6, kPier = 0.35f;
    span(s, "Body", t, {n.x0, 0, -kDepth}, {n.x1, top, 0}, plain(), bodyColour(n.wall));
    bays(s, t, face, n.x0, n.x1, kGroundFloor, n.storeys, n.wall);
    span(s, "Cornice", t, {n.x0, top - 0.3f, 0}, {n.x1, top, 0.22f}, face.plain(), kStone);

    // The shop front: painted piers and panel, the fascia with the name, the window and door.
    span(s, "FrontPanel", t, {n.x0, 0, 0}, {n.x1, 2.75f, 0.03f}, face.plain(), n.paint);
    for (float x : {n.x0, n.x1 - kPier})
        span(s, "Pier", t, {x, 0, 0}, {x + kPier, kGroundFloor, 0.12f}, face.plain(), n.paint);
    span(s, "Fascia", t, {n.x0, 2.75f, 0}, {n.x1, kGroundFloor - 0.05f, 0.15f}, face.plain(), n.paint * 0.8f);
    GameObject& sign = s.createObject("Sign", &t);
    sign.transform().localPosition = {mid, (2.75f + kGroundFloor) / 2, 0.16f};
    sign.transform().setLocalEulerAngles({0, 180, 0});  // hung with its forward into the wall
    sign.addComponent<WorldText>(n.sign, 0.34f, n.letters);
    const float doorX1 = n.x1 - kPier - 0.12f, doorX0 = doorX1 - 1.0f;
    span(s, "Door", t, {doorX0, 0, 0.02f}, {doorX1, 2.3f, 0.06f}, face.textured(StreetArt::shopDoor()));
    const float winX0 = n.x0 + kPier + 0.12f, winX1 = doorX0 - 0.2f;
    span(s, "Window", t, {winX0, 0.6f, 0.02f}, {winX1, 2.6f, 0.06f},
         face.textured(StreetArt::shopWindow(n.trade)));
    span(s, "WindowSill", t, {winX0 - 0.05f, 0.55f, 0}, {winX1 + 0.05f, 0.62f, 0.12f}, face.plain(), kStone);
    if (n.awning.a > 0) {
        // Pitched down towards the street from under the fascia.
        constexpr float kReach = 1.1f, kPitch = 22;
        GameObject& a =
            piece(s, "Awning", t, {(winX0 + doorX1) / 2, 2.7f - 0.5f * kReach * 0.375f, 0.5f * kReach},
                  {doorX1 - winX0 + 0.2f, 0.04f, kReach}, Material::lit(glm::vec4(1), StreetArt::awning()),
                  n.awning);
        a.transform().setLocalEulerAngles({kPitch, 0, 0});
    }
}

// The shop's own front: painted pilasters, stall risers and posts round its door and windows, the
// band its name board hangs on, and the storeys above it. The trims round the openings (the
// door's architrave, the windows' frames and sills) and the name board are the room's own, so
// the paint stops short of them.
void shopFront(Scene& s) {
    const Face face = faceTowards(s, {0, 0, 1});
    GameObject& o = s.createObject("ShopFacade");
    Transform& t = o.transform();
    t.localPosition = {0, 0, kFrontZ};
    const glm::vec4 paint{0.12f, 0.3f, 0.32f, 1}, trim{0.92f, 0.89f, 0.8f, 1};
    for (float side : {-1.0f, 1.0f}) {
        auto x = [side](float a, float b) { return glm::vec2(side < 0 ? -b : a, side < 0 ? -a : b); };
        const glm::vec2 pil = x(kWindowOuter + kWindowTrim, kShopHalfWidth + 0.05f);
        span(s, "Pilaster", t, {pil.x, 0, 0}, {pil.y, kShopRoof, 0.1f}, face.plain(), paint);
        span(s, "Plinth", t, {pil.x - 0.03f, 0, 0}, {pil.y + 0.03f, 0.3f, 0.13f}, face.plain(), kStone);
        const glm::vec2 riser = x(kWindowInner - kWindowTrim, kWindowOuter + kWindowTrim);
        span(s, "StallRiser", t, {riser.x, 0, 0}, {riser.y, kSill - kSillDepth, 0.05f}, face.plain(), paint);
        span(s, "RiserPanel", t, {riser.x + 0.12f, 0.15f, 0.05f}, {riser.y - 0.12f, kSill - 0.22f, 0.07f},
             face.plain(), paint * 1.25f);
        const glm::vec2 post = x(kDoorHalfWidth + kDoorTrim, kWindowInner - kWindowTrim);
        span(s, "DoorPost", t, {post.x, 0, 0}, {post.y, kLintel + kWindowTrim, 0.04f}, face.plain(), paint);
    }
    span(s, "Transom", t, {-kDoorHalfWidth - kDoorTrim, kDoorHeight + kDoorTrim, 0},
         {kDoorHalfWidth + kDoorTrim, kLintel + kWindowTrim, 0.04f}, face.plain(), paint);
    span(s, "Fascia", t, {-kShopHalfWidth, kLintel + kWindowTrim, 0},
         {kShopHalfWidth, kShopRoof - 0.05f, 0.04f}, face.plain(), trim);
    span(s, "Cornice", t, {-kShopHalfWidth - 0.05f, kShopRoof - 0.05f, 0},
         {kShopHalfWidth + 0.05f, kShopRoof + 0.15f, 0.2f}, face.plain(), kStone);

    // Two storeys of flats over the shop.
    const float top = kShopRoof + 0.15f + 2 * StreetArt::kStoreyHeight + 0.3f;
    span(s, "Storeys", t, {-kShopHalfWidth, kShopRoof, -2 * kFrontZ}, {kShopHalfWidth, top, 0}, plain(),
         bodyColour(Wall::RedBrick));
    bays(s, t, face, -kShopHalfWidth, kShopHalfWidth, kShopRoof + 0.15f, 2, Wall::RedBrick);
    span(s, "Parapet", t, {-kShopHalfWidth, top - 0.3f, 0}, {kShopHalfWidth, top, 0.22f}, face.plain(),
         kStone);
}

// The neighbours left and right of the shop (facing the road) and across it (facing the shop).
void frontages(Scene& s) {
    const glm::vec4 cream{0.95f, 0.9f, 0.75f, 1}, gold{0.95f, 0.8f, 0.35f, 1}, ink{0.12f, 0.12f, 0.14f, 1};
    const glm::vec4 none{0};
    const Neighbour besideShop[] = {
        {"Hollowleaf Books",
         -15,
         -10.1f,
         2,
         Wall::BuffBrick,
         Trade::Books,
         {0.35f, 0.12f, 0.12f, 1},
         none,
         gold},
        {"Crumb & Crust",
         -10.1f,
         -5.2f,
         2,
         Wall::Render,
         Trade::Bakery,
         {0.85f, 0.78f, 0.62f, 1},
         {0.8f, 0.2f, 0.2f, 1},
         ink},
        {"Petal Lane Flowers",
         5.2f,
         10.1f,
         2,
         Wall::BuffBrick,
         Trade::Flowers,
         {0.2f, 0.32f, 0.2f, 1},
         {0.35f, 0.7f, 0.4f, 1},
         cream},
        {"Kettle Corner Cafe",
         10.1f,
         15,
         3,
         Wall::RedBrick,
         Trade::Cafe,
         {0.1f, 0.12f, 0.22f, 1},
         {0.2f, 0.3f, 0.65f, 1},
         gold},
    };
    GameObject& beside = s.createObject("BesideTheShop");
    beside.transform().localPosition = {0, 0, kFrontZ};
    const Face besideFace = faceTowards(s, {0, 0, 1});
    for (const Neighbour& n : besideShop) neighbour(s, beside.transform(), besideFace, n);

    // Seen from the shop, so left to right runs from +x to -x.
    const Neighbour across[] = {
        {"Fern & Frond", -15, -9, 2, Wall::Render, Trade::Flowers, {0.25f, 0.4f, 0.35f, 1}, none, cream},
        {"Sugarloaf Bakery",
         -9,
         -3,
         1,
         Wall::BuffBrick,
         Trade::Bakery,
         {0.7f, 0.45f, 0.5f, 1},
         {0.9f, 0.55f, 0.65f, 1},
         cream},
        {"The Reading Room", -3, 2.5f, 2, Wall::RedBrick, Trade::Books, {0.15f, 0.2f, 0.15f, 1}, none, gold},
        {"Tinker Tom's Toys",
         2.5f,
         8,
         2,
         Wall::Render,
         Trade::Toys,
         {0.75f, 0.2f, 0.15f, 1},
         {0.95f, 0.8f, 0.2f, 1},
         cream},
        {"Brassfield Hardware",
         8,
         15,
         2,
         Wall::BuffBrick,
         Trade::Hardware,
         {0.2f, 0.22f, 0.25f, 1},
         none,
         gold},
    };
    GameObject& row = s.createObject("AcrossTheRoadFronts");
    row.transform().localPosition = {0, 0, kAcrossZ};
    row.transform().setLocalEulerAngles({0, 180, 0});
    const Face acrossFace = faceTowards(s, {0, 0, -1});
    for (const Neighbour& n : across) neighbour(s, row.transform(), acrossFace, n);
}

// Kerb stones along both edges of the road and the far pavement before the row across it.
void kerbs(Scene& s) {
    GameObject& o = s.createObject("Kerbs");
    constexpr float kWidth = 0.22f, kHeight = 0.16f;
    const glm::vec3 size{2 * kStreetHalfLength, kHeight, kWidth};
    auto stone = Material::lit(glm::vec4(1), StreetArt::kerb());
    stone->textureScale = {size.x, 1};  // a stone a metre
    auto kerb = [&](const char* name, float z) {
        GameObject& k = s.createObject(name, &o.transform());
        k.transform().localPosition = {0, 0.01f - kHeight / 2, z};
        k.addComponent<MeshRenderer>(Mesh::box(size), stone);
    };
    kerb("KerbNear", kKerbZ - kWidth / 2);
    kerb("KerbFar", kFarKerbZ + kWidth / 2);
    const glm::vec3 far{2 * kStreetHalfLength, 0.1f, kAcrossZ - kFarKerbZ};
    GameObject& p = s.createObject("FarPavement", &o.transform());
    p.transform().localPosition = {0, -0.05f, (kAcrossZ + kFarKerbZ) / 2};
    p.addComponent<MeshRenderer>(Mesh::box(far), StreetBuilder::Paving({far.x, far.z}));
}

// Windows on the arcades' faces towards the street, over the pavements and the road.
void arcadeWindows(Scene& s) {
    GameObject& o = s.createObject("ArcadeFronts");
    for (float side : {-1.0f, 1.0f}) {
        GameObject& f = s.createObject(side < 0 ? "Left" : "Right", &o.transform());
        f.transform().localPosition = {side * kStreetHalfLength, 0, (kFrontZ + 19.8f) / 2};
        f.transform().setLocalEulerAngles({0, side * -90, 0});  // facing the middle of the street
        const float half = (19.8f - kFrontZ) / 2;
        bays(s, f.transform(), faceTowards(s, {-side, 0, 0}), -half, half, 3.5f, 2, Wall::RedBrick);
    }
}

}  // namespace

MaterialPtr StreetBuilder::Paving(glm::vec2 size) {
    auto m = Material::lit(glm::vec4(1), StreetArt::paving());
    m->textureScale = size / StreetArt::kPavingTile;
    return m;
}

MaterialPtr StreetBuilder::Road(glm::vec2 size) {
    auto m = Material::lit(glm::vec4(1), StreetArt::road());
    m->textureScale = {size.x / StreetArt::kRoadDashTile, 1};
    return m;
}

MaterialPtr StreetBuilder::Sky() {
    auto m = Material::sky({0.2f, 0.42f, 0.82f}, {0.72f, 0.83f, 0.94f}, {0.4f, 0.4f, 0.38f});
    m->texture = StreetArt::clouds();
    return m;
}

void StreetBuilder::Dress(Scene& s) {
    kerbs(s);
    shopFront(s);
    frontages(s);
    arcadeWindows(s);
}

}  // namespace qm
