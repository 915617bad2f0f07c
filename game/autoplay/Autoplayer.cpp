#include "game/autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "game/autoplay/PlayerInputs.h"
#include "game/checkout/ItemOnTable.h"
#include "game/checkout/PC.h"
#include "game/checkout/PaymentManager.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/data/GameData.h"
#include "game/data/ItemLibrary.h"
#include "game/data/ItemScriptable.h"
#include "game/data/PrefKeys.h"
#include "game/flow/FlowScenes.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/Texts.h"
#include "game/interaction/I_NOT_PICKABLE.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/StoreBuilder.h"
#include "game/stock/Item.h"
#include "game/stock/ItemInBox.h"
#include "game/stock/PriceTag.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Rack.h"
#include "game/stock/Shelf_Main.h"
#include "game/story/TutorialContent.h"
#include "game/upkeep/Garbage.h"

namespace qm::autoplay {
namespace {

Autoplayer* gInstance = nullptr;

constexpr glm::vec3 kCashierStand{4.55f, 0, 0.8f};
// Behind the counter's far end, the other way to the till: the customers' floor (which the walk
// follows) leads only round the near end, along the queue, which a full queue closes.
constexpr glm::vec3 kCashierBackWay{4.55f, 0, -1.35f};
// The floor between the queue's line and the counter's far end, where only the back way is open.
bool besideCounterEnd(glm::vec3 p) { return p.x > 2.7f && p.z < -0.8f; }
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLookFinger = 7;
constexpr float kMaxPixelsPerFrame = 120;
constexpr const char* kChangeText = "HUD/CounterFocusPanel/CounterScreenPanel/ChangeRow/ChangeText";
constexpr const char* kHintText = "HUD/TutorialPanel/TutorialText";

// The full-screen ads' close buttons, each offered once its ad lets the player go: the ad SDK's
// (shown when its countdown ends), the in-house full-screen promotion's (usable after its
// countdown) and the app-open promotion's.
constexpr const char* kAdCloseButtons[] = {"AdClose", "InhouseAdClose", "AppOpenClose"};

// The stock the player keeps: the first packs of the catalogue, ordered a box at a time.
constexpr ProductType kStockProducts[] = {ProductType::CARD_PACK_1, ProductType::CARD_PACK_2};

std::string typeName(ProductType t) {
    const char* n = productTypeName(t);
    return n ? n : "";
}
PhysicsPickup* aimOf() {
    GameObject* p = playerObject();
    return p ? p->getComponent<PhysicsPickup>() : nullptr;
}
// The path of an object from its scene root ("Shelf_0/Rack_1").
std::string pathOf(const GameObject& o) {
    std::string p = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}
// Where to stand to work on a rack: in front of its shelf.
glm::vec3 rackStand(const Rack& r) {
    const Shelf_Main* s = r.Shelf();
    const Transform& t = s ? s->transform() : r.transform();
    glm::vec3 p = t.transformPoint({0, 0, -1.3f});
    return {p.x, 0, p.z};
}
bool takes(const Rack& r, ProductType t) {
    if (r.OnCardTable() || r.LayoutIndex(t) < 0) return false;
    if (r.isItemAssigned && r.current_Hold_Item && r.current_Hold_Item->ProductType != t) return false;
    return int(r.Items().size()) < r.capacity;
}
std::vector<Rack*> racks() {
    std::vector<Rack*> out;
    if (ProductManager* pm = ProductManager::Instance())
        for (const Ref<Shelf_Main>& s : pm->shelf_Main)
            if (s)
                for (const Ref<Rack>& r : s->racks)
                    if (r) out.push_back(r.get());
    return out;
}

}  // namespace

Autoplayer* Autoplayer::Instance() {
    return gInstance;
}

Autoplayer& Autoplayer::Create(Engine& engine) {
    GameObject& o = engine.createObject("Autoplayer");
    engine.markPersistent(o);
    Autoplayer& p = o.addComponent<Autoplayer>();
    p.drivesInput = true;  // the player's hands: a replay gives back their inputs without them
    return p;
}

void Autoplayer::awake() {
    gInstance = this;
    debug_ = std::getenv("QM_AUTOPLAY_DEBUG") != nullptr;
    script_ = std::make_unique<ScriptedInput>(engine().service<TouchInput>());
    for (const TutorialStepContent& s : TutorialContent::Load(TutorialContent::DefaultPath()))
        hints_.push_back(s.str);
}
void Autoplayer::start() {
    playing_ = true;
    startRoutine(Run());
}
void Autoplayer::onEnable() {
    if (!playing_) return;  // the first start runs it
    roundStartedAt_ = engine().time().time;
    startRoutine(Run());
}
void Autoplayer::onDisable() {
    releaseInputs();
    script_->touchUp(glm::vec2(0), kLookFinger);
}
std::string Autoplayer::waitingFor() const {
    std::string s = phase + " (" + step_ + ")";
    if (const int step = hintStep(); step >= 0) s += ", tutorial hint \"" + label(kHintText) + "\"";
    if (!task().empty()) s += ", task \"" + task() + "\"";
    // What the screen shows: the panels open, and whether the player can move at all.
    if (GameObject* hud = engine().find("HUD"))
        for (Transform* c : hud->transform().children())
            if (c->gameObject().activeSelf() && c->gameObject().name.find("Panel") != std::string::npos)
                s += ", " + c->gameObject().name + " open";
    if (GameObject* p = playerObject())
        if (auto* fpc = p->getComponent<FirstPersonController>(); fpc && fpc->isTweening)
            s += ", the player frozen";
    if (const GameData* d = LiveGame::Data(); d && !d->shop_Status) s += ", the shop closed";
    if (carrying()) s += ", a box in hand";
    return s;
}
void Autoplayer::onDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

// --- what the player sees -------------------------------------------------------------------

bool Autoplayer::shown(const std::string& name) const {
    GameObject* o = engine().find(name);
    return o && o->activeInHierarchy();
}
// Shown and at least partly inside the screen (panels that slide in from an edge).
bool Autoplayer::onScreen(const std::string& name) const {
    GameObject* o = engine().find(name);
    if (!o || !o->activeInHierarchy()) return false;
    ui::Element* e = o->getComponent<ui::Element>();
    if (!e) return true;
    const glm::vec2 screen = engine().service<TouchInput>().screenSize;
    return !e->screenRect().intersect(ui::RectF{0, 0, screen.x, screen.y}).empty();
}
std::string Autoplayer::label(const std::string& name) const {
    GameObject* o = engine().find(name);
    ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
    return t ? t->text : std::string();
}
glm::vec3 Autoplayer::playerPosition() const {
    GameObject* p = playerObject();
    return p ? p->transform().position() : glm::vec3(0);
}
bool Autoplayer::inCounterView() const {
    PaymentReturnManager* pay = PaymentReturnManager::Instance();
    return pay && pay->is_Payment_Focused;
}
bool Autoplayer::carrying() const {
    PhysicsPickup* a = aimOf();
    return a && a->isPicked;
}
// A customer stands at the till: the one at the counter place, arrived and still there.
bool Autoplayer::customerAtCounter() const {
    AI_Manager* m = AI_Manager::Instance();
    if (!m || m->reception_Waypoint.empty() || !m->reception_Waypoint[0]) return false;
    GameObject* c = m->current_Customer.get();
    if (!c || !c->activeInHierarchy() || !m->InShop(c)) return false;
    const glm::vec3 a = c->transform().position(), b = m->reception_Waypoint[0]->transform().position();
    return std::hypot(a.x - b.x, a.z - b.z) < 0.8f;
}
int Autoplayer::hintStep() const {
    if (!shown("HUD/TutorialPanel")) return -1;
    const std::string shownText = label(kHintText);
    for (size_t i = 0; i < hints_.size(); ++i)
        if (Texts::Translate(hints_[i]) == shownText || hints_[i] == shownText) return int(i);
    return -1;
}
void Autoplayer::releaseInputs() {
    script_->holdAxis(input::kHorizontal, 0);
    script_->holdAxis(input::kVertical, 0);
}
void Autoplayer::watchDeliveries() {
    for (ItemInBox* b : engine().findObjectsOfType<ItemInBox>())
        if (!b->gameObject().isDestroyed() && boxesSeen_.insert(b->ID).second) ++stats.boxesDelivered;
}

void Autoplayer::watchCardTables() {
    int n = 0;
    for (Rack* r : racks())
        if (r->OnCardTable()) n += int(r->Items().size());
    if (n < onCardTables_) stats.specialCardsSold += onCardTables_ - n;
    onCardTables_ = n;
}
std::string Autoplayer::task() const {
    return shown("HUD/TaskPanel") ? label("HUD/TaskPanel/TaskText") : "";
}

// --- skills ---------------------------------------------------------------------------------

Routine Autoplayer::Wait(float seconds) {
    const double until = engine().time().time + seconds;
    while (engine().time().time < until - 1e-6) co_await nextFrame();
}

bool Autoplayer::clickNow(const std::string& name) {
    GameObject* o = engine().find(name);
    ui::Button* b = o ? o->getComponent<ui::Button>() : nullptr;
    return b && click(*b);
}

// Presses a store row's Buy: the money goes at the click, so the ledger takes it in the same
// frame (the checker runs between frames). True when the purchase went through.
bool Autoplayer::buyNow(ProductType type) {
    const double total = shownMoney(label(typeName(type) + "_Total"));
    const GameData* d = LiveGame::Data();
    const double before = d ? double(d->Cash) : 0;
    const bool clicked = clickNow(StoreBuilder::RowButtonName(typeName(type), "Buy"));
    d = LiveGame::Data();
    const double after = d ? double(d->Cash) : 0;
    if (!clicked || after >= before) return false;
    ledger.purchases += total;
    ++stats.orders;
    lastOrderAt_ = engine().time().time;
    return true;
}

Routine Autoplayer::Press(std::string name) {
    GameObject* o = engine().find(name);
    ui::Button* b = o ? o->getComponent<ui::Button>() : nullptr;
    ok_ = b && click(*b);
    co_await nextFrame();
}

// Walks with the movement stick along the navigation path, steering in the player's own frame;
// side-steps when blocked (a customer in the way).
Routine Autoplayer::WalkTo(glm::vec3 goal, float within, bool straight) {
    step_ = "walk";
    ok_ = false;
    GameObject* p = playerObject();
    if (!p) co_return;
    // The customers' walkable floor gives the way round furniture; behind the counter and close to
    // walls (off that floor) the first and last stretches are walked straight.
    std::vector<glm::vec3> path;
    if (Navigation* nav = engine().findService<Navigation>(); !straight && nav && nav->isBaked()) {
        const auto from = nav->samplePosition(p->transform().position(), 2.0f);
        const auto to = nav->samplePosition(goal, 2.0f);
        if (from && to) path = nav->findPath(*from, *to);
    }
    if (path.empty() ||
        glm::distance(glm::vec2(path.back().x, path.back().z), glm::vec2(goal.x, goal.z)) > 0.3f)
        path.push_back(goal);
    size_t next = 0;
    glm::vec3 lastPos = p->transform().position();
    double lastProgress = engine().time().time, deadline = engine().time().time + 30;
    float sidestep = 0;
    int blocks = 0;
    while (engine().time().time < deadline) {
        p = playerObject();
        if (!p) break;
        const glm::vec3 at = p->transform().position();
        const glm::vec2 toGoal(goal.x - at.x, goal.z - at.z);
        if (glm::length(toGoal) <= within) {
            ok_ = true;
            break;
        }
        while (next + 1 < path.size() &&
               glm::length(glm::vec2(path[next].x - at.x, path[next].z - at.z)) < 0.25f)
            ++next;
        glm::vec2 d(path[next].x - at.x, path[next].z - at.z);
        if (glm::length(d) < 1e-3f) d = toGoal;
        d = glm::normalize(d);
        const glm::vec3 f = p->transform().forward(), r = p->transform().right();
        glm::vec2 stick(d.x * r.x + d.y * r.z, d.x * f.x + d.y * f.z);
        // Slow down near the goal so as not to overshoot it.
        const float dist = glm::length(toGoal);
        stick *= std::clamp(dist / 0.8f, 0.35f, 1.0f);
        if (sidestep > 0) {
            // Blocked: step aside, to either side in turn.
            stick = blocks % 2 ? glm::vec2(-stick.y, stick.x) : glm::vec2(stick.y, -stick.x);
            sidestep -= kFrame;
        }
        script_->holdAxis(input::kHorizontal, stick.x);
        script_->holdAxis(input::kVertical, stick.y);
        co_await nextFrame();
        if (glm::distance(at, lastPos) > 0.02f) {
            lastPos = at;
            lastProgress = engine().time().time;
        } else if (engine().time().time - lastProgress > 0.6) {
            sidestep = 0.5f;
            ++blocks;
            lastProgress = engine().time().time;
        }
    }
    if (!ok_ && debug_) {
        std::string pts;
        for (const glm::vec3& q : path) pts += " (" + std::to_string(q.x) + "," + std::to_string(q.z) + ")";
        Log::info("autoplay", "walk failed at way point " + std::to_string(next) + " after " + std::to_string(blocks) +
                                  " blocks, the way:" + pts);
    }
    releaseInputs();
    co_await nextFrame();
}

// Where a look drag may land: every touch is also a tap on the world, so the finger goes down
// where the view shows nothing that acts on a tap (high on the pad, clear of signs and litter).
glm::vec2 Autoplayer::landing(const TouchLookPad& pad, bool roomToTheRight) const {
    const glm::vec2 screen = engine().service<TouchInput>().screenSize;
    const std::vector<glm::vec2> spots =
        roomToTheRight ? std::vector<glm::vec2>{{0.5f, 0.98f}, {0.3f, 0.98f}, {0.5f, 0.6f}, {0.3f, 0.6f}}
                       : std::vector<glm::vec2>{
                             {0.97f, 0.98f}, {0.03f, 0.98f}, {0.5f, 0.98f}, {0.97f, 0.6f}, {0.5f, 0.6f}};
    Camera* cam = Camera::main();
    for (glm::vec2 f : spots) {
        const glm::vec2 at{(pad.rect.x + pad.rect.z * f.x) * screen.x,
                           (pad.rect.y + pad.rect.w * f.y) * screen.y};
        if (!cam) return at;
        const Ray ray = screenRay(*cam, at, screen);
        auto hit = engine().service<PhysicsWorld>().raycast(ray.origin, ray.direction, 8.0f);
        if (!hit || !hit->gameObject || !hit->gameObject->getComponent<I_NOT_PICKABLE>()) return at;
    }
    return {(pad.rect.x + pad.rect.z * spots[0].x) * screen.x,
            (pad.rect.y + pad.rect.w * spots[0].y) * screen.y};
}

Routine Autoplayer::LookAtPoint(glm::vec3 point, std::string targetPath, int maxFrames) {
    step_ = "look";
    ok_ = false;
    PhysicsPickup* aim = aimOf();
    // An empty path only turns the view towards the point for the frames given.
    const bool anyTarget = targetPath.empty();
    GameObject* target = anyTarget ? nullptr : engine().find(targetPath);
    GameObject* p = playerObject();
    TouchLookPad* pad = p ? p->getComponentInChildren<TouchLookPad>() : nullptr;
    if (!aim || !aim->cam || (!target && !anyTarget) || !pad) co_return;
    if (target && aims(*aim, *target)) {
        ok_ = true;
        co_return;
    }
    LookDrag drag(pad->degreesPerPixel, landing(*pad));
    script_->touchDown(drag.finger(), kLookFinger);
    co_await nextFrame();
    for (int i = 0; i < maxFrames; ++i) {
        aim = aimOf();
        target = anyTarget ? nullptr : engine().find(targetPath);
        if (!aim || !aim->cam || (!target && !anyTarget)) break;
        script_->touchMove(drag.stepTowards(*aim->cam, point, kMaxPixelsPerFrame), kLookFinger);
        co_await nextFrame();
        aim = aimOf();
        if (!aim || !aim->cam) break;
        drag.learn(*aim->cam);
        if (target && aims(*aim, *target)) {
            ok_ = true;
            break;
        }
    }
    script_->touchUp(drag.finger(), kLookFinger);
    co_await nextFrame();
    aim = aimOf();
    target = anyTarget ? nullptr : engine().find(targetPath);
    ok_ = anyTarget || (aim && target && aims(*aim, *target));
}

Routine Autoplayer::LookAt(std::string targetPath) {
    GameObject* t = engine().find(targetPath);
    if (!t) {
        ok_ = false;
        co_return;
    }
    co_await LookAtPoint(t->transform().position(), targetPath);
}

// Walks up to an object (stopping `distance` short, on the side the player comes from), aims at it
// and presses the action button.
Routine Autoplayer::UseObject(std::string path, float distance) {
    GameObject* t = engine().find(path);
    if (!t) {
        ok_ = false;
        co_return;
    }
    glm::vec3 at = t->transform().position(), me = playerPosition();
    glm::vec2 flat(me.x - at.x, me.z - at.z);
    if (glm::length(flat) < 1e-3f) flat = {0, -1};
    flat = glm::normalize(flat) * distance;
    co_await WalkTo({at.x + flat.x, 0, at.z + flat.y}, 0.35f);
    co_await LookAt(path);
    if (!ok_ || !shown("ActionBtn")) {
        ok_ = false;
        co_return;
    }
    co_await Press("ActionBtn");
}

Routine Autoplayer::DragLookPad() {
    GameObject* p = playerObject();
    TouchLookPad* pad = p ? p->getComponentInChildren<TouchLookPad>() : nullptr;
    if (!pad) co_return;
    const glm::vec2 screen = engine().service<TouchInput>().screenSize;
    glm::vec2 at = lookPadCentre(*pad, screen);
    script_->touchDown(at, kLookFinger);
    co_await nextFrame();
    for (int i = 0; i < 12; ++i) {
        at.x += 15;
        script_->touchMove(at, kLookFinger);
        co_await nextFrame();
    }
    script_->touchUp(at, kLookFinger);
    co_await nextFrame();
}

// Taps the screen where an object shows (its "Look" part when it has one): on a part of it that is
// in sight, as a person taps what they see (a product half behind the till is tapped on its
// visible half).
static void tapObject(Engine& engine, ScriptedInput& script, GameObject& o) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform* part = o.transform().find("Look");
    const glm::vec2 screen = engine.service<TouchInput>().screenSize;
    const glm::vec3 centre = screenPoint(*cam, (part ? *part : o.transform()).position(), screen);
    if (centre.z <= 0) return;
    auto isIt = [&](const GameObject* hit) {
        for (const GameObject* h = hit; h;
             h = h->transform().parent() ? &h->transform().parent()->gameObject() : nullptr)
            if (h == &o) return true;
        return false;
    };
    static constexpr glm::vec2 kOffsets[] = {{0, 0},     {0, 12}, {0, -12}, {12, 0},  {-12, 0},  {0, 24},
                                             {0, -24},   {24, 0}, {-24, 0}, {16, 16}, {-16, 16}, {16, -16},
                                             {-16, -16}, {0, 36}, {36, 0},  {-36, 0}};
    for (glm::vec2 d : kOffsets) {
        const glm::vec2 at = glm::vec2(centre) + d;
        const Ray ray = screenRay(*cam, at, screen);
        auto hit = engine.service<PhysicsWorld>().raycast(ray.origin, ray.direction, 20.0f);
        if (hit && isIt(hit->gameObject)) {
            script.tap(at);
            return;
        }
    }
    if (std::getenv("QM_AUTOPLAY_DEBUG")) {
        const glm::vec3 w = (part ? *part : o.transform()).position();
        Log::info("autoplay", "nothing of " + pathOf(o) + " in sight at " + std::to_string(centre.x) + "," +
                                  std::to_string(centre.y) + " world " + std::to_string(w.x) + "," +
                                  std::to_string(w.y) + "," + std::to_string(w.z) + " active " +
                                  std::to_string(o.activeInHierarchy()));
    }
    script.tap(glm::vec2(centre));
}

// One sale at the counter view: bag the products, take the money or card, give the change or key
// the total, OK. ok_ when the payment was accepted.
Routine Autoplayer::ServeOne() {
    ok_ = false;
    PaymentManager* pm = PaymentManager::Instance();
    idle_ = false;
    PaymentReturnManager* pay = PaymentReturnManager::Instance();
    // A payment already under way (the products bagged) carries on at the money.
    const bool resumed = pm && pm->displayedItemOnTable.empty() && pay && pay->is_Decision_Taken;
    for (int i = 0; i < 180 && !resumed && pm && pm->displayedItemOnTable.empty(); ++i) {
        co_await nextFrame();
        pm = PaymentManager::Instance();
    }
    if (!resumed && (!pm || pm->displayedItemOnTable.empty())) {
        idle_ = true;  // nobody put anything on the counter: the one there was served already
        co_return;
    }
    if (!resumed) co_await Wait(1.0f);  // the products' flight onto the counter
    if (debug_)
        Log::info("autoplay", "sale: " + std::to_string(pm ? pm->displayedItemOnTable.size() : 0) +
                                  " products, resumed " + std::to_string(resumed));
    for (int guard = 0; guard < 40; ++guard) {
        pm = PaymentManager::Instance();
        if (!pm || pm->displayedItemOnTable.empty()) break;
        ItemOnTable* unit = pm->displayedItemOnTable.front().get();
        if (!unit) break;
        tapObject(engine(), *script_, unit->gameObject());
        co_await nextFrame();
        co_await nextFrame();
    }
    if (debug_)
        if (PaymentManager* left = PaymentManager::Instance(); left && !left->displayedItemOnTable.empty()) {
            std::string st;
            for (const Ref<ItemOnTable>& u : left->displayedItemOnTable)
                if (u) {
                    const glm::vec3 w = u->transform().position();
                    st += " " + pathOf(u->gameObject()) + " at " + std::to_string(w.x) + "," +
                          std::to_string(w.y) + "," + std::to_string(w.z) + (u->isClicked ? " clicked" : "") +
                          " layer " + std::to_string(u->gameObject().layer) + " active " +
                          std::to_string(u->gameObject().activeInHierarchy()) + " enabled " +
                          std::to_string(u->enabled());
                    for (Collider* c : u->gameObject().getComponents<Collider>())
                        st += " collider " + std::to_string(c->enabled());
                    if (Camera* cam = Camera::main()) {
                        const glm::vec3 from = cam->transform().position();
                        auto hit = engine().service<PhysicsWorld>().raycast(from, glm::normalize(w - from),
                                                                            3.5f, kDefaultRaycastLayers);
                        st +=
                            " hit " + (hit && hit->gameObject ? pathOf(*hit->gameObject) : std::string("-"));
                    }
                }
            if (PhysicsPickup* a = aimOf()) st += " | pickup enabled " + std::to_string(a->enabled());
            for (const Touch& t : engine().service<TouchInput>().touches())
                st += " | touch " + std::to_string(t.fingerId) + " phase " + std::to_string(int(t.phase));
            if (Camera* cam = Camera::main()) {
                const glm::vec3 c = cam->transform().position();
                st += " | camera " + pathOf(cam->gameObject()) + " at " + std::to_string(c.x) + "," +
                      std::to_string(c.y) + "," + std::to_string(c.z);
            }
            Log::info("autoplay", "products left on the counter:" + st);
        }
    // The note or card held out (the customer takes a moment to hold it out); a resumed payment
    // whose money or card was taken already shows its panel again in the counter view.
    bool tapped = resumed && pay->is_Currency_Clicked;
    for (int wait = 0; wait < 240 && !tapped; ++wait) {
        AI_Manager* m = AI_Manager::Instance();
        GameObject* c = m ? m->current_Customer.get() : nullptr;
        AI_Check* check = c ? c->getComponent<AI_Check>() : nullptr;
        if (check)
            for (const Ref<GameObject>& held : {check->cashMesh, check->atmMesh})
                if (GameObject* o = held.get(); o && o->activeInHierarchy()) {
                    tapObject(engine(), *script_, *o);
                    if (debug_) Log::info("autoplay", "sale: tapped " + o->name);
                    tapped = true;
                    break;
                }
        co_await nextFrame();
    }
    co_await nextFrame();
    if (!tapped) {
        std::string st;
        AI_Manager* m = AI_Manager::Instance();
        GameObject* c = m ? m->current_Customer.get() : nullptr;
        AI_Check* check = c ? c->getComponent<AI_Check>() : nullptr;
        if (check)
            for (const Ref<GameObject>& held : {check->cashMesh, check->atmMesh})
                if (GameObject* o = held.get())
                    st += " " + o->name + " self " + std::to_string(o->activeSelf()) + " tree " +
                          std::to_string(o->activeInHierarchy());
        Log::info("autoplay", "no money held out at the counter" + st);
        co_return;
    }
    // The card goes through the terminal's steps; the cash shows the change due.
    for (int i = 0; i < 60 * 6 && !shown("AtmPanel"); ++i) {
        co_await nextFrame();
        pay = PaymentReturnManager::Instance();
        if (pay && !pay->is_ATM && i > 30) break;
    }
    if (shown("AtmPanel")) co_await Wait(0.3f);
    // What was given or keyed before the break starts over, so the whole amount follows.
    if (resumed) {
        co_await Press(shown("AtmPanel") ? "AtmResetBtn" : "ResetBtn");
        if (!ok_) co_return;
    }
    const std::string total = label(kCounterTotalText);
    if (shown("AtmPanel")) {
        std::string typed = total.substr(total.find_first_of("0123456789"));
        for (const std::string& k : keypadButtons(typed)) {
            co_await Press(k);
            if (!ok_) {
                Log::info("autoplay", "the terminal key " + k + " did not take the press");
                co_return;
            }
        }
    } else {
        auto presses = changeButtons(label(kChangeText));
        if (!presses) co_return;
        for (const std::string& b : *presses) {
            co_await Press(b);
            if (!ok_) co_return;
        }
    }
    // The till credits the sale at the click: the ledger takes it in the same frame.
    ok_ = clickNow(shown("AtmPanel") ? "AtmOkBtn" : "PaymentOkBtn");
    pay = PaymentReturnManager::Instance();
    const bool accepted = ok_ && pay && !pay->is_Decision_Taken;
    if (accepted) {
        ledger.sales += shownMoney(total);
        ++stats.served;
    }
    co_await nextFrame();
    ok_ = accepted;
    if (!accepted) {
        Log::info("autoplay", "the payment of " + total + " was not accepted");
        ok_ = false;
    }
}

// Behind the counter, in the close view, serving every customer who comes to the till; leaves
// when nobody has come for a while.
Routine Autoplayer::Serve(float patience) {
    phase = "serve";
    // The counter's computer takes no one with full hands: the box goes down first.
    if (carrying()) co_await DropCarried();
    if (!inCounterView()) {
        const bool backWay = besideCounterEnd(playerPosition());
        if (backWay) co_await WalkTo(kCashierBackWay, 0.3f);
        co_await WalkTo(kCashierStand, 0.3f, backWay && ok_);
        const bool walked = ok_;
        co_await LookAt("CounterPC");
        if (!ok_ || !shown("ActionBtn")) {
            if (debug_) {
                const glm::vec3 at = playerPosition();
                Log::info("autoplay", "no counter view: walked " + std::to_string(walked) + " aimed " +
                                          std::to_string(ok_) + " at " + std::to_string(at.x) + "," +
                                          std::to_string(at.z) + " carrying " + std::to_string(carrying()));
                if (ProductManager* pm = ProductManager::Instance())
                    for (const Ref<Shelf_Main>& sh : pm->shelf_Main)
                        if (sh) {
                            const glm::vec3 q = sh->transform().position();
                            Log::info("autoplay", "  furniture " + sh->gameObject().name + " at " +
                                                      std::to_string(q.x) + "," + std::to_string(q.z));
                        }
            }
            co_return;
        }
        co_await Press("ActionBtn");
        co_await Wait(0.8f);
        if (debug_ && !inCounterView()) {
            GameObject* pcObj = engine().find("CounterPC");
            PC* pc = pcObj ? pcObj->getComponent<PC>() : nullptr;
            GameManager* gm = GameManager::Instance();
            Log::info("autoplay", std::string("the counter view did not open: toggle ") +
                                      (pc ? std::to_string(pc->toggle) : "-") + " focused " +
                                      (gm ? std::to_string(gm->isCamFocused) : "-") + " carrying " +
                                      std::to_string(carrying()) + " pressed " + std::to_string(ok_) +
                                      " aimed " +
                                      (aimOf() && aimOf()->aimed() ? pathOf(*aimOf()->aimed()) : "-") +
                                      " button '" + label("ActionBtn/Text") + "' hands " +
                                      std::to_string(GameManager::PlayerHandsFull()));
        }
    }
    double idleSince = engine().time().time;
    int failures = 0;
    while (inCounterView() && engine().time().time - idleSince < patience && failures < 3) {
        if (!customerAtCounter()) {
            co_await Wait(0.25f);
            continue;
        }
        co_await ServeOne();
        if (idle_) continue;
        if (!ok_) {
            ++failures;
            co_await Wait(0.5f);
        }
        idleSince = engine().time().time;
    }
    if (debug_)
        if (AI_Manager* m = AI_Manager::Instance()) {
            std::string st = "inside " + std::to_string(m->current_Characters.size());
            if (GameObject* c = m->current_Customer.get()) {
                glm::vec3 a = c->transform().position();
                st += " current " + c->name + " active " + std::to_string(c->activeInHierarchy()) + " at " +
                      std::to_string(a.x) + "," + std::to_string(a.z);
            }
            for (const Ref<GameObject>& r : m->current_Characters)
                if (r) {
                    glm::vec3 a = r->transform().position();
                    st += " | " + r->name + " " + std::to_string(a.x) + "," + std::to_string(a.z);
                }
            if (PaymentManager* pm = PaymentManager::Instance())
                st += " purchase " + std::to_string(pm->PurchaseInProgress()) + " shown " +
                      std::to_string(pm->displayedItemOnTable.size());
            if (PaymentReturnManager* pay = PaymentReturnManager::Instance())
                st += " decision " + std::to_string(pay->is_Decision_Taken);
            for (Rack* r : racks()) st += " rack " + std::to_string(r->Items().size());
            Log::info("autoplay", "serve: " + st);
        }
    if (inCounterView()) {
        co_await Press("PCFocusCloseBtn");
        co_await Wait(0.8f);
    }
}

// Buys `count` of a product at the shop computer.
Routine Autoplayer::Order(ProductType type, int count) {
    phase = "order";
    if (debug_) Log::info("autoplay", "order " + typeName(type));
    ok_ = false;
    if (!shown("Store_Panel")) {
        co_await UseObject("Computer", 1.2f);
        co_await Wait(0.3f);
        if (shown("TimerPrompt")) {  // a delivery is on its way: the store opens after it
            co_await Press("TimerPromptOkBtn");
            lastOrderAt_ = lastFurnitureAt_ = engine().time().time;
            ok_ = false;
            co_return;
        }
        if (!shown("Store_Panel")) co_return;
    }
    ItemScriptable* item = ItemLibrary::shared().find(type);
    const bool furniture = item && item->productMainType == ProductMainType::FURNITURE;
    co_await Press(furniture ? "FurnitureTabBtn" : "CardsTabBtn");
    const std::string name = typeName(type);
    for (int i = 0; i < count; ++i) co_await Press(StoreBuilder::RowButtonName(typeName(type), "Plus"));
    const bool bought = buyNow(type);
    co_await nextFrame();
    if (!bought) {
        ok_ = false;
        // The cart is left as it was found.
        for (int i = 0; i < count; ++i) co_await Press(StoreBuilder::RowButtonName(typeName(type), "Minus"));
        if (shown("CashWarningPanel")) co_await Press("CashWarningCloseBtn");
        ok_ = false;
    }
    if (debug_) Log::info("autoplay", std::string("order ") + (bought ? "placed" : "refused"));
    co_await Press("StoreCloseBtn");
    ok_ = bought;
}

Routine Autoplayer::CarryBox(int boxId) {
    step_ = "carry";
    ok_ = false;
    ItemInBox* box = nullptr;
    for (ItemInBox* b : engine().findObjectsOfType<ItemInBox>())
        if (b->ID == boxId && !b->gameObject().isDestroyed()) box = b;
    if (!box) co_return;
    const std::string path = pathOf(box->gameObject());
    glm::vec3 at = box->transform().position(), me = playerPosition();
    glm::vec2 flat(me.x - at.x, me.z - at.z);
    if (glm::length(flat) < 1e-3f) flat = {0, -1};
    flat = glm::normalize(flat) * 1.1f;
    co_await WalkTo({at.x + flat.x, 0, at.z + flat.y}, 0.35f);
    co_await LookAt(path);
    if (!ok_ || !shown("PickDropBtn")) {
        // Out of reach (under furniture, flung out of the shop): left alone for a while.
        avoidBoxUntil_[boxId] = engine().time().time + kBoxRetrySeconds;
        if (debug_) {
            const glm::vec3 b =
                engine().find(path) ? engine().find(path)->transform().position() : glm::vec3(0);
            Log::info("autoplay", "box " + std::to_string(boxId) + " out of reach at " + std::to_string(b.x) +
                                      "," + std::to_string(b.y) + "," + std::to_string(b.z));
        }
        ok_ = false;
        co_return;
    }
    co_await Press("PickDropBtn");
    co_await nextFrame();
    ok_ = carrying();
}

// Aims at the rack itself (above the items on it) and presses the item button until the rack is
// full or the box empty.
Routine Autoplayer::FillRack(Rack* rackIn, int boxId) {
    step_ = "fill";
    ok_ = false;
    if (!rackIn) co_return;
    Ref<Rack> rack(rackIn);
    const std::string path = pathOf(rack->gameObject());
    co_await WalkTo(rackStand(*rack), 0.3f);
    if (!rack) co_return;
    co_await LookAtPoint(rack->transform().transformPoint({0, 0.02f, -0.12f}), path, 120);
    if (!ok_) co_return;
    int put = 0;
    for (int i = 0; i < 64 && rack && shown("ItemActionBtn"); ++i) {
        ItemInBox* box = nullptr;
        for (ItemInBox* b : engine().findObjectsOfType<ItemInBox>())
            if (b->ID == boxId) box = b;
        if (!box || box->Remaining() <= 0 || int(rack->Items().size()) >= rack->capacity) break;
        const size_t before = rack->Items().size();
        co_await Press("ItemActionBtn");
        co_await Wait(0.15f);
        if (!rack || rack->Items().size() <= before) break;
        ++put;
    }
    co_await Wait(0.3f);  // the last item reaches its slot
    stats.racksFilled += put;
    ok_ = put > 0;
}

Routine Autoplayer::SetPrice(Rack* rackIn) {
    step_ = "price";
    ok_ = false;
    if (!rackIn || !rackIn->priceTag) co_return;
    Ref<Rack> rack(rackIn);
    const std::string tag = pathOf(rack->priceTag->gameObject());
    co_await LookAt(tag);
    if (!ok_ || !shown("ActionBtn")) co_return;
    co_await Press("ActionBtn");
    if (!shown("PriceSetPanel")) co_return;
    co_await Press("PriceMarketBtn");
    co_await Press("PriceOkBtn");
    if (rack) priced_.insert(pathOf(rack->gameObject()));
}

// Puts the box in hand down; where it cannot go down (too close to something), steps to an open
// spot of the floor, looks down before it and tries again.
Routine Autoplayer::DropCarried() {
    step_ = "drop";
    static constexpr glm::vec3 kOpenFloor[] = {{-1.0f, 0, 1.6f}, {0.8f, 0, -1.2f}, {-2.2f, 0, 0.2f}};
    for (int attempt = 0; attempt <= int(std::size(kOpenFloor)) && carrying(); ++attempt) {
        if (attempt > 0) {
            const glm::vec3 spot = kOpenFloor[size_t(attempt - 1)];
            co_await WalkTo(spot, 0.3f);
            co_await LookAtPoint(spot + glm::vec3(0, 0, 1.2f), "", 30);
        }
        if (shown("PickDropBtn")) {
            co_await Press("PickDropBtn");
            co_await Wait(0.5f);
        }
    }
    if (carrying()) Log::warning("autoplay", "the box in hand would not go down");
    co_await Wait(0.2f);
}

// Carries the box in hand to the trash bin and drops it into its mouth.
Routine Autoplayer::ThrowCarriedBox() {
    phase = "trash";
    GameObject* bin = engine().find("TrashBin");
    if (!bin || !carrying()) co_return;
    glm::vec3 at = bin->transform().position();
    // From the pavement's street side (a carried box no longer passes through the shop's front
    // wall); standing between the bin and the door kept the customers from the doorway.
    co_await WalkTo({at.x, 0, at.z + 0.9f}, 0.25f);
    co_await LookAtPoint(at + glm::vec3(0, 1.15f, 0), "TrashBin", 60);
    if (carrying() && shown("PickDropBtn")) {
        co_await Press("PickDropBtn");
        co_await Wait(1.0f);
        ++stats.boxesThrownAway;
    }
}

// A delivered box: picked up, its items on the racks that take them (a new rack priced), thrown
// away when empty, else put down.
Routine Autoplayer::StockFromBox(int boxId) {
    phase = "stock";
    co_await CarryBox(boxId);
    if (debug_) Log::info("autoplay", "box " + std::to_string(boxId) + (ok_ ? " in hand" : " not taken"));
    if (!ok_) co_return;
    for (int round = 0; round < 6; ++round) {
        ItemInBox* box = nullptr;
        for (ItemInBox* b : engine().findObjectsOfType<ItemInBox>())
            if (b->ID == boxId) box = b;
        if (!box || box->Remaining() <= 0) break;
        Rack* target = nullptr;
        // A rack already holding the product first, then an empty one.
        for (Rack* r : racks())
            if (takes(*r, box->productType) && r->isItemAssigned) target = target ? target : r;
        if (!target)
            for (Rack* r : racks())
                if (takes(*r, box->productType)) target = target ? target : r;
        if (!target) break;
        const bool fresh = !target->isItemAssigned;
        Ref<Rack> keep(target);
        co_await FillRack(target, boxId);
        if (debug_) {
            std::string why;
            if (!ok_ && keep) {
                PhysicsPickup* a = aimOf();
                why = ": nothing went on (counter " + std::to_string(keep->capacityCounter) + ", items " +
                      std::to_string(keep->Items().size()) + ", capacity " + std::to_string(keep->capacity) +
                      ", aimed " + (a && a->aimed() ? a->aimed()->name : std::string("-")) + ", button " +
                      std::to_string(shown("ItemActionBtn")) + ", prompt '" + label("HUD/PromptText") +
                      "', at " + std::to_string(playerPosition().x) + "," +
                      std::to_string(playerPosition().z) + " for " + std::to_string(rackStand(*keep).x) +
                      "," + std::to_string(rackStand(*keep).z) + ")";
            }
            Log::info("autoplay", "box " + std::to_string(boxId) + " onto " +
                                      (keep ? pathOf(keep->gameObject()) : "?") + why);
        }
        if (!ok_) break;
        if (keep && (fresh || !priced_.contains(pathOf(keep->gameObject())))) {
            co_await SetPrice(keep.get());
        }
    }
    ItemInBox* box = nullptr;
    for (ItemInBox* b : engine().findObjectsOfType<ItemInBox>())
        if (b->ID == boxId) box = b;
    if (box && box->Remaining() <= 0)
        co_await ThrowCarriedBox();
    else
        co_await DropCarried();
}

Routine Autoplayer::OpenShop() {
    GameData* d = LiveGame::Data();
    if (!d || d->shop_Status) co_return;
    phase = "open";
    co_await UseObject("DoorSign", 1.3f);
}

// Takes a pack off a rack holding at least `fromRackHolding` by hand and opens it: OPEN PACK, taps
// until it tears, each card turned over and put aside, OK on the summary.
Routine Autoplayer::OpenPack(size_t fromRackHolding) {
    phase = "pack";
    ok_ = false;
    Rack* from = nullptr;
    for (Rack* r : racks())
        if (!r->OnCardTable() && r->Items().size() >= fromRackHolding && r->current_Hold_Item &&
            typeName(r->current_Hold_Item->ProductType).rfind("CARD_PACK", 0) == 0)
            from = from ? from : r;
    if (!from) co_return;
    Ref<Rack> rack(from);
    const std::string rackPath = pathOf(rack->gameObject());
    co_await WalkTo(rackStand(*rack), 0.3f);
    if (!rack || rack->Items().empty()) co_return;
    Item* last = rack->Items().back();
    const std::string itemPath = pathOf(last->gameObject());
    co_await LookAt(itemPath);
    if (!ok_ || !shown("ActionBtn")) co_return;
    co_await Press("ActionBtn");
    co_await Wait(0.3f);
    co_await OpenHeldPack();
}

// The pack in hand (or a pack opening under way): OPEN PACK, taps until it tears, each card turned
// over and put aside, OK on the summary.
Routine Autoplayer::OpenHeldPack() {
    phase = "pack";
    ok_ = false;
    if (shown("OpenCardBtn")) {
        co_await Press("OpenCardBtn");
        co_await Wait(1.1f);  // the pack slides in
    } else if (!shown("CardOpenCanvas")) {
        co_return;
    }
    for (int i = 0; i < 8 && shown("CardPackTapPanel"); ++i) {
        co_await Press("CardPackTapPanel");
        co_await Wait(0.25f);
    }
    co_await Wait(1.0f);
    for (int card = 0; card < 12 && shown("CardBackMesh"); ++card) {
        if (GameObject* back = engine().find("CardBackMesh")) tapObject(engine(), *script_, *back);
        co_await Wait(0.35f);
        const std::string turned = "RevealedCard_" + std::to_string(card);
        if (GameObject* c = engine().find(turned)) tapObject(engine(), *script_, *c);
        co_await Wait(0.35f);
    }
    for (int i = 0; i < 60 * 5 && !shown("CardOpenOkBtn"); ++i) co_await nextFrame();
    co_await Press("CardOpenOkBtn");
    co_await Wait(0.5f);
    if (ok_) ++stats.packsOpened;
    lastPackAt_ = engine().time().time;
}

// A card of the collection onto a card table with room: SPECIAL CARDS, a row's pick, PLACE CARD at
// the table's rack, then its price.
Routine Autoplayer::PlaceSpecialCard() {
    phase = "special";
    ok_ = false;
    lastCardAt_ = engine().time().time;
    Rack* table = nullptr;
    for (Rack* r : racks())
        if (r->OnCardTable() && int(r->Items().size()) < r->capacity) table = table ? table : r;
    const GameData* d = LiveGame::Data();
    if (!table || !d || !d->revealCardSave || !shown("SpecialCardsBtn")) co_return;
    std::string pick;
    for (const RevealCardSave& c : *d->revealCardSave)
        if (c.numberOfCards > 0 && pick.empty()) pick = typeName(c.productType);
    if (pick.empty()) co_return;
    Ref<Rack> rack(table);
    co_await WalkTo(rackStand(*rack), 0.3f);
    co_await Press("SpecialCardsBtn");
    if (!shown("SpecialCardShop")) co_return;
    co_await Press(pick + "_PickBtn");
    if (!ok_ || !rack) {
        if (shown("SpecialCardShop")) co_await Press("SpecialCardCloseBtn");
        co_return;
    }
    co_await Wait(0.3f);
    co_await LookAtPoint(rack->transform().transformPoint({0, 0.02f, -0.12f}), pathOf(rack->gameObject()),
                         120);
    if (ok_ && shown("ActionBtn")) co_await Press("ActionBtn");
    co_await Wait(0.3f);
    if (shown("CancelCardBtn")) {  // it could not be placed: the card goes back
        co_await Press("CancelCardBtn");
        co_return;
    }
    if (rack) co_await SetPrice(rack.get());
}

// Litter on the floor, each piece used where it lies (it flies to the dustbin).
Routine Autoplayer::PickLitter() {
    phase = "litter";
    for (int i = 0; i < 16; ++i) {
        const std::string path = "GarbagePieces/Garbage_" + std::to_string(i);
        if (!shown(path)) continue;
        co_await UseObject(path, 1.0f);
        co_await Wait(0.4f);
    }
}

// Furniture as cash and the store level allow: the task's piece first, then more card shelves and
// wall racks, one card table and one display table. A locked or sold-out row takes no press.
Routine Autoplayer::BuyFurniture() {
    lastFurnitureAt_ = engine().time().time;
    const std::string t = task();
    std::vector<ProductType> plan;
    if (t.find("card table") != std::string::npos) plan.push_back(ProductType::CARD_TABLE_1);
    if (t.find("a table") != std::string::npos) plan.push_back(ProductType::TABLE_1);
    for (ProductType p : {ProductType::FURNITURE_1, ProductType::CARD_TABLE_1, ProductType::FURNITURE_4,
                          ProductType::FURNITURE_1, ProductType::TABLE_1, ProductType::FURNITURE_4})
        plan.push_back(p);
    const GameData* d = LiveGame::Data();
    const double cash = d ? double(d->Cash) : 0;
    for (ProductType p : plan) {
        ItemScriptable* item = ItemLibrary::shared().find(p);
        if (!item) continue;
        int bought = 0, most = 0;
        if (d && d->products_Data)
            for (const Products_Data& g : *d->products_Data)
                if (g.single_Product_Data)
                    for (const Single_Product_Data& r : *g.single_Product_Data)
                        if (r.productType == p) bought = r.numberOfProducts_Bought, most = r.max_Product_Buy;
        // One card table and one display table are enough; shelves up to what the room takes.
        const int want = p == ProductType::CARD_TABLE_1 || p == ProductType::TABLE_1 ? 1 : 3;
        if (bought >= std::min(want, most) || cash < 150) continue;
        co_await Order(p, 1);
        co_return;
    }
}

// --- the phases -----------------------------------------------------------------------------

Routine Autoplayer::Menu() {
    phase = "menu";
    co_await Wait(0.3f);
    // Whatever was left open over the menu (the first-start language question, the settings, the
    // continue prompt, the level list) is closed first.
    for (const char* close : {"LanguagePanelFirstCloseBtn", "SettingPanelCloseBtn", "PromptPanelCloseBtn"})
        if (shown(close)) co_await Press(close);
    if (shown("LevelSelection")) {
        co_await Press("BackBtn");
        co_await Wait(1.0f);
    }
    co_await Press("PlayBtn");
    co_await Wait(0.2f);
    if (shown("PromptContinueBtn")) co_await Press("PromptContinueBtn");
    for (int i = 0; i < 600 && engine().activeSceneName() != kGameplaySceneName; ++i) co_await nextFrame();
}

// The first day, step by step from the hint on the panel.
Routine Autoplayer::Tutorial() {
    phase = "tutorial";
    int lastStep = -2, repeats = 0;
    for (int guard = 0; guard < 400 && engine().activeSceneName() == kGameplaySceneName; ++guard) {
        if (shown("TimelineSkipBtn")) {
            co_await Press("TimelineSkipBtn");
            co_await Wait(1.5f);
            continue;
        }
        co_await Tidy(true);
        if (const char* skip = shownConversationSkip()) {
            co_await Press(skip);
            co_await Wait(0.5f);
            continue;
        }
        const int step = hintStep();
        if (step < 0) {
            if (PrefKeys::tutorialDone()) co_return;
            co_await Wait(0.5f);
            continue;
        }
        repeats = step == lastStep ? repeats + 1 : 0;
        if (step != lastStep) Log::info("autoplay", "tutorial step " + std::to_string(step));
        lastStep = step;
        if (repeats > 20) {
            Log::warning("autoplay", "stuck at tutorial step " + std::to_string(step));
            co_return;
        }
        const std::string& s = hints_[size_t(step)];
        auto has = [&](const char* w) { return s.find(w) != std::string::npos; };
        const bool storeStep = has("FURNITURE") || has("CARDS") || has("Close the store");
        if (shown("Store_Panel") && !storeStep && shown("StoreCloseBtn")) {
            co_await Press("StoreCloseBtn");  // opened before its step: back to the hint
            co_await Wait(0.5f);
        } else if (shown("TutorialOkBtn")) {
            co_await Press("TutorialOkBtn");
        } else if (has("ustomer")) {
            co_await Serve(12);
        } else if (has("look around")) {
            co_await DragLookPad();
        } else if (has("open a pack")) {
            co_await OpenPack(1);
        } else if (has("computer")) {
            co_await UseObject("Computer", 1.2f);
        } else if ((has("FURNITURE") || has("CARDS")) && !shown("Store_Panel")) {
            co_await ReopenStore();
        } else if (has("FURNITURE")) {
            co_await Press("FurnitureTabBtn");
            co_await Press(StoreBuilder::RowButtonName(typeName(ProductType::FURNITURE_1), "Plus"));
            buyNow(ProductType::FURNITURE_1);
            co_await nextFrame();
        } else if (has("CARDS")) {
            co_await Press("CardsTabBtn");
            co_await Press(StoreBuilder::RowButtonName(typeName(ProductType::CARD_PACK_1), "Plus"));
            buyNow(ProductType::CARD_PACK_1);
            co_await nextFrame();
        } else if (has("Close the store")) {
            co_await Press("StoreCloseBtn");
            co_await Wait(1.0f);
        } else if (has("box") && has("rack")) {
            watchDeliveries();
            int id = -1;
            for (ItemInBox* b : engine().findObjectsOfType<ItemInBox>())
                if (b->Remaining() > 0) id = b->ID;
            if (id < 0) {
                co_await Wait(1.0f);
                continue;
            }
            co_await StockFromBox(id);
        } else if (has("price tag")) {
            for (Rack* r : racks())
                if (r->isItemAssigned) {
                    co_await WalkTo(rackStand(*r), 0.3f);
                    co_await SetPrice(r);
                    break;
                }
        } else if (has("price") || has("door") || has("sign")) {
            if (shown("PriceSetPanel")) {
                co_await Press("PriceMarketBtn");
                co_await Press("PriceOkBtn");
            }
            co_await OpenShop();
        } else if (customerAtCounter()) {
            co_await Serve(4);
        } else {
            co_await Wait(0.5f);
        }
        co_await Wait(0.2f);
    }
}

// The skip button of a story conversation on screen, if one is.
const char* Autoplayer::shownConversationSkip() const {
    for (const char* skip : {"ShopDialoguePanelSkipBtn", "DialoguePanelSkipBtn"})
        if (shown(skip)) return skip;
    return nullptr;
}

// Puts away whatever panel was left open and answers the game's questions (rate us: later): those
// a player opens off the route (the controls, the settings, the pause panel, the books and the
// album, the ads test, a warning, the shop-name sign) always; during the tutorial the store and the price panel
// are its own steps, so they stay.
Routine Autoplayer::Tidy(bool inTutorial) {
    // Topmost first: the controls panel covers the settings, which cover the pause panel.
    const std::pair<const char*, const char*> offRoute[] = {
        {"ControlsCloseBtn", "ControlsCloseBtn"},
        {"SettingsCloseBtn", "SettingsCloseBtn"},
        {"ResumeBtn", "ResumeBtn"},
        {"LedgerCloseBtn", "LedgerCloseBtn"},
        {"AlbumCloseBtn", "AlbumCloseBtn"},
        {"AddIdsCloseBtn", "AddIdsCloseBtn"},
        {"AdsTestCloseBtn", "AdsTestCloseBtn"},
        {"SpecialCardWarningPanel", "SpecialCardWarningCloseBtn"},
        {"ColorAndNamePanel", "ShopNameBackBtn"},
        {"CashWarningPanel", "CashWarningCloseBtn"},
        {"TimerPrompt", "TimerPromptOkBtn"},
        {"PopupBtn_1", "PopupBtn_1"},  // "Later", else "OK"
        {"PopupBtn_0", "PopupBtn_0"}};
    const std::pair<const char*, const char*> shopPanels[] = {{"Store_Panel", "StoreCloseBtn"},
                                                              {"PriceSetPanel", "PriceOkBtn"},
                                                              {"SpecialCardShop", "SpecialCardCloseBtn"},
                                                              {"CancelCardBtn", "CancelCardBtn"}};
    std::vector<std::pair<const char*, const char*>> panels(std::begin(offRoute), std::end(offRoute));
    if (!inTutorial) panels.insert(panels.end(), std::begin(shopPanels), std::end(shopPanels));
    for (auto [panel, close] : panels)
        if (shown(panel)) {
            Log::info("autoplay", std::string("closing ") + panel + " left open");
            co_await Press(close);
            co_await Wait(0.3f);
        }
    // A round cut short at the till leaves the counter's close view holding the camera: nothing
    // else can be aimed at until it is left (serving opens it again).
    if (inCounterView()) {
        Log::info("autoplay", "leaving the counter view left open");
        co_await Press("PCFocusCloseBtn");
        co_await Wait(0.8f);
    }
    if (inTutorial) co_return;
    if (const char* skip = shownConversationSkip()) co_await Press(skip);
    // A pack still in hand, or its opening left half way, is opened to the end.
    if (shown("OpenCardBtn") || shown("CardOpenCanvas")) {
        Log::info("autoplay", "finishing a pack left in hand");
        co_await OpenHeldPack();
    }
}

// The store closed before the tutorial's purchases: the player, frozen by the close, still stands
// at the computer and taps it (walking up to it first when free to move).
Routine Autoplayer::ReopenStore() {
    GameObject* p = playerObject();
    const auto* fpc = p ? p->getComponent<FirstPersonController>() : nullptr;
    if (fpc && !fpc->isTweening) {
        co_await UseObject("Computer", 1.2f);
    } else if (GameObject* computer = engine().find("Computer")) {
        tapObject(engine(), *script_, *computer);
        co_await nextFrame();
    }
    co_await Wait(0.5f);
}

// One round of running the shop: the till first, then the shelves, then the store.
Routine Autoplayer::ShopRound() {
    watchDeliveries();
    co_await Tidy(false);
    if (customerAtCounter()) {
        co_await Serve(4);
        co_return;
    }
    if (carrying()) {
        co_await DropCarried();
        co_return;
    }
    // The door opens with the sign: a closed shop keeps the customers out and the player in, away
    // from the trash bin on the pavement.
    co_await OpenShop();
    // A box with items for a rack that takes them.
    for (ItemInBox* b : engine().findObjectsOfType<ItemInBox>()) {
        if (b->gameObject().isDestroyed()) continue;
        if (auto it = avoidBoxUntil_.find(b->ID);
            it != avoidBoxUntil_.end() && engine().time().time < it->second)
            continue;
        bool useful = b->Remaining() <= 0;
        for (Rack* r : racks()) useful = useful || takes(*r, b->productType);
        if (!useful) continue;
        if (b->Remaining() <= 0) {
            const int id = b->ID;
            co_await CarryBox(id);
            if (ok_) co_await ThrowCarriedBox();
            // A throw that missed (the bin knocked over or out of reach) is not tried again and
            // again while customers wait: the box is left alone for a while.
            for (ItemInBox* left : engine().findObjectsOfType<ItemInBox>())
                if (left->ID == id && !left->gameObject().isDestroyed())
                    avoidBoxUntil_[id] = engine().time().time + kBoxRetrySeconds;
            if (carrying()) co_await DropCarried();
        } else {
            co_await StockFromBox(b->ID);
        }
        co_return;
    }
    if (engine().findObjectsOfType<Garbage>().size() > 0) {
        co_await PickLitter();
        co_return;
    }
    // Stock before the racks run dry: order when what is on the racks and in boxes is under half
    // of what the racks hold, and no delivery is on its way.
    int onRacks = 0, room = 0, inBoxes = 0;
    for (Rack* r : racks())
        if (!r->OnCardTable()) {
            onRacks += int(r->Items().size());
            room += r->capacity;
        }
    for (ItemInBox* b : engine().findObjectsOfType<ItemInBox>()) inBoxes += std::max(0, b->Remaining());
    const GameData* d = LiveGame::Data();
    const double cash = d ? double(d->Cash) : 0;
    const bool delivering = onScreen("TimerPanel");
    if (!delivering && room > 0 && onRacks + inBoxes < room / 2 && engine().time().time - lastOrderAt_ > 20) {
        const ProductType t = kStockProducts[size_t(orderRound_++) % std::size(kStockProducts)];
        co_await Order(t, 1);
        co_return;
    }
    const double now = engine().time().time;
    if (!delivering && cash > 150 && now - lastFurnitureAt_ > 120) {
        co_await BuyFurniture();
        co_return;
    }
    // Packs opened now and then (and while the task asks for it) fill the collection...
    const bool packTask = task().find("packs") != std::string::npos;
    if (now - lastPackAt_ > (packTask ? 20 : 300)) {
        lastPackAt_ = now;
        co_await OpenPack();
        co_return;
    }
    // ...whose cards go onto the card tables, priced, for customers to buy.
    if (now - lastCardAt_ > 30) {
        co_await PlaceSpecialCard();
        co_return;
    }
    // Nothing to do: wait at the till for the next customer.
    co_await Serve(4);
    co_await Wait(0.5f);
}

// A round that has not come back for minutes is stuck in a wait the game never ends: start over.
bool Autoplayer::fullScreenAdShown() const {
    if (shown("AdView")) return true;
    for (const char* close : kAdCloseButtons)
        if (shown(close)) return true;
    return false;
}

// A full-screen ad covers the shop: a player stops what they are doing and touches nothing on it
// (a tap on the picture opens its store page), waits out its countdown, closes it with its button
// and carries on where they were (the shop stood still meanwhile).
void Autoplayer::waitOutAd() {
    if (!waitingOutAd_) {
        waitingOutAd_ = true;
        pauseRoutines(true);
    }
    for (const char* close : kAdCloseButtons)
        if (shown(close) && clickNow(close)) {
            ++stats.adsClosed;
            break;
        }
}

void Autoplayer::update() {
    if (fullScreenAdShown()) return waitOutAd();
    if (waitingOutAd_) {
        waitingOutAd_ = false;
        pauseRoutines(false);
    }
    if (engine().time().time - roundStartedAt_ < kStuckSeconds) return;
    Log::warning("autoplay", "no progress for " + std::to_string(int(kStuckSeconds)) + " s in " + phase +
                                 " (" + step_ + "); starting over");
    ++stats.restarts;
    stopAllRoutines();
    releaseInputs();
    script_->touchUp(glm::vec2(0), kLookFinger);
    roundStartedAt_ = engine().time().time;
    startRoutine(Run());
}

Routine Autoplayer::Run() {
    std::string lastPhase;
    for (;;) {
        roundStartedAt_ = engine().time().time;
        if (debug_ && phase != lastPhase) {
            Log::info("autoplay", "phase " + phase + " at " + std::to_string(int(engine().time().time)));
            lastPhase = phase;
        }
        const std::string scene = engine().activeSceneName();
        if (scene == kMainMenuSceneName) {
            co_await Menu();
        } else if (scene == kGameplaySceneName && GameManager::Instance()) {
            if (!ledgerStarted && LiveGame::Data()) {
                ledger.start = double(LiveGame::Data()->Cash);
                ledgerStarted = true;
                // Boxes already lying in the shop came with the save, not with a delivery.
                for (ItemInBox* b : engine().findObjectsOfType<ItemInBox>()) boxesSeen_.insert(b->ID);
            }
            if (!PrefKeys::tutorialDone() || shown("TimelineSkipBtn"))
                co_await Tutorial();
            else
                co_await ShopRound();
        } else {
            co_await Wait(0.25f);
        }
        co_await nextFrame();
    }
}

}  // namespace qm::autoplay
