#pragma once
// The set of product definitions, loaded from content/data/Products.json: one ItemScriptable
// per ProductType. Addresses are stable for the life of the library, so scene objects may keep
// pointers to the definitions.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/ItemScriptable.h"

class ItemLibrary {
public:
    // The library loaded from the content folder on first use (an empty library, with the error
    // logged, if the file is missing or wrong).
    static ItemLibrary& shared();
    // Parses a definitions file; nullptr and a message when it is not valid.
    static std::unique_ptr<ItemLibrary> load(const std::string& path, std::string& error);
    static std::unique_ptr<ItemLibrary> parse(const std::string& json, std::string& error);

    ItemScriptable* find(ProductType type);
    const std::vector<ItemScriptable*>& all() const { return order_; }  // in file order
    std::vector<ItemScriptable*> ofMainType(ProductMainType t) const;

private:
    std::array<std::unique_ptr<ItemScriptable>, kProductTypeCount> byType_{};
    std::vector<ItemScriptable*> order_;
};
