#pragma once
// The game's generated textures. Each call with the same arguments returns the same shared
// texture, so objects that show the same thing batch together.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace qm {

class ProceduralTextures {
public:
    // A creature card's face: its own colour and emblem from `creatureIndex`, `name` on a banner.
    static TexturePtr cardFace(int creatureIndex, const std::string& name);
    // The same with `value` in a round badge at the top right; an empty `name` leaves the banner
    // blank for a name written over it.
    static TexturePtr cardFace(int creatureIndex, const std::string& name, const std::string& value);
    static TexturePtr cardBack();
    // Brown corrugated cardboard with worn edges (delivery boxes; their tape is a part of its own).
    static TexturePtr cardboard();
    // A banknote and a coin showing their value in dollars ("$5", "25").
    static TexturePtr banknote(float dollars);
    static TexturePtr coin(float dollars);
    // The aim mark at the screen's centre: a white ring with a dot (tinted by the HUD).
    static TexturePtr crosshair();
    // The touch joystick's ring (with a faint base) and its knob.
    static TexturePtr joystickRing();
    static TexturePtr joystickKnob();
    // Surfaces of the shop.
    static TexturePtr floorTiles();
    static TexturePtr woodPlanks();
    static TexturePtr plaster();

    // A creature's emblem (the art of its card) drawn into `t` around `centre`: `ink` the shape,
    // `light` its highlights.
    static void emblem(Texture& t, int creatureIndex, glm::vec2 centre, float radius, glm::vec4 ink,
                       glm::vec4 light);

    // The texture stored under `key`, made by `make` on the first call (the game's own generated
    // art shares this one store, so its keys carry a prefix of their kind).
    static TexturePtr cached(const std::string& key, const std::function<std::shared_ptr<Texture>()>& make);

    // The colour of a creature card (hue spread around the wheel, so neighbours differ).
    static glm::vec4 creatureColor(int creatureIndex);
};

}  // namespace qm
