#pragma once
// The street's generated surfaces: paving, kerbs, the road with its markings, the storeys' walls
// with their windows, the neighbours' shop windows, doors and awnings, and the clouds of the sky.
// Each is drawn once, on first use, and shared, so every surface that shows it batches together.
#include "engine/render/Texture.h"

namespace qm {

class StreetArt {
public:
    // Grey slabs of 0.6 m laid in a running bond; one tile is kPavingTile metres square.
    static constexpr float kPavingTile = 2.4f;
    static TexturePtr paving();
    // Granite kerb stones, one a tile of a metre along the kerb.
    static TexturePtr kerb();
    // Asphalt across the road's width (its v) with edge lines and the dashed centre line;
    // one tile is kRoadDashTile metres along the road.
    static constexpr float kRoadDashTile = 6.0f;
    static TexturePtr road();

    // One bay of an upper storey (kBayWidth x kStoreyHeight): a sash window in its wall.
    static constexpr float kBayWidth = 2.5f, kStoreyHeight = 3.0f;
    enum class Wall { RedBrick, BuffBrick, Render, Count };
    static TexturePtr bay(Wall wall);

    // A shop window with its trade's display behind the glass.
    enum class Trade { Books, Bakery, Flowers, Cafe, Toys, Hardware, Count };
    static TexturePtr shopWindow(Trade trade);
    // A shop door: a light frame (the tint paints it) round a glazed upper half.
    static TexturePtr shopDoor();
    // Awning stripes, white and grey: the tint colours them.
    static TexturePtr awning();
    // White clouds in the alpha of a tile that repeats across the sky.
    static TexturePtr clouds();
};

}  // namespace qm
