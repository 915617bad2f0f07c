/*
 * Turns the JSON product definitions into ItemScriptable objects that the library owns, indexed by
 * ProductType for find and listed in file order for ofMainType. load reads the text and passes it
 * to parse, which returns either a complete library or nullptr with a message, never a partial
 * one. shared runs load once and keeps the result for the rest of the program.
 */
#include "game/data/ItemLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/ContentFolder.h"
#include "engine/json/JsonReader.h"

namespace {
using nlohmann::json;

// Exact, case-sensitive match against the enumerator names: "CARD_BOX_1" gives 6. out is left
// untouched when nothing matches.
bool productTypeFromName(const std::string& name, ProductType& out) {
    for (int i = 0; i < kProductTypeCount; ++i)
        if (name == productTypeName(static_cast<ProductType>(i))) {
            out = static_cast<ProductType>(i);
            return true;
        }
    return false;
}

// A number a definition needs, of a kind its field can hold (converting 1e300 to a float, or 3.5
// to an int, is undefined): the file is refused otherwise.
struct BadNumber {
    // Thrown by the two helpers below and caught in parse, which copies it into error.
    std::string message;
};
int wholeNumber(const json& e, const char* key) {
    if (std::optional<int> v = qm::JsonReader::integer(e.at(key))) return *v;
    throw BadNumber{std::string("\"") + key + "\" is not a whole number"};
}
float decimal(const json& e, const char* key) {
    if (std::optional<float> v = qm::JsonReader::number(e.at(key))) return *v;
    throw BadNumber{std::string("\"") + key + "\" is not a number within a float's range"};
}
}  // namespace

std::unique_ptr<ItemLibrary> ItemLibrary::parse(const std::string& text, std::string& error) {
    auto lib = std::make_unique<ItemLibrary>();
    try {
        json j = json::parse(text);
        const json& items = j.at("products");
        for (size_t i = 0; i < items.size(); ++i) {
            const json& e = items[i];
            std::string where = "products[" + std::to_string(i) + "]";
            auto item = std::make_unique<ItemScriptable>();
            std::string type = e.at("ProductType").get<std::string>();
            if (!productTypeFromName(type, item->ProductType)) {
                error = where + ": unknown ProductType \"" + type + "\"";
                return nullptr;
            }
            // Checked as an int before the cast, so no value outside the enumeration reaches
            // ofMainType's comparison.
            int main = wholeNumber(e, "productMainType");
            if (main < 0 || main > 2) {
                error = where + ": productMainType " + std::to_string(main) + " is not 0, 1 or 2";
                return nullptr;
            }
            item->productMainType = static_cast<ProductMainType>(main);
            item->itemName = e.at("itemName").get<std::string>();
            item->itemDescription = e.at("itemDescription").get<std::string>();
            item->cost = decimal(e, "cost");
            item->boxCost = decimal(e, "boxCost");
            item->marketPrice = decimal(e, "marketPrice");
            item->sp = e.at("sp").get<std::string>();
            item->storeLvl = wholeNumber(e, "storeLvl");
            // One slot per type, so a filled slot means the type appeared earlier in the file.
            // Types the file leaves out keep an empty slot and are not an error here; find returns
            // nullptr for them.
            auto& slot = lib->byType_[static_cast<size_t>(item->ProductType)];
            if (slot) {
                error = where + ": a second definition of " + type;
                return nullptr;
            }
            // The raw pointer has to be taken before the move, which leaves item null. The object
            // itself stays where it is, so the pointer in order_ remains valid as long as byType_
            // owns it.
            lib->order_.push_back(item.get());
            slot = std::move(item);
        }
    } catch (const json::exception& e) {
        error = e.what();
        return nullptr;
    } catch (const BadNumber& b) {
        error = b.message;
        return nullptr;
    }
    return lib;
}

std::unique_ptr<ItemLibrary> ItemLibrary::load(const std::string& path, std::string& error) {
    std::string text;
    if (!qm::readWholeFile(path, text, &error)) return nullptr;
    auto lib = parse(text, error);
    if (!lib) error = path + ": " + error;
    return lib;
}

ItemLibrary& ItemLibrary::shared() {
    // The initialiser runs on the first call only, so later edits to the file are not picked up.
    // The fallback keeps lib non-null, which the dereference below relies on.
    static std::unique_ptr<ItemLibrary> lib = [] {
        std::string error;
        auto l = load(qm::ContentFolder::file("data/Products.json"), error);
        if (!l) {
            qm::Log::error("data", "cannot load the product definitions: " + error);
            l = std::make_unique<ItemLibrary>();
        }
        return l;
    }();
    return *lib;
}

ItemScriptable* ItemLibrary::find(ProductType type) {
    // The range check matters because a type cast from a stored number may be outside the
    // enumeration: -1 or 28 gives nullptr instead of indexing past the array.
    int i = static_cast<int>(type);
    return i >= 0 && i < kProductTypeCount ? byType_[size_t(i)].get() : nullptr;
}

std::vector<ItemScriptable*> ItemLibrary::ofMainType(ProductMainType t) const {
    std::vector<ItemScriptable*> out;
    for (ItemScriptable* i : order_)
        if (i->productMainType == t) out.push_back(i);
    return out;
}
