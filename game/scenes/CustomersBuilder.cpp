#include "game/scenes/CustomersBuilder.h"

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/HumanoidRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/customers/Counter_Trigger.h"
#include "game/customers/AiControllerWaypoints.h"
#include "game/customers/CartTrigger.h"
#include "game/customers/CustomerAnimation.h"
#include "game/customers/CustomerLooks.h"
#include "game/customers/CustomerWatchdog.h"
#include "game/customers/DollyCart.h"
#include "game/customers/DollyCartHandler.h"
#include "game/customers/FinishTrigger.h"
#include "game/customers/ReCheck_AI.h"
#include "game/customers/ShopDoor.h"
#include "game/customers/Walkways.h"
#include "game/interaction/OtherInteractables.h"
#include "game/scenes/PropsBuilder.h"
#include "game/scenes/Solid.h"
#include "game/scenes/StreetBuilder.h"

namespace qm {

namespace {

constexpr int kCustomerLayer = 2;     // unseen by the aim and tap rays: customers never hide a tap
constexpr int kTriggerLayer = 2;      // trigger volumes too
const char* const kCustomerTag = "Customer";
const char* const kCarTag = "Car";

// The street runs along x in front of the shop (door at x = 0, z = 4); customers come from an
// arcade at its left end and leave into one at its right end, where they are out of sight.
constexpr float kPavementZ = 6.0f;
constexpr float kArcadeInner = 15.0f, kArcadeOuter = 19.0f;

GameObject& point(Scene& s, const std::string& name, glm::vec3 pos, float yaw, Transform* parent = nullptr) {
    GameObject& o = s.createObject(name, parent);
    o.transform().localPosition = pos;
    o.transform().setLocalEulerAngles({0, yaw, 0});
    return o;
}

template <class T>
T& trigger(Scene& s, const std::string& name, glm::vec3 pos, glm::vec3 size, const char* tag) {
    GameObject& o = point(s, name, pos, 0);
    o.layer = kTriggerLayer;
    auto& box = o.addComponent<BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(true);
    T& t = o.addComponent<T>();
    t.TriggerTags = {tag};
    return t;
}

// Each place of the cast has its height and build, which its collider and its pace are made
// for; the rest of its looks are drawn (CustomerLooks).
struct Frame {
    float height;
    float build;  // width of the body against its height (1 = average)
};
constexpr Frame kCast[] = {{1.78f, 1.00f}, {1.64f, 0.92f}, {1.86f, 1.12f}, {1.70f, 0.96f}, {1.58f, 1.05f},
                           {1.82f, 0.94f}, {1.67f, 1.15f}, {1.75f, 1.02f}, {1.61f, 0.90f}, {1.9f, 1.08f}};
constexpr int kCastFrames = int(std::size(kCast));

GameObject& prop(GameObject& parent, const std::string& name, glm::vec3 pos, glm::vec3 size,
                 glm::vec4 colour) {
    GameObject& o = point(parent.scene(), name, pos, 0, &parent.transform());
    o.layer = kCustomerLayer;
    o.addComponent<MeshRenderer>(Mesh::box(size), Material::lit(colour));
    o.setActive(false);
    return o;
}

// The stop actions: pass through the entrance; at the shelf bend down, take the product into the
// bag; in the queue stand and look about.
void wireStops(AI_Check& check, AiControllerWaypoints& ai) {
    Ref<AiControllerWaypoints> c = &ai;
    Ref<AI_Check> k = &check;
    check.waypoints_Data.resize(3);
    Waypoints_Data& entrance = check.waypoints_Data[0];
    entrance.action_Name = "Entrance";
    Waypoints_Data& shelf = check.waypoints_Data[1];
    shelf.action_Name = "Shelf";
    shelf.delay_Before_Action = 1.2f;
    shelf.action_Before_Delay.bindPersistent([c] {
        if (auto* p = c.get()) p->PerformAnimation(2);
    });
    shelf.action_After_Delay.bindPersistent([k] {
        if (auto* p = k.get()) p->HaveProduct();
    });
    Waypoints_Data& queue = check.waypoints_Data[2];
    queue.action_Name = "Queue";
    queue.delay_Before_Action = 1.0f;
    queue.action_Before_Delay.bindPersistent([c] {
        if (auto* p = c.get()) p->PerformAnimation(0);
    });
}

GameObject& buildCustomer(Scene& s, int i, glm::vec3 spawn, Transform* parent, std::mt19937_64& looks) {
    const Frame& look = kCast[i % kCastFrames];
    const int round = i / kCastFrames;  // later rounds of the cast differ a little
    GameObject& o = point(s, "Customer_" + std::to_string(i), spawn, 90, parent);
    o.tag = kCustomerTag;
    o.layer = kCustomerLayer;
    const float height = look.height + 0.03f * float(round % 3) - 0.02f;
    o.transform().localScale = {look.build, 1, 0.5f + 0.5f * look.build};  // the capsule's girth
    auto& body = o.addComponent<HumanoidRenderer>();
    body.height = height;
    body.build = look.build;
    body.ground = 0;  // every floor, pavement and sill customers walk on is level at 0
    CustomerLooks::Dress(body, looks);
    auto& anim = o.addComponent<Animator>();
    anim.controller = CustomerAnimation::Controller();
    auto& cap = o.addComponent<CapsuleCollider>();
    cap.setRadius(0.28f);
    cap.setHeight(height);
    cap.setCenter({0, height / 2, 0});
    auto& rb = o.addComponent<Rigidbody>();
    rb.setIsKinematic(true);         // moved by its agent; triggers see it
    rb.pushesDynamicBodies = false;  // boxes on the floor are walked round, never shoved
    auto& agent = o.addComponent<NavMeshAgent>();
    agent.radius = 0.3f;
    agent.height = height;
    agent.acceleration = 6;
    agent.angularSpeed = 360;
    auto& check = o.addComponent<AI_Check>();
    auto& ai = o.addComponent<AiControllerWaypoints>();
    ai.stoppingDistance = 0.1f;
    ai.agentSpeed = 1.15f + 0.07f * float(i % 5);
    ai.anim = &anim;
    Ref<AiControllerWaypoints> aiRef = &ai;
    anim.bindEvent("TurnEnded", [aiRef] {
        if (auto* p = aiRef.get()) p->TurnEnded();
    });
    // The clips' pace, as it was matched to the walk (the feet now follow the ground by
    // themselves); the card game's turn and the pick-up wait on it.
    anim.speed = ai.agentSpeed * CustomerAnimation::kWalkCycleSeconds / CustomerAnimation::kWalkCycleMetres *
                 (1.75f / height);
    // Where the things a customer holds appear, by the right hand at about 0.8 m. The money and the
    // card stay where they appear (the player taps them there) and the hand goes to them; the bag
    // and the cards go with the hand.
    const float hand = 0.78f * height / 1.75f;
    check.shopping_Bag =
        &prop(o, "ShoppingBag", {0.3f, hand - 0.15f, 0.05f}, {0.22f, 0.28f, 0.12f}, {0.95f, 0.92f, 0.85f, 1});
    check.shopping_Bag->transform().setLocalEulerAngles({0, 90, 0});  // its narrow side to the leg
    check.cashMesh =
        &prop(o, "CashNote", {0.26f, hand + 0.25f, 0.35f}, {0.14f, 0.005f, 0.07f}, {0.45f, 0.7f, 0.45f, 1});
    check.atmMesh =
        &prop(o, "BankCard", {0.26f, hand + 0.25f, 0.35f}, {0.085f, 0.005f, 0.054f}, {0.15f, 0.3f, 0.75f, 1});
    check.playingCards =
        &prop(o, "PlayingCards", {0, hand + 0.2f, 0.3f}, {0.14f, 0.09f, 0.01f}, {0.95f, 0.95f, 0.95f, 1});
    using Grip = HumanoidRenderer::Grip;
    body.grips = {Grip{check.shopping_Bag, false, true, {0.02f, -0.13f, 0}},
                  Grip{check.cashMesh, false, false, {0, 0, -0.045f}},
                  Grip{check.atmMesh, false, false, {0, 0, -0.03f}},
                  Grip{check.playingCards, false, true, {-0.06f, 0.03f, 0.03f}},
                  Grip{check.playingCards, true, false, {-0.065f, -0.03f, -0.01f}}};
    wireStops(check, ai);
    o.setActive(false);
    return o;
}

// `lead` metres of the path lie hidden behind the street's end, so the cars come by at varied
// intervals; every loop starts there again.
GameObject& buildCar(Scene& s, int i, float z, float fromX, float toX, float speed, float lead) {
    fromX -= (toX > fromX ? 1.0f : -1.0f) * lead;
    GameObject& car = point(s, "StreetCar_" + std::to_string(i), {fromX, 0, z}, 0);
    car.tag = kCarTag;
    car.layer = kEnvironmentLayer;
    PropsBuilder::Look(car, PropModel::kCars[size_t(i) % std::size(PropModel::kCars)], {0, 0, 0});
    auto& box = car.addComponent<BoxCollider>();
    box.setSize({1.8f, 1.3f, 4.1f});
    box.setCenter({0, 0.65f, 0});
    car.addComponent<Rigidbody>().setIsKinematic(true);
    auto& cart = car.addComponent<DollyCart>();
    cart.path = {{fromX, 0, z}, {toX, 0, z}};
    cart.m_Speed = speed;
    cart.m_Position = 0;
    car.addComponent<DollyCartHandler>();
    return car;
}

void buildStreetEnds(Scene& s) {
    GameObject& ends = s.createObject("StreetEnds");
    auto brick = Material::lit({0.62f, 0.4f, 0.32f, 1});
    auto pavement = StreetBuilder::Paving({kArcadeOuter - kArcadeInner, 3.6f});
    auto road = StreetBuilder::Road({kArcadeOuter - kArcadeInner, 7.5f});
    for (int side : {-1, 1}) {
        const float fs = float(side);
        const float cx = fs * (kArcadeInner + kArcadeOuter) / 2, w = kArcadeOuter - kArcadeInner;
        const std::string n = side < 0 ? "Left" : "Right";
        Transform* t = &ends.transform();
        // The arcade floor continues the pavement under the building; the road runs through an
        // underpass. Both are shaded by the storeys above.
        solid(s, "ArcadeFloor" + n, {cx, -0.05f, kPavementZ}, {w, 0.1f, 3.6f}, pavement, t);
        solid(s, "Underpass" + n, {cx, -0.1f, 11.5f}, {w, 0.1f, 7.5f}, road, t)
            .getComponent<MeshRenderer>()
            ->castShadows = false;  // the lowest ground, like the road
        solid(s, "Storeys" + n, {cx, 6.5f, 12}, {w, 7, 16.2f}, brick, t);
        solid(s, "BackWall" + n, {cx, 1.5f, 3.95f}, {w, 3, 0.3f}, brick, t);
        solid(s, "Pier" + n, {cx, 1.5f, 7.85f}, {w, 3, 0.3f}, brick, t);
        solid(s, "FarWall" + n, {cx, 1.5f, 15.6f}, {w, 3, 0.6f}, brick, t);
        solid(s, "EndWall" + n, {fs * (kArcadeOuter + 0.2f), 1.5f, 9.8f}, {0.4f, 3, 12}, brick, t);
    }
}

}  // namespace

int& CustomersBuilder::CastSize() {
    static int n = kDefaultCastSize;
    return n;
}

void CustomersBuilder::Build(Scene& s, GameObject& managers) {
    auto& m = managers.addComponent<AI_Manager>();
    managers.addComponent<CustomerWatchdog>();
    if (GameObject* door = s.find("Door"))
        managers.addComponent<ShopDoor>().door = door->getComponent<OtherInteractables>();

    // Doorway sill: the floor and the pavement meet under the door, so customers can walk in.
    GameObject* shop = s.find("Shop");
    solid(s, "DoorSill", {0, -0.05f, 4.1f}, {1.5f, 0.1f, 0.5f}, Material::lit({0.4f, 0.38f, 0.36f, 1}),
          shop ? &shop->transform() : nullptr);
    buildStreetEnds(s);

    GameObject& ways = s.createObject("CustomerWaypoints");
    Transform* w = &ways.transform();
    m.pass_Waypoint = &point(s, "pass_Waypoint", {17.8f, 0, kPavementZ}, 90, w);
    m.In_Waypoint = &point(s, "In_Waypoint", {0, 0, 3.2f}, 180, w);
    // Slot 0 on the rug before the till, facing the cashier behind the counter; the queue runs back
    // along the counter and bends round the display table, each place facing the one ahead.
    const glm::vec3 slots[AI_Manager::kQueueSlots] = {
        {2.55f, 0, 0.5f}, {2.55f, 0, -0.3f}, {2.55f, 0, -1.1f}, {1.8f, 0, -1.45f}};
    const float facing[AI_Manager::kQueueSlots] = {90, 0, 0, 65};
    for (int i = 0; i < AI_Manager::kQueueSlots; ++i)
        m.reception_Waypoint.push_back(
            &point(s, "Reception_Waypoint_" + std::to_string(i), slots[i], facing[i], w));

    // Resting boxes are kept off the entrance, the queue places and the way through the door,
    // from the room to the far edge of the pavement.
    auto& clear = managers.addComponent<Walkways>();
    clear.places.push_back(m.In_Waypoint);
    for (const Ref<GameObject>& q : m.reception_Waypoint) clear.places.push_back(q);
    clear.lanes.push_back({{-1.0f, 3.5f}, {1.0f, kPavementZ + 1.8f}});

    // The bag laid on the counter while a customer is served, and where the checkout moves it: on
    // the cashier's side, clear of the register, the laid-out products and the card.
    constexpr glm::vec3 kBagOnCounter{3.8f, 1.18f, 1.2f};
    GameObject& bag = point(s, "ShoppingBagOnTable", kBagOnCounter, 0);
    bag.addComponent<MeshRenderer>(Mesh::box({0.22f, 0.28f, 0.12f}), Material::lit({0.95f, 0.92f, 0.85f, 1}))
        .model = PropModel::kShoppingBag;
    bag.setActive(false);
    m.shoppingBagOnTable = &bag;
    m.bagTarget = &point(s, "BagTarget", kBagOnCounter, 0);

    // Entrance: across the pavement left of the door, where only arriving customers pass (they come
    // from the left; those leaving turn right). Counter: the place at the till. Exit: in the right
    // arcade, before the pass-by point.
    trigger<ReCheck_AI>(s, "EntranceTrigger", {-2.4f, 1, kPavementZ}, {0.6f, 2, 3.6f}, kCustomerTag);
    auto& counter = trigger<Counter_Trigger>(s, "CounterTrigger", slots[0] + glm::vec3(0, 1, 0),
                                              {0.5f, 2, 0.5f}, kCustomerTag);
    (void)counter;
    trigger<FinishTrigger>(s, "ExitTrigger", {16.6f, 1, kPavementZ}, {0.6f, 2, 3.6f}, kCustomerTag);

    // The cast, spawning in the left arcade.
    GameObject& cast = s.createObject("Customers");
    std::mt19937_64 looks = Random::stream(CustomerLooks::kSalt);
    for (int i = 0; i < CastSize(); ++i) {
        // Side by side across the arcade, so nobody starts behind another.
        const glm::vec3 spawn{-17.2f - 0.9f * float((i / 5) % 2), 0,
                              kPavementZ - 1.3f + 0.65f * float(i % 5)};
        GameObject& c = buildCustomer(s, i, spawn, &cast.transform(), looks);
        m.totalNPC.push_back(&c);
        m.npcs.push_back(&c);
    }
    // Whoever leaves the shop (paid, let go unpaid, turned away, given up or recycled) frees a
    // queue place: the next slot handed out is the number still inside, and those behind move up.
    Ref<AI_Manager> mr = &m;
    m.inShopCountChanged.bindPersistent([mr](int inside) {
        AI_Manager* a = mr.get();
        if (!a) return;
        if (a->checkReceptionIndex > inside) a->Set_ReceptionIndex(inside);
        a->Move_Queue_Up();
    });

    // Cars on both lanes, put back at the start by a trigger in the far underpass.
    const float lanePlus = 9.8f, laneMinus = 13.2f;
    GameObject* cars[] = {
        &buildCar(s, 0, lanePlus, -kArcadeOuter - 2, kArcadeOuter + 2, 7, 0),
        &buildCar(s, 1, lanePlus, -kArcadeOuter - 2, kArcadeOuter + 2, 6, 22),
        &buildCar(s, 2, laneMinus, kArcadeOuter + 2, -kArcadeOuter - 2, 8, 8),
        &buildCar(s, 3, laneMinus, kArcadeOuter + 2, -kArcadeOuter - 2, 6.5f, 30)};
    for (int lane : {0, 2}) {  // two cars a lane; the faster one waits behind the slower
        auto* a = cars[lane]->getComponent<DollyCart>();
        auto* b = cars[lane + 1]->getComponent<DollyCart>();
        a->sameLane = {b};
        b->sameLane = {a};
    }
    trigger<CartTrigger>(s, "CartTriggerEast", {kArcadeOuter - 0.5f, 1, lanePlus}, {1, 2, 3}, kCarTag);
    trigger<CartTrigger>(s, "CartTriggerWest", {-kArcadeOuter + 0.5f, 1, laneMinus}, {1, 2, 3}, kCarTag);
}

}  // namespace qm
