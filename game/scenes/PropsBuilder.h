#pragma once
// The modelled props (content/models/<name>.glb, made by the scripts in assets/props/): the till,
// the card terminal, the bag, the ceiling lights, plants, and the street's lamp posts, bench, bin
// and cars. A prop's look only draws; its collider, click target or motion stays with the
// object the builders made, so nothing but the picture depends on a model file.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qm {

// The models the game names, each spelt once.
namespace PropModel {
inline constexpr const char* kTill = "till";
inline constexpr const char* kCardTerminal = "card_terminal";
inline constexpr const char* kShoppingBag = "shopping_bag";
inline constexpr const char* kCeilingLight = "ceiling_light";
inline constexpr const char* kPottedPlant = "potted_plant";
inline constexpr const char* kLampPost = "lamp_post";
inline constexpr const char* kBench = "bench";
inline constexpr const char* kStreetBin = "street_bin";
inline constexpr const char* kCars[] = {"car_red", "car_white", "car_blue", "car_grey"};
}  // namespace PropModel

class PropsBuilder {
public:
    // A child "Look" of `parent` drawing `model` with its origin at `local`, turned `yaw` degrees.
    static GameObject& Look(GameObject& parent, const std::string& model, glm::vec3 local, float yaw = 0);
    // Gives a placeholder the model's look: its own renderer stops drawing, its colliders stay.
    static GameObject& Dress(GameObject& placeholder, const std::string& model, glm::vec3 local,
                             float yaw = 0);
    // Props that stand on their own in the shop (a plant).
    static void Shop(Scene& s);
    // The pavement's furniture: lamp posts, a bench and a bin, each with a collider of its own.
    static void Street(Scene& s);
};

}  // namespace qm
