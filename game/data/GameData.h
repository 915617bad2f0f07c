#pragma once
// The whole persistent state of one shop: the root of the save file. Field order is the
// save-file order. Absent references (null in the file) are empty optionals.
//
// Reach the live instance through DataManager::Instance()->Data and save with SaveAndLoad();
// a save swaps in a fresh copy, so never keep a reference into it across a save.
#include <cstdint>
#include <optional>
#include <string>

#include "game/data/Game_Progress.h"
#include "game/data/ItemBoxMain.h"
#include "game/data/List.h"
#include "game/data/Products_Data.h"
#include "game/data/RevealCardSave.h"
#include "game/data/Shelf_Data.h"
#include "game/data/TaskDataSave.h"

struct GameData {
    float Cash = 0;                                    // dollars
    std::optional<List<Products_Data>> products_Data;  // index = ProductMainType (FURNITURE 0, CARDS 1)
    std::optional<List<ItemBoxMain>> itemBoxMain;
    std::optional<List<Shelf_Data>> shelf_Data = List<Shelf_Data>();  // the only list the constructor makes
    std::optional<List<RevealCardSave>> revealCardSave;
    std::optional<List<ProductType>> specialCards;  // membership test only
    std::optional<List<TaskDataSave>> taskData;
    std::optional<Game_Progress> game_Progress;
    bool shop_Status = false;  // the shop is open for customers
    int32_t counter = 0;       // next delivery-box ID
    bool isWallColorSet = false;
    std::optional<std::string> shopName;
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    int32_t a = 0;
    int32_t currentMainProductIndex = 0;
    int32_t selectedLanguageIndex = 0;
    int32_t taskCounter = 0;
    float mouseValue = 0;  // look sensitivity

    friend bool operator==(const GameData&, const GameData&) = default;
};
