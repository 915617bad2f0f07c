#include "game/autoplay/ConsistencyChecker.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "game/customers/AI_Manager.h"
#include "game/data/GameData.h"
#include "game/gameplay/LiveGame.h"
#include "game/scenes/GameplayScene.h"
#include "game/stock/Item.h"
#include "game/stock/ItemInBox.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Rack.h"
#include "game/stock/Shelf_Main.h"

namespace qm::autoplay {
namespace {

std::string productName(ProductType t) {
    const char* n = productTypeName(t);
    return n ? n : "#" + std::to_string(int(t));
}
std::string rackName(const Rack& r) {
    const Shelf_Main* s = r.Shelf();
    return (s ? s->gameObject().name : std::string("?")) + "/" + r.gameObject().name;
}
int liveItems(const Rack& r) {
    int n = 0;
    for (Item* it : r.Items())
        if (!it->gameObject().isDestroyed()) ++n;
    return n;
}

}  // namespace

std::vector<std::string> ConsistencyChecker::check(Engine& engine,
                                                   const std::optional<CashLedger>& ledger) const {
    std::vector<std::string> out;
    if (engine.activeSceneName() != kGameplaySceneName) return out;
    const GameData* data = LiveGame::Data();
    if (!data) return {"the shop runs without a save"};
    for (auto part :
         {checkRacks(engine, *data), checkBoxes(engine, *data), checkQueue(engine), checkCollection(*data)})
        out.insert(out.end(), part.begin(), part.end());
    if (ledger)
        for (std::string& e : checkCash(*data, *ledger)) out.push_back(std::move(e));
    return out;
}

std::vector<std::string> ConsistencyChecker::checkRacks(Engine&, const GameData& data) {
    std::vector<std::string> out;
    ProductManager* pm = ProductManager::Instance();
    if (!pm) return out;
    GameData& d = const_cast<GameData&>(data);  // Record() looks up without changing anything
    std::set<int> liveShelves;
    for (const Ref<Shelf_Main>& ref : pm->shelf_Main) {
        const Shelf_Main* shelf = ref.get();
        if (!shelf) continue;
        liveShelves.insert(shelf->ID);
        for (const Ref<Rack>& rr : shelf->racks) {
            const Rack* rack = rr.get();
            if (!rack) continue;
            const int items = liveItems(*rack);
            const Racks_Data* rec = rack->Record(d);
            if (!rec) {
                if (items > 0)
                    out.push_back("rack " + rackName(*rack) + " holds " + std::to_string(items) +
                                  " items the save has no record of");
                continue;
            }
            if (rec->productQuantity != items)
                out.push_back("rack " + rackName(*rack) + " holds " + std::to_string(items) +
                              " items, the save says " + std::to_string(rec->productQuantity));
            if (items > 0) {
                for (Item* it : rack->Items())
                    if (it->item && it->item->ProductType != rec->productType) {
                        out.push_back("rack " + rackName(*rack) + " shows " +
                                      productName(it->item->ProductType) + ", the save says " +
                                      productName(rec->productType));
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

std::vector<std::string> ConsistencyChecker::checkBoxes(Engine& engine, const GameData& data) {
    std::vector<std::string> out;
    std::map<int, const ItemBoxMain*> saved;
    if (data.itemBoxMain)
        for (const ItemBoxMain& b : *data.itemBoxMain)
            if (!saved.emplace(b.box_ID, &b).second)
                out.push_back("the save lists box " + std::to_string(b.box_ID) + " twice");
    std::set<int> live;
    for (ItemInBox* box : engine.findObjectsOfType<ItemInBox>()) {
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
    for (const auto& [id, rec] : saved)
        if (!live.contains(id))
            out.push_back("the save has box " + std::to_string(id) + " that is not in the shop");
    return out;
}

std::vector<std::string> ConsistencyChecker::checkCash(const GameData& data, const CashLedger& ledger) {
    const double want = ledger.expected();
    if (std::abs(double(data.Cash) - want) < 0.005 + 1e-6 * std::abs(want)) return {};
    char buf[160];
    std::snprintf(buf, sizeof buf, "cash is %.2f, the start plus sales minus purchases is %.2f",
                  double(data.Cash), want);
    return {buf};
}

std::vector<std::string> ConsistencyChecker::checkQueue(Engine&) {
    std::vector<std::string> out;
    AI_Manager* m = AI_Manager::Instance();
    if (!m) return out;
    std::set<const GameObject*> seen;
    for (const Ref<GameObject>& r : m->current_Characters) {
        const GameObject* c = r.get();
        if (!c) {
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
    if (m->checkReceptionIndex < 0 || m->checkReceptionIndex > AI_Manager::kQueueSlots)
        out.push_back("the next queue place is " + std::to_string(m->checkReceptionIndex));
    return out;
}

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

}  // namespace qm::autoplay
