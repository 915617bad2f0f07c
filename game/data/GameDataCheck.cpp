#include "game/data/GameDataCheck.h"

#include "game/data/SaveSchema.h"

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "game/data/GameData.h"
#include "game/data/ItemLibrary.h"

namespace {

const char* kGroupNames[] = {"FURNITURE", "CARDS", "DECORATION"};
constexpr int kMainTypeCount = 3;
constexpr int kIndexedGroups = 2;  // the game indexes FURNITURE and CARDS directly
// Dollars: far above any price the price panel sets (1.65 × the cost), and low enough that a
// sale of a rack's worth still totals in whole cents in a float.
constexpr float kMaxPrice = 10000.0f;

class Checker {
public:
    Checker(GameData& d, const GameData& defaults) : d_(d), def_(defaults) {}

    GameDataCheck run() {
        groups();
        if (!std::isfinite(d_.Cash)) {
            repaired("Cash", "was " + number(d_.Cash), "0");
            d_.Cash = 0;
        }
        // Places are spelled out only when something is wrong: a save runs this on every read-back.
        // An entry of a product type the game does not know is dropped on its own, as the shop's
        // start drops the ones it cannot show: one bad value does not cost the player the shop.
        listOf(d_.itemBoxMain, "itemBoxMain",
               [&](ItemBoxMain& b, const Place& at) { return type(b.productType, at, ".productType"); });
        boxCounter();
        listOf(d_.shelf_Data, "shelf_Data", [&](Shelf_Data& s, const Place& at) {
            if (!type(s.furnitureType, at, ".furnitureType")) return false;
            if (!s.racks) {
                s.racks.emplace();
                mended(at() + ".racks", "an empty list");
            }
            for (int r = 0; r < s.racks->size();) {
                Racks_Data& rack = (*s.racks)[r];
                Place rackAt = [&] { return at() + ".racks[" + std::to_string(r) + "]"; };
                if (!type(rack.productType, rackAt, ".productType")) {
                    s.racks->removeAt(r);
                    continue;
                }
                price(rack, rackAt);
                ++r;
            }
            return true;
        });
        // The collection is the player's: a type this build has no card for (a newer build's, say)
        // is kept as it is, since the game only looks entries up by type; a count below 0 reads
        // as none.
        listOf(d_.revealCardSave, "revealCardSave", [&](RevealCardSave& c, const Place& at) {
            if (c.numberOfCards >= 0) return true;
            repaired(at() + ".numberOfCards", "was " + std::to_string(c.numberOfCards), "0");
            c.numberOfCards = 0;
            return true;
        });
        if (!d_.specialCards) {
            d_.specialCards = def_.specialCards ? *def_.specialCards : List<ProductType>();
            mended("specialCards", "the default list");
        }
        for (int i = 0; i < d_.specialCards->size();) {
            if (type((*d_.specialCards)[i], [&] { return "specialCards[" + std::to_string(i) + "]"; }, "")) {
                ++i;
                continue;
            }
            d_.specialCards->removeAt(i);
        }
        listOf(d_.taskData, "taskData", [](const TaskDataSave&, const Place&) { return true; });
        if (!d_.game_Progress) {
            d_.game_Progress = def_.game_Progress.value_or(Game_Progress{});
            mended("game_Progress", "the default progress");
        }
        return std::move(result_);
    }

private:
    void mended(const std::string& at, const std::string& with) {
        result_.repairs.push_back(at + " was missing: " + with + " put in its place");
    }
    void repaired(const std::string& at, const std::string& was, const std::string& with) {
        result_.repairs.push_back(at + " " + was + ": " + with + " put in its place");
    }
    void refuse(std::string why) {
        if (result_.refusal.empty()) result_.refusal = std::move(why);
    }
    static std::string number(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    // Where a value sits, e.g. "shelf_Data[3]", made only when it is needed.
    using Place = std::function<std::string()>;

    // Whether t is a ProductType; when not, says so for an entry that is then dropped.
    bool type(ProductType t, const Place& at, const char* member) {
        auto v = static_cast<int32_t>(t);
        if (v >= 0 && v < kProductTypeCount) return true;
        result_.repairs.push_back(at() + member + " is " + std::to_string(v) + ", not a ProductType (0 to " +
                                  std::to_string(kProductTypeCount - 1) + "): dropped");
        return false;
    }

    // A rack's price is a number of dollars, or none (0: the rack takes its product's price when
    // restored). NaN or infinity showed "$nan" and stopped every sale, a negative one sold at a
    // loss, a huge one summed to infinite cash: each reads as the product's cost.
    void price(Racks_Data& rack, const Place& at) {
        const float p = rack.rackPriceTag;
        if (p >= 0 && p <= kMaxPrice) return;  // false for NaN
        const ItemScriptable* product = ItemLibrary::shared().find(rack.productType);
        const float cost = product ? product->cost : 0.0f;
        repaired(at() + ".rackPriceTag", "was " + number(p), "the cost " + number(cost));
        rack.rackPriceTag = cost;
    }

    // New boxes take their IDs from the counter: below an ID in use, a new box would share it.
    void boxCounter() {
        int32_t next = d_.counter;
        for (const ItemBoxMain& b : *d_.itemBoxMain)
            if (b.box_ID >= next && b.box_ID < std::numeric_limits<int32_t>::max()) next = b.box_ID + 1;
        if (next == d_.counter) return;
        repaired("counter", "was " + std::to_string(d_.counter) + ", not above the boxes' IDs",
                 std::to_string(next));
        d_.counter = next;
    }

    // A null list becomes an empty one; then each element is checked, and dropped when `each`
    // says it cannot be kept.
    template <class T, class Each>
    void listOf(std::optional<List<T>>& list, const char* name, Each each) {
        if (!list) {
            list.emplace();
            mended(name, "an empty list");
        }
        for (int i = 0; i < list->size();) {
            if (each((*list)[i], [&] { return std::string(name) + "[" + std::to_string(i) + "]"; })) {
                ++i;
                continue;
            }
            list->removeAt(i);
        }
    }

    // The default group of a main type: from the defaults when they hold it at its index.
    Products_Data defaultGroup(int index) const {
        if (def_.products_Data && index < def_.products_Data->size() &&
            static_cast<int>((*def_.products_Data)[index].productMainType) == index)
            return (*def_.products_Data)[index];
        Products_Data g;
        g.name = kGroupNames[index];
        g.productMainType = static_cast<ProductMainType>(index);
        g.single_Product_Data.emplace();
        return g;
    }

    void groups() {
        if (!d_.products_Data) {
            d_.products_Data.emplace();
            for (int i = 0; i < kIndexedGroups; ++i) d_.products_Data->push_back(defaultGroup(i));
            return mended("products_Data", "the default catalogue groups");
        }
        List<Products_Data>& list = *d_.products_Data;
        for (int i = list.size(); i < kIndexedGroups; ++i) {
            list.push_back(defaultGroup(i));
            mended("products_Data[" + std::to_string(i) + "] (the " + kGroupNames[i] + " group)",
                   "the default group");
        }
        for (int i = 0; i < list.size(); ++i) {
            Products_Data& g = list[i];
            auto at = [&] { return "products_Data[" + std::to_string(i) + "]"; };
            auto main = static_cast<int32_t>(g.productMainType);
            if (main < 0 || main >= kMainTypeCount) {
                refuse(at() + ".productMainType is " + std::to_string(main) +
                       ", not a ProductMainType (0 to " + std::to_string(kMainTypeCount - 1) + ")");
                continue;
            }
            if (main != i) {
                refuse(at() + " is the " + kGroupNames[main] + " group, where the game looks for the " +
                       (i < kMainTypeCount ? kGroupNames[i] : "no") + " group");
                continue;
            }
            if (!g.single_Product_Data) {
                // The catalogue of the group, so the order screen still offers its products.
                g.single_Product_Data =
                    defaultGroup(i).single_Product_Data.value_or(List<Single_Product_Data>());
                mended(at() + "." + kSingleProductDataListName, "the default products of the group");
            }
            for (int j = 0; j < g.single_Product_Data->size();) {
                if (type((*g.single_Product_Data)[j].productType,
                         [&] { return at() + "." + kSingleProductDataListName + "[" + std::to_string(j) + "]"; },
                         ".productType")) {
                    ++j;
                    continue;
                }
                g.single_Product_Data->removeAt(j);
            }
        }
    }

    GameData& d_;
    const GameData& def_;
    GameDataCheck result_;
};

}  // namespace

GameDataCheck GameDataCheck::makePlayable(GameData& data, const GameData& defaults) {
    return Checker(data, defaults).run();
}
