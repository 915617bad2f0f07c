#pragma once
// What a product is. Stored in the save as a 32-bit integer: the numbers, not the names, are the
// file format (packs and boxes are interleaved on purpose, CARD_BOX_1 = 6 sits between packs).
#include <cstdint>

enum class ProductType : int32_t {
    FURNITURE_1 = 0,
    TABLE_1 = 1,
    CARD_TABLE_1 = 2,  // the only furniture a special card can be placed on
    FURNITURE_4 = 3,
    CARD_PACK_1 = 4,
    CARD_PACK_2 = 5,
    CARD_BOX_1 = 6,
    CARD_BOX_2 = 7,
    CARD_PACK_3 = 8,
    CARD_PACK_4 = 9,
    CARD_PACK_5 = 10,
    CARD_PACK_6 = 11,
    CARD_PACK_7 = 12,
    CARD_BOX_3 = 13,
    CARD_BOX_4 = 14,
    CARD_BOX_5 = 15,
    CARD_BOX_6 = 16,
    CARD_BOX_7 = 17,
    Embermole = 18,  // 18..27: the creature cards that packs reveal
    Aquafang = 19,
    Terragrim = 20,
    Aeropex = 21,
    Petalwing = 22,
    Skypaw = 23,
    Thunderhoof = 24,
    Emberwing = 25,
    Frostbite = 26,
    Hydroshell = 27,
};

inline constexpr int kProductTypeCount = 28;

// The enumerator's name ("CARD_BOX_1"), or nullptr for a number outside 0..27 (a save may carry one).
const char* productTypeName(ProductType t);
