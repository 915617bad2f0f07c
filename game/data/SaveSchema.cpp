/*
 * A single table describes the classes a save consists of: their members in order, with types, and
 * the matching NRBF bytes prepared in advance. It is built on first use and constant afterwards,
 * so lookups return references that stay valid while the program runs. Plain classes are entered
 * first, then the lists, which take their element names from entries already present. SaveReader
 * matches file classes against these entries and addresses members by their position, so the order
 * of each member list is part of the contract.
 */
#include "game/data/SaveSchema.h"

#include <cstring>

namespace {
using nrbf::BinaryType;
using nrbf::PrimitiveType;

// Of the four member helpers, this one alone sets a primitive type. The type name stays empty here
// and in str(), since buildMetadata() writes one only for classes and lists.
SaveMember prim(std::string name, PrimitiveType t) {
    return {std::move(name), BinaryType::Primitive, t, {}};
}
SaveMember str(std::string name) {
    return {std::move(name), BinaryType::String, PrimitiveType::None, {}};
}
SaveMember cls(std::string name, std::string type) {
    return {std::move(name), BinaryType::Class, PrimitiveType::None, std::move(type)};
}

// Gives the full .NET name of the closed generic type, including the element's library. The reader
// compares it as a whole, so spacing and brackets must match exactly.
std::string listName(std::string_view element) {
    return "System.Collections.Generic.List`1[[" + std::string(element) + ", " +
           std::string(SaveSchema::kLibraryName) + "]]";
}
SaveMember list(std::string name, std::string_view element) {
    return {std::move(name), BinaryType::SystemClass, PrimitiveType::None, listName(element)};
}

// Copies the host's byte order, which is the little-endian order NRBF requires only on a
// little-endian machine. There 20 becomes 14 00 00 00.
void appendI32(std::string& out, int32_t v) {
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}

// The layout is fixed by NRBF: class name, member count, all names, all type bytes, then extra
// type details for just those members that need them. For Game_Progress that is 0D and the 13
// letters, 03 00 00 00, three names, three type bytes, three primitive codes and the library id.
void buildMetadata(SaveClassInfo& c) {
    std::string& m = c.metadata;
    appendLengthPrefixed(m, c.name);
    appendI32(m, static_cast<int32_t>(c.members.size()));
    for (auto& mem : c.members) appendLengthPrefixed(m, mem.name);
    for (auto& mem : c.members) m.push_back(static_cast<char>(mem.type));
    for (auto& mem : c.members) {
        if (mem.type == BinaryType::Primitive) m.push_back(static_cast<char>(mem.primitive));
        if (mem.type == BinaryType::SystemClass) appendLengthPrefixed(m, mem.typeName);
        if (mem.type == BinaryType::Class) {
            appendLengthPrefixed(m, mem.typeName);
            appendI32(m, SaveSchema::kLibraryId);
        }
    }
    // Framework classes carry no library id, so c.system must be set before this function runs, as
    // addList() does.
    if (!c.system) appendI32(m, SaveSchema::kLibraryId);
}

struct Table {
    std::array<SaveClassInfo, kSaveClassCount> classes;

    void add(SaveClass id, std::string name, std::vector<SaveMember> members) {
        SaveClassInfo& c = classes[static_cast<size_t>(id)];
        c.id = id;
        c.name = std::move(name);
        c.members = std::move(members);
        buildMetadata(c);
    }
    // The element class must already be in the table, because its name goes into the list's name,
    // the array type and both byte blocks.
    void addList(SaveClass id, SaveClass element) {
        SaveClassInfo& c = classes[static_cast<size_t>(id)];
        const std::string& el = classes[static_cast<size_t>(element)].name;
        c.id = id;
        c.name = listName(el);
        c.system = true;
        c.element = element;
        c.arrayElementName = el;
        // SaveReader's list() reads these as members 0, 1 and 2.
        c.members = {cls("_items", el + "[]"), prim("_size", PrimitiveType::Int32),
                     prim("_version", PrimitiveType::Int32)};
        buildMetadata(c);
        // The element description of the `_items` array, in NRBF order: type byte, class name,
        // library id.
        c.arrayTypeInfo.push_back(static_cast<char>(BinaryType::Class));
        appendLengthPrefixed(c.arrayTypeInfo, el);
        appendI32(c.arrayTypeInfo, SaveSchema::kLibraryId);
    }

    Table() {
        const auto I = PrimitiveType::Int32, F = PrimitiveType::Single, B = PrimitiveType::Boolean;
        add(SaveClass::GameData, "GameData",
            {prim("Cash", F),
             list("products_Data", "Products_Data"),
             list("itemBoxMain", "ItemBoxMain"),
             list("shelf_Data", "Shelf_Data"),
             list("revealCardSave", "RevealCardSave"),
             list("specialCards", "ProductType"),
             list("taskData", "TaskDataSave"),
             cls("game_Progress", "Game_Progress"),
             prim("shop_Status", B),
             prim("counter", I),
             prim("isWallColorSet", B),
             str("shopName"),
             prim("r", I),
             prim("g", I),
             prim("b", I),
             prim("a", I),
             prim("currentMainProductIndex", I),
             prim("selectedLanguageIndex", I),
             prim("taskCounter", I),
             prim("mouseValue", F)});
        add(SaveClass::Products_Data, "Products_Data",
            {str("name"), cls("productMainType", "ProductMainType"),
             list(kSingleProductDataListName, kSingleProductDataClassName)});
        add(SaveClass::Single_Product_Data, kSingleProductDataClassName,
            {str("productName"), cls("productType", "ProductType"), prim("unitPrice", F),
             prim("max_Product_Buy", I), prim("numberOfProducts_Bought", I), prim("placed_Objects", I)});
        add(SaveClass::Shelf_Data, "Shelf_Data",
            {prim("ID", I), cls("furnitureType", "ProductType"), list("racks", "Racks_Data")});
        add(SaveClass::Racks_Data, "Racks_Data",
            {cls("productType", "ProductType"), prim("rack_ID", I), prim("productQuantity", I),
             prim("rackPriceTag", F)});
        add(SaveClass::Game_Progress, "Game_Progress",
            {prim("customerStart", I), prim("customerEnd", I), prim("storeLevel", I)});
        add(SaveClass::TaskDataSave, "TaskDataSave",
            {str("taskName"), prim("ID", I), str("taskDescription"), prim("isCompleted", B)});
        add(SaveClass::ItemBoxMain, "ItemBoxMain",
            {cls("productType", "ProductType"), prim("box_ID", I), prim("products_In_Box_Quantity", I),
             prim("X_Value", F), prim("Y_Value", F), prim("Z_Value", F)});
        add(SaveClass::RevealCardSave, "RevealCardSave",
            {cls("productType", "ProductType"), prim("numberOfCards", I)});
        // A .NET enumeration is serialised as a class with the single field `value__`, which the
        // reader takes as member 0.
        add(SaveClass::ProductType, "ProductType", {prim("value__", I)});
        add(SaveClass::ProductMainType, "ProductMainType", {prim("value__", I)});
        addList(SaveClass::ListProducts_Data, SaveClass::Products_Data);
        addList(SaveClass::ListItemBoxMain, SaveClass::ItemBoxMain);
        addList(SaveClass::ListShelf_Data, SaveClass::Shelf_Data);
        addList(SaveClass::ListRevealCardSave, SaveClass::RevealCardSave);
        addList(SaveClass::ListProductType, SaveClass::ProductType);
        addList(SaveClass::ListTaskDataSave, SaveClass::TaskDataSave);
        addList(SaveClass::ListSingle_Product_Data, SaveClass::Single_Product_Data);
        addList(SaveClass::ListRacks_Data, SaveClass::Racks_Data);
    }
};

const Table& table() {
    // Initialisation of a local static is thread-safe, so the loading and saving threads may both
    // make the first call.
    static const Table t;
    return t;
}
}  // namespace

const SaveClassInfo& SaveSchema::get(SaveClass c) {
    return table().classes[static_cast<size_t>(c)];
}

// Compares whole names, so a list is found only by its full generic name; an unknown name gives
// nullptr.
const SaveClassInfo* SaveSchema::find(std::string_view name) {
    for (const SaveClassInfo& c : table().classes)
        if (c.name == name) return &c;
    return nullptr;
}

void appendLengthPrefixed(std::string& out, std::string_view s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    // Writes the length in groups of 7 bits, lowest first, with the high bit set while more
    // follow: 300 gives AC 02. The body runs at least once, so an empty string still gets its
    // single 00 length byte.
    do {
        uint8_t b = n & 0x7f;
        n >>= 7;
        if (n) b |= 0x80;
        out.push_back(static_cast<char>(b));
    } while (n);
    out.append(s);
}
