#include "game/scenes/InteriorBuilder.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/WorldText.h"
#include "game/cards/CardArt.h"
#include "game/data/ProductType.h"
#include "game/scenes/InteriorArt.h"
#include "game/upkeep/OpenSign.h"

namespace qm {

namespace {

constexpr const char* kStrapline = "TRADING CARDS  \u2022  PACKS  \u2022  GAMES";

MaterialPtr textured(TexturePtr t, glm::vec2 scale = glm::vec2(1)) {
    auto m = Material::lit({1, 1, 1, 1}, std::move(t));
    m->textureScale = scale;
    return m;
}

// Everything here lies on the room's walls and floor, hiding parts of them (see `overlay`).
GameObject& look(Scene& s, const std::string& name, Transform& parent, glm::vec3 pos, MeshPtr mesh,
                 MaterialPtr mat, float yaw = 0) {
    GameObject& o = s.createObject(name, &parent);
    o.transform().localPosition = pos;
    o.transform().setLocalEulerAngles({0, yaw, 0});
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(mat)).overlay = true;
    return o;
}

// Headless runs draw nothing, so they are spared drawing the textures.
template <class Make>
TexturePtr ifDrawn(bool drawn, Make make) {
    return drawn ? make() : TexturePtr();
}

// A box from `lo` to `hi` (room metres) appended to a mesh of many.
void span(Mesh& m, glm::vec3 lo, glm::vec3 hi) {
    m.addBox((lo + hi) * 0.5f, hi - lo);
}

// The painted trims as one mesh: skirting, the rail along the panelling's top (the windows' sills
// across them), the cornice under the ceiling, and the frames of the windows and the door, inside
// and out.
MeshPtr trims(const RoomShape& r) {
    auto m = std::make_shared<Mesh>();
    const float x = r.halfX, z = r.halfZ, out = r.halfZ + r.wall;
    const float dw = r.doorHalfWidth, arch = 0.08f;  // the door's architrave, either side
    const float winIn = r.windowIn(), winOut = r.windowOut();
    const float rail = InteriorArt::kPanelHeight;
    // Along the back and side walls, then the front wall's inside either side of the door.
    auto alongWalls = [&](float y0, float y1, float depth) {
        span(*m, {-x, y0, -z}, {x, y1, -z + depth});
        span(*m, {-x, y0, -z}, {-x + depth, y1, z});
        span(*m, {x - depth, y0, -z}, {x, y1, z});
    };
    alongWalls(0, 0.12f, 0.02f);
    alongWalls(rail - 0.01f, rail + 0.035f, 0.035f);
    alongWalls(r.height - 0.08f, r.height, 0.06f);
    span(*m, {-x, r.height - 0.08f, z - 0.06f}, {x, r.height, z});
    for (float side : {-1.0f, 1.0f}) {
        auto mirrored = [&](float x0, float y0, float z0, float x1, float y1, float z1) {
            const float a = side * x0, b = side * x1;
            span(*m, {std::min(a, b), y0, z0}, {std::max(a, b), y1, z1});
        };
        mirrored(dw + arch, 0, z - 0.02f, x, 0.12f, z);                          // skirting
        mirrored(dw + arch, rail - 0.01f, z - 0.035f, winIn, rail + 0.035f, z);  // rail on the posts
        mirrored(winOut, rail - 0.01f, z - 0.035f, x, rail + 0.035f, z);
        // The window: its board inside, its sill outside, architraves round it on both faces, the
        // frame round the glass and the bar down its middle.
        mirrored(winIn - 0.06f, r.sill - 0.01f, z - 0.12f, winOut + 0.06f, r.sill + 0.03f, z + 0.09f);
        mirrored(winIn - 0.06f, r.sill - 0.05f, out, winOut + 0.06f, r.sill, out + 0.06f);
        for (float face : {z - 0.02f, out}) {
            mirrored(winIn - 0.06f, r.sill, face, winIn, r.lintel + 0.06f, face + 0.02f);
            mirrored(winOut, r.sill, face, winOut + 0.06f, r.lintel + 0.06f, face + 0.02f);
            mirrored(winIn - 0.06f, r.lintel, face, winOut + 0.06f, r.lintel + 0.06f, face + 0.02f);
        }
        const float glassZ = z + r.wall * 0.5f, mid = (winIn + winOut) * 0.5f;
        mirrored(winIn, r.sill, glassZ - 0.03f, winIn + 0.05f, r.lintel, glassZ + 0.03f);
        mirrored(winOut - 0.05f, r.sill, glassZ - 0.03f, winOut, r.lintel, glassZ + 0.03f);
        mirrored(winIn, r.lintel - 0.05f, glassZ - 0.03f, winOut, r.lintel, glassZ + 0.03f);
        mirrored(winIn, r.sill + 0.03f, glassZ - 0.03f, winOut, r.sill + 0.08f, glassZ + 0.03f);
        mirrored(mid - 0.025f, r.sill, glassZ - 0.03f, mid + 0.025f, r.lintel, glassZ + 0.03f);
        // The door's architrave: a jamb each side, inside and out.
        for (float face : {z - 0.025f, out})
            mirrored(dw, 0, face, dw + arch, r.doorHeight + arch, face + 0.025f);
    }
    for (float face : {z - 0.025f, out})
        span(*m, {-dw, r.doorHeight, face}, {dw, r.doorHeight + arch, face + 0.025f});
    return m;
}

// The door's bar handles, on both faces near its free edge (the door's own metres, from its centre).
MeshPtr doorHandles(glm::vec3 doorSize) {
    auto m = std::make_shared<Mesh>();
    const float x = doorSize.x * 0.5f - 0.14f, face = doorSize.z * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        span(*m, {x - 0.012f, -0.22f, side * (face + 0.05f) - 0.012f},
             {x + 0.012f, 0.18f, side * (face + 0.05f) + 0.012f});
        for (float y : {-0.17f, 0.13f})
            span(*m, {x - 0.01f, y - 0.01f, std::min(side * face, side * (face + 0.05f))},
                 {x + 0.01f, y + 0.01f, std::max(side * face, side * (face + 0.05f))});
    }
    return m;
}

// The lit sign hanging in the left shop window, read from the street and from inside: a dark board
// with a tube round it and the word, both lit while the shop is open.
void openSign(Scene& s, GameObject& shop, const RoomShape& r) {
    const float winIn = r.windowIn(), winOut = r.windowOut();
    const glm::vec3 at{-(winIn + (winIn + winOut) * 0.5f) * 0.5f, r.lintel - 0.45f, r.halfZ + 0.03f};
    const glm::vec2 size{0.78f, 0.3f};
    GameObject& sign = look(s, "OpenSign", shop.transform(), at, Mesh::box({size.x, size.y, 0.02f}),
                            Material::lit({0.06f, 0.05f, 0.06f, 1}));
    auto tube = std::make_shared<Mesh>();
    const glm::vec2 h = size * 0.5f;
    constexpr float t = 0.022f;  // the tube's thickness
    span(*tube, {-h.x, h.y - t, -0.02f}, {h.x, h.y, 0.02f});
    span(*tube, {-h.x, -h.y, -0.02f}, {h.x, -h.y + t, 0.02f});
    span(*tube, {-h.x, -h.y, -0.02f}, {-h.x + t, h.y, 0.02f});
    span(*tube, {h.x - t, -h.y, -0.02f}, {h.x, h.y, 0.02f});
    auto& c = sign.addComponent<OpenSign>();
    c.tube = Material::emissive(OpenSign::kLitColour, OpenSign::kGlow);
    look(s, "Tube", sign.transform(), {}, tube, c.tube);
    GameObject& outside = s.createObject("OpenSignOutside", &sign.transform());
    outside.transform().localPosition = {0, 0, 0.016f};
    outside.transform().setLocalEulerAngles({0, 180, 0});  // read from the street
    c.outside = &outside.addComponent<WorldText>("", 0.17f);
    GameObject& inside = s.createObject("OpenSignInside", &sign.transform());
    inside.transform().localPosition = {0, 0, -0.016f};
    c.inside = &inside.addComponent<WorldText>("", 0.17f);
}

// Posters of the game's own creature cards, in black frames, where the walls are free above the
// furniture's places.
void posters(Scene& s, GameObject& shop, const RoomShape& r) {
    struct Poster {
        ProductType creature;
        glm::vec3 at;
        float yaw;  // its face towards the room
    };
    const float x = r.halfX - 0.01f, z = r.halfZ - 0.01f;  // 1 cm off the walls
    const Poster all[] = {
        {ProductType::Embermole, {-x, 2.38f, -1.75f}, -90}, {ProductType::Aeropex, {-x, 2.38f, 1.65f}, -90},
        {ProductType::Thunderhoof, {2.0f, 1.85f, -z}, 180}, {ProductType::Emberwing, {3.1f, 1.85f, -z}, 180},
        {ProductType::Aquafang, {-4.3f, 1.85f, -z}, 180},   {ProductType::Petalwing, {x, 1.85f, -1.7f}, 90},
    };
    const glm::vec2 size{0.7f, 0.98f};
    std::vector<ProductType> creatures;
    auto sheet = std::make_shared<Mesh>(), frames = std::make_shared<Mesh>();
    for (const Poster& p : all) {
        // The poster's corners in the room, from the direction its face looks in.
        const float yaw = glm::radians(p.yaw);
        const glm::vec3 face{-std::sin(yaw), 0, -std::cos(yaw)}, across{std::cos(yaw), 0, -std::sin(yaw)};
        const glm::vec3 u = across * size.x * 0.5f, v{0, size.y * 0.5f, 0}, at = p.at + face * 0.003f;
        const float u0 = float(creatures.size()) / float(std::size(all)),
                    u1 = u0 + 1.0f / float(std::size(all));
        sheet->addQuad(at - u - v, at + u - v, at + u + v, at - u + v, face, {u0, 0}, {u1, 1});
        const glm::vec3 extent =
            glm::abs(across) * (size.x + 0.04f) + glm::vec3(0, size.y + 0.04f, 0) + glm::abs(face) * 0.012f;
        frames->addBox(p.at - face * 0.004f, extent);  // from the wall, 1 cm off it
        creatures.push_back(p.creature);
    }
    look(s, "PosterFrames", shop.transform(), {}, frames, Material::lit({0.08f, 0.08f, 0.09f, 1}));
    look(s, "Posters", shop.transform(), {}, sheet,
         Material::lit({1, 1, 1, 1}, CardArt::PosterSheet(creatures)));
}

}  // namespace

InteriorBuilder::Surfaces InteriorBuilder::Materials(const RoomShape& r,
                                                     const std::vector<glm::vec4>& footprints, bool drawn) {
    const TexturePtr wall = ifDrawn(drawn, [&] { return InteriorArt::Wall(r.height); });
    const float repeat = 1 / InteriorArt::kPanelWidth;  // per metre of wall
    const float winIn = r.windowIn(), winOut = r.windowOut();
    Surfaces m;
    m.floor = textured(ifDrawn(drawn, [&] {
        return InteriorArt::Floor({2 * r.halfX, 2 * r.halfZ}, r.doorHalfWidth, footprints);
    }));
    m.ceiling = textured(ifDrawn(drawn, [] { return InteriorArt::Ceiling(); }),
                         glm::vec2(2 * r.halfX, 2 * r.halfZ) / (2 * InteriorArt::kCeilingTile));
    m.backWall = textured(wall, {2 * r.halfX * repeat, 1});
    m.sideWall = textured(wall, {2 * r.halfZ * repeat, 1});
    m.post = textured(wall, {r.post * repeat, 1});
    m.underWindow =
        textured(ifDrawn(drawn, [] { return InteriorArt::Panelling(); }), {(winOut - winIn) * repeat, 1});
    m.overOpening =
        Material::lit({0.95f, 0.92f, 0.85f, 1}, ifDrawn(drawn, [] { return ProceduralTextures::plaster(); }));
    m.door = textured(ifDrawn(drawn, [] { return InteriorArt::Door(); }));
    // The day's light off the glass, the same from the street and from inside: unlit.
    m.glass = Material::unlit({0.8f, 0.9f, 1.0f, 0.14f});
    m.glass->transparent = true;
    return m;
}

void InteriorBuilder::Dress(Scene& s, GameObject& shop, GameObject& nameBoard, GameObject& door,
                            const RoomShape& r) {
    const bool drawn = !s.engine().headless;
    Transform& room = shop.transform();
    if (drawn) {  // the trims, the handles and the posters are only looked at
        look(s, "Trims", room, {}, trims(r), Material::lit(InteriorArt::kTrimColour));
        if (auto* box = door.getComponent<MeshRenderer>()) {
            const glm::vec3 size = box->mesh->boundsMax() - box->mesh->boundsMin();
            look(s, "DoorHandles", door.transform(), {}, doorHandles(size),
                 Material::lit({0.82f, 0.66f, 0.32f, 1}));
        }
        posters(s, shop, r);
    }

    // The name over the entrance, on a board across the front above the door and the windows.
    const float boardZ = r.halfZ + r.wall + 0.03f, boardY = (r.lintel + r.height) * 0.5f;
    const glm::vec3 fasciaSize{6.2f, r.height - r.lintel - 0.04f, 0.06f};
    GameObject& fascia =
        look(s, "ShopFascia", room, {0, boardY, boardZ}, Mesh::box(fasciaSize), textured(ifDrawn(drawn, [&] {
                 return InteriorArt::SignBoard(fasciaSize.x / fasciaSize.y, kStrapline);
             })));
    GameObject& name = s.createObject("ShopSign", &fascia.transform());
    name.transform().localPosition = {0, 0.05f, fasciaSize.z * 0.5f + 0.01f};
    name.transform().setLocalEulerAngles({0, 180, 0});  // read from the street
    name.addComponent<WorldText>("", 0.3f, InteriorArt::kGiltColour).maxWidth = fasciaSize.x - 0.5f;

    // The board behind the name on the back wall (its forward goes into the wall).
    const glm::vec3 boardSize{2.9f, 0.62f, 0.015f};
    if (auto* t = nameBoard.getComponent<WorldText>()) t->maxWidth = boardSize.x - 0.3f;
    look(s, "Board", nameBoard.transform(), {0, -0.04f, 0.0125f}, Mesh::box(boardSize),
         textured(
             ifDrawn(drawn, [&] { return InteriorArt::SignBoard(boardSize.x / boardSize.y, kStrapline); })));

    openSign(s, shop, r);

    // The rug before the counter and the mat inside the door, its greeting read on the way in.
    look(s, "CheckoutRug", room, {2.4f, 0.006f, 0.5f}, Mesh::plane({1.2f, 2.4f}),
         textured(ifDrawn(drawn, InteriorArt::Rug)));
    look(s, "DoorMat", room, {0, 0.006f, r.halfZ - 0.6f}, Mesh::plane({1.4f, 0.8f}),
         textured(ifDrawn(drawn, InteriorArt::DoorMat)), 180);
}

}  // namespace qm
