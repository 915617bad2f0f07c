/*
 * Builds a box-shaped machine with a glowing panel, then adds the manager that gets its path
 * markers and a delay trigger. The trigger's event calls back into the manager to make the next
 * box. Machine and markers share one parent, so their positions compare directly.
 */
#include "game/scenes/MachineBuilder.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/upkeep/ClothMachine.h"
#include "game/upkeep/ClothingMachineManager.h"
#include "game/upkeep/DelayTrigger.h"

namespace qm {

void MachineBuilder::Build(Scene& s, GameObject& managers) {
    GameObject* shop = s.find("Shop");
    Transform* r = shop ? &shop->transform() : nullptr;
    // Against the right wall behind the counter, its hopper on top and its chute facing the room.
    GameObject& machine = s.createObject("ClothMachine", r);
    // The centre is at half the 1.4 height, which puts the base at y = 0; a new height needs a new
    // y here and the same size in the collider.
    machine.transform().localPosition = {4.45f, 0.7f, -3.3f};
    machine.addComponent<MeshRenderer>(Mesh::roundedBox({0.9f, 1.4f, 0.9f}, 0.06f),
                                       Material::lit({0.32f, 0.45f, 0.6f, 1}));
    machine.addComponent<BoxCollider>().setSize({0.9f, 1.4f, 0.9f});
    machine.addComponent<Outline>().setEnabled(false);
    GameObject& panel = s.createObject("ClothMachinePanel", &machine.transform());
    // Local to the machine, whose face is at x = -0.45: the 0.02 thick panel spans -0.47 to -0.45,
    // flush against it.
    panel.transform().localPosition = {-0.46f, 0.3f, 0};
    panel.addComponent<MeshRenderer>(Mesh::box({0.02f, 0.3f, 0.5f}),
                                     Material::emissive({0.1f, 0.2f, 0.15f, 1}, {0.2f, 0.8f, 0.4f}));
    machine.addComponent<ClothMachine>();

    auto& m = managers.addComponent<ClothingMachineManager>();
    auto point = [&](const char* name, glm::vec3 local) -> GameObject& {
        GameObject& o = s.createObject(name, r);
        o.transform().localPosition = local;
        return o;
    };
    m.Pos_1 = &point("ClothMachinePos_1", {4.45f, 1.6f, -3.3f});   // above the hopper
    m.Pos_2 = &point("ClothMachinePos_2", {4.45f, 0.9f, -3.3f});   // inside
    m.Pos_3 = &point("ClothMachinePos_3", {3.85f, 0.35f, -3.3f});  // out of the chute
    m.itemBoxEndTransform = &point("ClothMachineBoxEnd", {3.3f, 0.3f, -3.3f});
    m.pickTutorialTransform = &point("ClothMachinePickStand", {2.4f, 0, -3.0f});
    auto& start = managers.addComponent<DelayTrigger>();
    m.startDelay = &start;
    // The handler tests this Ref at each firing, so the event does nothing once the manager is
    // gone.
    Ref<ClothingMachineManager> mRef = &m;
    start.OnDelayEvent.bindPersistent([mRef] {
        if (ClothingMachineManager* c = mRef.get()) c->MakeNextBox();
    });
}

}  // namespace qm
