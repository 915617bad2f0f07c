/*
 * Compares the live shop objects with the save and turns each disagreement into a sentence. check
 * gathers the part checks into one list and adds cash only when it is given a ledger; checkHud is
 * not among them and has to be called on its own. The parts keep no state between calls and do not
 * depend on each other. A part also returns an empty list when the manager or saved list it needs
 * is absent, so an empty result can mean that there was nothing to compare.
 */
#include "game/autoplay/ConsistencyChecker.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/customers/AI_Manager.h"
#include "game/data/GameData.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/gameplay/Texts.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Solid.h"
#include "game/stock/Item.h"
#include "game/stock/ItemInBox.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Rack.h"
#include "game/stock/Shelf_Main.h"
#include "game/story/TaskManager.h"

namespace qm::autoplay {
namespace {

// A type without a name shows as its number, such as "#37".
std::string productName(ProductType t) {
    const char* n = productTypeName(t);
    return n ? n : "#" + std::to_string(int(t));
}
std::string rackName(const Rack& r) {
    const Shelf_Main* s = r.Shelf();
    return (s ? s->gameObject().name : std::string("?")) + "/" + r.gameObject().name;
}
// An item marked destroyed can still be in the rack's list; counting it would report a difference
// that is not there.
int liveItems(const Rack& r) {
    int n = 0;
    for (Item* it : r.Items())
        if (!it->gameObject().isDestroyed()) ++n;
    return n;
}

std::string where(glm::vec3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return buf;
}
// A missing label reads as empty text, so checkHud reports it like a wrong one unless the expected
// text is empty too.
std::string textOf(const Ref<ui::Text>& t) {
    return t ? t->text : std::string();
}

}  // namespace

std::vector<std::string> ConsistencyChecker::check(Engine& engine,
                                                   const std::optional<CashLedger>& ledger) const {
    std::vector<std::string> out;
    if (engine.activeSceneName() != kGameplaySceneName) return out;
    const GameData* data = LiveGame::Data();
    // A missing save is a fault in itself and ends the check, since the other parts read from it.
    if (!data) return {"the shop runs without a save"};
    // The parts run in the order written, so rack faults come first and cash faults last.
    for (auto part : {checkRacks(engine, *data), checkBoxes(engine, *data), checkQueue(engine),
                      checkCollection(*data), checkWorld(engine)})
        out.insert(out.end(), part.begin(), part.end());
    if (ledger)
        for (std::string& e : checkCash(*data, *ledger)) out.push_back(std::move(e));
    return out;
}

// Works in both directions: each live rack against its record, then each saved piece of furniture
// against the live shelves.
std::vector<std::string> ConsistencyChecker::checkRacks(Engine&, const GameData& data) {
    std::vector<std::string> out;
    ProductManager* pm = ProductManager::Instance();
    if (!pm) return out;
    GameData& d = const_cast<GameData&>(data);  // Record() looks up without changing anything
    std::set<int> liveShelves;
    for (const Ref<Shelf_Main>& ref : pm->shelf_Main) {
        const Shelf_Main* shelf = ref.get();
        if (!shelf) continue;
        // Noted before the racks are looked at, so a shelf with no racks still counts as present
        // in the second pass.
        liveShelves.insert(shelf->ID);
        for (const Ref<Rack>& rr : shelf->racks) {
            const Rack* rack = rr.get();
            if (!rack) continue;
            const int items = liveItems(*rack);
            const Racks_Data* rec = rack->Record(d);
            // An empty rack without a record is in order; only items that the save knows nothing
            // about are a fault.
            if (!rec) {
                if (items > 0)
                    out.push_back("rack " + rackName(*rack) + " holds " + std::to_string(items) +
                                  " items the save has no record of");
                continue;
            }
            if (rec->productQuantity != items)
                out.push_back("rack " + rackName(*rack) + " holds " + std::to_string(items) +
                              " items, the save says " + std::to_string(rec->productQuantity));
            // The product is compared only while items stand on the rack, so the type left in an
            // empty rack's record does not matter.
            if (items > 0) {
                for (Item* it : rack->Items())
                    if (it->item && it->item->ProductType != rec->productType) {
                        out.push_back("rack " + rackName(*rack) + " shows " +
                                      productName(it->item->ProductType) + ", the save says " +
                                      productName(rec->productType));
                        // One wrong item is enough; a rack full of the wrong product gives one
                        // sentence, not one per item.
                        break;
                    }
            }
        }
    }
    if (data.shelf_Data)
        for (const Shelf_Data& s : *data.shelf_Data)
            if (!liveShelves.contains(s.ID))
                out.push_back("the save has furniture " + std::to_string(s.ID) + " that is not in the shop");
    return out;
}

// Indexes the saved boxes by ID, ticks off the live ones against that index, then reports the
// saved boxes that nobody ticked off.
std::vector<std::string> ConsistencyChecker::checkBoxes(Engine& engine, const GameData& data) {
    std::vector<std::string> out;
    // The pointers lead into the save's own list, so that list must not change while this runs.
    std::map<int, const ItemBoxMain*> saved;
    // emplace keeps the first record of an ID, so a repeated one is reported and the comparisons
    // below use the first.
    if (data.itemBoxMain)
        for (const ItemBoxMain& b : *data.itemBoxMain)
            if (!saved.emplace(b.box_ID, &b).second)
                out.push_back("the save lists box " + std::to_string(b.box_ID) + " twice");
    std::set<int> live;
    for (ItemInBox* box : engine.findObjectsOfType<ItemInBox>()) {
        // A destroyed box is not entered as live, so if the save still lists it, the last loop
        // reports it.
        if (box->gameObject().isDestroyed()) continue;
        live.insert(box->ID);
        auto it = saved.find(box->ID);
        if (it == saved.end()) {
            out.push_back("box " + std::to_string(box->ID) + " lies in the shop but not in the save");
            continue;
        }
        const ItemBoxMain& rec = *it->second;
        if (rec.productType != box->productType)
            out.push_back("box " + std::to_string(box->ID) + " holds " + productName(box->productType) +
                          ", the save says " + productName(rec.productType));
        if (rec.products_In_Box_Quantity != box->Remaining())
            out.push_back("box " + std::to_string(box->ID) + " holds " + std::to_string(box->Remaining()) +
                          " items, the save says " + std::to_string(rec.products_In_Box_Quantity));
    }
    // With boxes 1, 2 and 3 saved and only 1 and 3 live, this reports box 2.
    for (const auto& [id, rec] : saved)
        if (!live.contains(id))
            out.push_back("the save has box " + std::to_string(id) + " that is not in the shop");
    return out;
}

// Amounts match within half a cent plus a millionth of the expected cash, so the allowance grows
// with the sum: 0.0051 at 100, but 1.005 at 1,000,000.
std::vector<std::string> ConsistencyChecker::checkCash(const GameData& data, const CashLedger& ledger) {
    const double want = ledger.expected();
    if (std::abs(double(data.Cash) - want) < 0.005 + 1e-6 * std::abs(want)) return {};
    char buf[160];
    std::snprintf(buf, sizeof buf, "cash is %.2f, the start plus sales minus purchases is %.2f",
                  double(data.Cash), want);
    return {buf};
}

// Checks each entry of the queue, then its length and the index of the next place.
std::vector<std::string> ConsistencyChecker::checkQueue(Engine&) {
    std::vector<std::string> out;
    AI_Manager* m = AI_Manager::Instance();
    if (!m) return out;
    std::set<const GameObject*> seen;
    for (const Ref<GameObject>& r : m->current_Characters) {
        const GameObject* c = r.get();
        if (!c) {
            // An empty reference has no name or state to examine, so the loop moves on, though it
            // still counts towards the length below.
            out.push_back("the queue holds a customer that no longer exists");
            continue;
        }
        if (!seen.insert(c).second) out.push_back("customer " + c->name + " is in the queue twice");
        if (!c->activeInHierarchy())
            out.push_back("customer " + c->name + " is in the queue but not in the shop");
    }
    if (m->current_Characters.size() > size_t(AI_Manager::kQueueSlots))
        out.push_back(std::to_string(m->current_Characters.size()) + " customers inside, the queue has " +
                      std::to_string(AI_Manager::kQueueSlots) + " places");
    // An index equal to the number of places is allowed: it is the value just past the last place.
    if (m->checkReceptionIndex < 0 || m->checkReceptionIndex > AI_Manager::kQueueSlots)
        out.push_back("the next queue place is " + std::to_string(m->checkReceptionIndex));
    return out;
}

// A count of zero is accepted. Each repeat of a type gives its own sentence, so three entries of
// one type give two.
std::vector<std::string> ConsistencyChecker::checkCollection(const GameData& data) {
    std::vector<std::string> out;
    if (!data.revealCardSave) return out;
    std::set<int> types;
    for (const RevealCardSave& c : *data.revealCardSave) {
        if (!types.insert(int(c.productType)).second)
            out.push_back("the collection lists " + productName(c.productType) + " twice");
        if (c.numberOfCards < 0)
            out.push_back("the collection holds " + std::to_string(c.numberOfCards) + " of " +
                          productName(c.productType));
    }
    return out;
}

std::vector<std::string> ConsistencyChecker::checkWorld(Engine& engine) {
    // The world is what the environment's solids span (the shop, the pavement, the road): across
    // them, above their lowest face and below a few metres over their highest.
    Bounds world{glm::vec3(1e9f), glm::vec3(-1e9f)};
    std::vector<Rigidbody*> bodies;
    // The box starts inside out, so the first solid merged in sets its real limits. Triggers and
    // other layers are left out because they would stretch it beyond the ground.
    for (Collider* c : engine.findObjectsOfType<Collider>())
        if (c->gameObject().layer == kEnvironmentLayer && !c->isTrigger())
            world = world.merged(c->worldBounds());
    // Without any environment solid there are no limits to judge a position by.
    if (!world.valid()) return {};
    // Solids spanning heights 0 to 4 allow positions from -0.5 to 7, which leaves room for things
    // sunk slightly into the floor or thrown above the top.
    world.min.y -= 0.5f;
    world.max.y += 3.0f;
    // The limits themselves count as inside. A NaN coordinate fails every comparison and is
    // therefore reported as outside.
    auto inside = [&](glm::vec3 p) {
        return p.x >= world.min.x && p.x <= world.max.x && p.z >= world.min.z && p.z <= world.max.z &&
               p.y >= world.min.y && p.y <= world.max.y;
    };
    std::vector<std::string> out;
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->player.get() : nullptr;
    if (player && !inside(player->transform().position()))
        out.push_back("the player is out of the world at " + where(player->transform().position()));
    PhysicsPickup* hands = player ? player->getComponent<PhysicsPickup>() : nullptr;
    // Checked on its own because the loop below passes over kinematic bodies.
    if (GameObject* held = hands ? hands->curObject.get() : nullptr;
        held && !inside(held->transform().position()))
        out.push_back("the carried " + held->name + " is out of the world at " +
                      where(held->transform().position()));
    for (Rigidbody* b : engine.findObjectsOfType<Rigidbody>()) {
        if (b->isKinematic()) continue;  // people and carried things go where they are moved
        const glm::vec3 p = b->transform().position();
        if (!inside(p)) out.push_back(b->gameObject().name + " is out of the world at " + where(p));
    }
    return out;
}

// Compares finished strings, so the expected side is built with the same formatting and
// translation calls a label would need; a difference in format alone is a fault too.
std::vector<std::string> ConsistencyChecker::checkHud(Engine&, const GameData& data) {
    std::vector<std::string> out;
    auto differs = [&](const std::string& what, const std::string& shown, const std::string& saved) {
        if (shown != saved)
            out.push_back("the HUD shows " + what + " \"" + shown + "\", the save says \"" + saved + "\"");
    };
    // A manager that is missing or inactive is skipped, as its labels need not be up to date.
    if (Progress_Manager* pm = Progress_Manager::Instance(); pm && pm->isActiveAndEnabled()) {
        differs("cash", textOf(pm->coinsText), Texts::Money(data.Cash));
        if (data.game_Progress) {
            differs("the store level", textOf(pm->storeLevelText),
                    Texts::Translate("STORE LEVEL") + std::to_string(data.game_Progress->storeLevel));
            // Once the served count is past customerEnd, the label is no longer compared.
            if (data.game_Progress->customerStart <= data.game_Progress->customerEnd)
                differs("the served count", textOf(pm->customerStartText),
                        std::to_string(data.game_Progress->customerStart));
        }
    }
    if (TaskManager* tm = TaskManager::Instance(); tm && tm->isActiveAndEnabled()) {
        if (tm->taskMainCounter != data.taskCounter)
            out.push_back("the task list counts " + std::to_string(tm->taskMainCounter) +
                          " tasks done, the save says " + std::to_string(data.taskCounter));
        // A saved ID is used as an index into the task list, so its range is tested first; an ID
        // outside it counts as not done. Only tasks the save has done are looked at, not the
        // reverse.
        if (data.taskData)
            for (const TaskDataSave& t : *data.taskData)
                if (t.isCompleted &&
                    (t.ID < 0 || t.ID >= int(tm->taskData.size()) || !tm->taskData[size_t(t.ID)].isCompleted))
                    out.push_back("the save has task " + std::to_string(t.ID) +
                                  " done, the task list has it open");
        const int current = tm->CurrentTaskIndex();
        GameObject* panel = tm->taskPanel.get();
        // The test for a negative index has to come before the cast below, where -1 would become a
        // huge position.
        if (panel && panel->activeInHierarchy() && current >= 0)
            differs("the task", textOf(tm->taskText),
                    Texts::Translate(tm->taskData[size_t(current)].taskDescription));
    }
    return out;
}

}  // namespace qm::autoplay
