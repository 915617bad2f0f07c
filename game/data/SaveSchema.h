#pragma once
// The classes of the save graph as the file describes them: class names, member names in
// declaration order and member types. Shared by the writer (which emits these descriptions) and
// the reader (which checks a file's descriptions against them).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/nrbf/NrbfFormat.h"

enum class SaveClass : uint8_t {
    GameData,
    Products_Data,
    Single_Product_Data,
    Shelf_Data,
    Racks_Data,
    Game_Progress,
    TaskDataSave,
    ItemBoxMain,
    RevealCardSave,
    ProductType,
    ProductMainType,
    // The list classes of the system library, one per element class.
    ListProducts_Data,
    ListItemBoxMain,
    ListShelf_Data,
    ListRevealCardSave,
    ListProductType,
    ListTaskDataSave,
    ListSingle_Product_Data,
    ListRacks_Data,
    Count,
};

inline constexpr size_t kSaveClassCount = static_cast<size_t>(SaveClass::Count);

struct SaveMember {
    std::string name;
    nrbf::BinaryType type;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;  // for Primitive
    std::string typeName;                                       // for Class (game library) and SystemClass
};

struct SaveClassInfo {
    SaveClass id;
    std::string name;     // full class name as written
    bool system = false;  // list classes: no library id
    std::vector<SaveMember> members;
    SaveClass element = SaveClass::Count;  // for lists: the element class
    std::string arrayElementName;          // for lists: the `_items` element class name
    // Everything a ClassWithMembersAndTypes / SystemClassWithMembersAndTypes record holds after
    // its object id, precomputed once.
    std::string metadata;
    // For lists: a BinaryArray record's element type information (type byte, name, library).
    std::string arrayTypeInfo;
};

// The stored names that are not the model's own spelling: .NET peers and saved files know them
// so, and so do the save's JSON form and its repair messages.
inline constexpr const char* kSingleProductDataClassName = "Single_Prouct_Data";
inline constexpr const char* kSingleProductDataListName = "single_Prouct_Data";

class SaveSchema {
public:
    static constexpr std::string_view kLibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr int32_t kLibraryId = 2;

    static const SaveClassInfo& get(SaveClass c);
    // The class with this written name, or nullptr.
    static const SaveClassInfo* find(std::string_view name);
};

// Appends a length-prefixed string (7-bit encoded length, then UTF-8 bytes).
void appendLengthPrefixed(std::string& out, std::string_view s);
