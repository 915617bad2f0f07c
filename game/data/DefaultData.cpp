/*
 * Loads the default game from its JSON asset and holds it for the life of the program. load
 * reports failure through a null result and an error text; shared turns that into a log entry and
 * the built-in fallback, so its callers get a usable GameData either way.
 */
#include "game/data/DefaultData.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/ContentFolder.h"
#include "game/data/GameDataJson.h"

namespace {
// Only used when the content is broken: every list present, both catalogue groups in place.
GameData fallbackDefault() {
    GameData d;
    d.products_Data.emplace();
    // The order matters: a group's index in the list must equal its ProductMainType.
    for (auto [name, type] :
         {std::pair{"FURNITURE", ProductMainType::FURNITURE}, std::pair{"CARDS", ProductMainType::CARDS}}) {
        Products_Data group;
        group.name = name;
        group.productMainType = type;
        group.single_Product_Data.emplace();
        d.products_Data->push_back(std::move(group));
    }
    // shelf_Data is not set here because GameData already starts with an empty list.
    d.itemBoxMain.emplace();
    d.revealCardSave.emplace();
    d.specialCards.emplace();
    for (int t = static_cast<int>(ProductType::Embermole); t <= static_cast<int>(ProductType::Hydroshell);
         ++t)
        d.specialCards->push_back(static_cast<ProductType>(t));
    d.taskData.emplace();
    d.game_Progress = Game_Progress{0, 5, 1};
    d.shopName = "Quillmart";
    d.mouseValue = 2;
    return d;
}
}  // namespace

std::unique_ptr<DefaultData> DefaultData::load(const std::string& path, std::string& error) {
    std::string text;
    if (!qm::readWholeFile(path, text, &error)) return nullptr;
    GameData d;
    if (!GameDataJson::read(text, d, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return std::make_unique<DefaultData>(std::move(d));
}

const DefaultData& DefaultData::shared() {
    // The initialiser runs once, on the first call, so a failed load is not tried again and the
    // fallback stays until exit.
    static std::unique_ptr<DefaultData> asset = [] {
        std::string error;
        auto a = load(qm::ContentFolder::file("data/DefaultData.json"), error);
        if (!a) {
            qm::Log::error("data", "cannot load the default game data: " + error);
            a = std::make_unique<DefaultData>(fallbackDefault());
        }
        return a;
    }();
    return *asset;
}
