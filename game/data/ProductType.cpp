/*
 * Maps a product number to its enumerator name through a table indexed by the enum value.
 */
#include "game/data/ProductType.h"

const char* productTypeName(ProductType t) {
    // Order must follow the enum values: entry 6 is "CARD_BOX_1". ItemLibrary matches these
    // spellings against the definitions file.
    static constexpr const char* kNames[kProductTypeCount] = {
        "FURNITURE_1", "TABLE_1",    "CARD_TABLE_1", "FURNITURE_4", "CARD_PACK_1", "CARD_PACK_2",
        "CARD_BOX_1",  "CARD_BOX_2", "CARD_PACK_3",  "CARD_PACK_4", "CARD_PACK_5", "CARD_PACK_6",
        "CARD_PACK_7", "CARD_BOX_3", "CARD_BOX_4",   "CARD_BOX_5",  "CARD_BOX_6",  "CARD_BOX_7",
        "Embermole",   "Aquafang",   "Terragrim",    "Aeropex",     "Petalwing",   "Skypaw",
        "Thunderhoof", "Emberwing",  "Frostbite",    "Hydroshell",
    };
    int i = static_cast<int>(t);
    return i >= 0 && i < kProductTypeCount ? kNames[i] : nullptr;
}
