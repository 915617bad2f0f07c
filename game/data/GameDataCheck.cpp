#include "game/data/GameDataCheck.h"

#include <functional>

#include "game/data/GameData.h"

namespace {

const char* kGroupNames[] = {"FURNITURE", "CARDS", "DECORATION"};
constexpr int kMainTypeCount = 3;
constexpr int kIndexedGroups = 2;  // the game indexes FURNITURE and CARDS directly

class Checker {
public:
    Checker(GameData& d, const GameData& defaults) : d_(d), def_(defaults) {}

    GameDataCheck run() {
        groups();
        // Places are spelled out only for a refusal: a save runs this on every read-back.
        listOf(d_.itemBoxMain, "itemBoxMain",
               [&](const ItemBoxMain& b, const Place& at) { type(b.productType, at, ".productType"); });
        listOf(d_.shelf_Data, "shelf_Data", [&](Shelf_Data& s, const Place& at) {
            type(s.furnitureType, at, ".furnitureType");
            if (!s.racks) {
                s.racks.emplace();
                mended(at() + ".racks", "an empty list");
            }
            for (int r = 0; r < s.racks->size(); ++r)
                type((*s.racks)[r].productType, [&] { return at() + ".racks[" + std::to_string(r) + "]"; },
                     ".productType");
        });
        // The collection is the player's: a type this build has no card for (a newer build's, say)
        // is kept as it is, since the game only looks entries up by type; a count below 0 reads
        // as none.
        listOf(d_.revealCardSave, "revealCardSave", [&](RevealCardSave& c, const Place& at) {
            if (c.numberOfCards >= 0) return;
            result_.repairs.push_back(at() + ".numberOfCards was " + std::to_string(c.numberOfCards) +
                                      ": 0 put in its place");
            c.numberOfCards = 0;
        });
        if (!d_.specialCards) {
            d_.specialCards = def_.specialCards ? *def_.specialCards : List<ProductType>();
            mended("specialCards", "the default list");
        }
        for (int i = 0; i < d_.specialCards->size(); ++i)
            type((*d_.specialCards)[i], [&] { return "specialCards[" + std::to_string(i) + "]"; }, "");
        listOf(d_.taskData, "taskData", [](const TaskDataSave&, const Place&) {});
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
    void refuse(std::string why) {
        if (result_.refusal.empty()) result_.refusal = std::move(why);
    }
    // Where a value sits, e.g. "shelf_Data[3]", made only when it is needed.
    using Place = std::function<std::string()>;

    void type(ProductType t, const Place& at, const char* member) {
        auto v = static_cast<int32_t>(t);
        if (v >= 0 && v < kProductTypeCount) return;
        refuse(at() + member + " is " + std::to_string(v) + ", not a ProductType (0 to " +
               std::to_string(kProductTypeCount - 1) + ")");
    }

    // A null list becomes an empty one; then each element is checked.
    template <class T, class Each>
    void listOf(std::optional<List<T>>& list, const char* name, Each each) {
        if (!list) {
            list.emplace();
            mended(name, "an empty list");
        }
        for (int i = 0; i < list->size(); ++i)
            each((*list)[i], [&] { return std::string(name) + "[" + std::to_string(i) + "]"; });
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
                mended(at() + ".single_Prouct_Data", "the default products of the group");
            }
            for (int j = 0; j < g.single_Product_Data->size(); ++j)
                type((*g.single_Product_Data)[j].productType,
                     [&] { return at() + ".single_Prouct_Data[" + std::to_string(j) + "]"; }, ".productType");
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
