#include "game/scenes/PropsBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/Solid.h"

namespace qm {

GameObject& PropsBuilder::Look(GameObject& parent, const std::string& model, glm::vec3 local, float yaw) {
    GameObject& o = parent.scene().createObject("Look", &parent.transform());
    o.layer = parent.layer;
    o.transform().localPosition = local;
    o.transform().setLocalEulerAngles({0, yaw, 0});
    o.addComponent<MeshRenderer>().model = model;
    return o;
}

GameObject& PropsBuilder::Dress(GameObject& placeholder, const std::string& model, glm::vec3 local,
                                float yaw) {
    if (auto* own = placeholder.getComponent<MeshRenderer>()) own->setEnabled(false);
    return Look(placeholder, model, local, yaw);
}

namespace {
// A prop standing on the ground at `foot`, solid as a box of `size` (its base on the ground).
GameObject& standingProp(Scene& s, const std::string& name, const std::string& model, glm::vec3 foot,
                         float yaw, glm::vec3 size) {
    GameObject& o = s.createObject(name);
    o.layer = kEnvironmentLayer;
    o.transform().localPosition = foot;
    o.transform().setEulerAngles({0, yaw, 0});
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setCenter({0, size.y / 2, 0});
    PropsBuilder::Look(o, model, {0, 0, 0});
    return o;
}
}  // namespace

void PropsBuilder::Shop(Scene& s) {
    // In the front left corner beside the window, clear of the racks' spots and the customers' ways
    // (the other corners are the bins' and the machine's; by the door it cut into the way in).
    standingProp(s, "PlantFrontLeft", PropModel::kPottedPlant, {-4.6f, 0, 3.65f}, 20, {0.4f, 1, 0.4f});
}

void PropsBuilder::Street(Scene& s) {
    // Lamp posts at the kerb, their arms over the road, a litter bin by the left one; the bench
    // under the left shop window, past the box bin (right of the door is where deliveries land).
    for (float x : {-7.5f, 7.5f})
        standingProp(s, x < 0 ? "LampPostLeft" : "LampPostRight", PropModel::kLampPost, {x, 0, 7.45f}, 0,
                     {0.3f, 4, 0.3f});
    standingProp(s, "Bench", PropModel::kBench, {-3.95f, 0, 4.5f}, 0, {1.6f, 0.8f, 0.5f});
    standingProp(s, "StreetBin", PropModel::kStreetBin, {-6.5f, 0, 7.4f}, 0, {0.45f, 0.95f, 0.45f});
}

}  // namespace qm
