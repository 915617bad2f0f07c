#pragma once
// A parsed MS-NRBF stream, before any meaning is given to it: libraries, class descriptions,
// objects and their member values. Strings are views into the parsed bytes, which must outlive
// the graph. Filled by NrbfReader; the save reader turns it into a GameData.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/nrbf/NrbfFormat.h"

namespace nrbf {

struct Library {
    int32_t id;
    std::string_view name;
};

struct Member {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive;    // Primitive, PrimitiveArray
    std::string_view typeName;  // SystemClass, Class
    int32_t libraryId;          // Class
};

struct ClassDef {
    std::string_view name;
    int32_t libraryId;  // 0 for system classes
    bool system;
    uint32_t firstMember;  // into Graph::members
    uint32_t memberCount;
    size_t offset;  // of the record that described the class
};

struct Value {
    enum class Kind : uint8_t { Null, NullRun, Primitive, Object, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    // Never both in use; sharing the word keeps a value at 16 bytes, and a save has thousands.
    union {
        uint32_t index = 0;  // Object: index into Graph::objects; NullRun: slot count
        int32_t ref;         // Reference: object id
    };
    uint64_t bits = 0;  // Primitive: raw little-endian bits (Decimal: unused)
};

struct Object {
    enum class Kind : uint8_t { Class, String, Array, PrimitiveArray };
    Kind kind = Kind::Class;
    int32_t id = 0;     // <= 0 for inline value objects
    size_t offset = 0;  // of its record
    // Class: its description and member values (Graph::values, in the description's order).
    uint32_t classIndex = 0;
    uint32_t firstValue = 0;
    uint32_t valueCount = 0;
    // String: the text. PrimitiveArray: the raw element bytes.
    std::string_view text;
    // Array: slot count, element type, entries (Graph::entries; a null run covers several slots).
    int32_t length = 0;
    BinaryType elementType = BinaryType::Object;
    PrimitiveType elementPrimitive = PrimitiveType::None;
    std::string_view elementTypeName;
    int32_t elementLibraryId = 0;
};

struct Graph {
    int32_t rootId = 0;
    std::vector<Library> libraries;
    std::vector<ClassDef> classes;
    std::vector<Member> members;
    std::vector<Object> objects;
    std::vector<Value> values;
    std::vector<Value> entries;
    std::vector<std::pair<int32_t, uint32_t>> ids;  // object id -> index; sorted unless `dense`
    // Object id -> index + 1 (0: none), used instead of searching `ids` when the ids are few
    // and small enough, as the writer's consecutive numbering always is.
    std::vector<uint32_t> byId;
    bool dense = false;

    void clear();
    // Index of the object with this id, or -1.
    int64_t find(int32_t id) const;
    const Library* library(int32_t id) const;
};

struct ParseError {
    std::string message;
    size_t offset = 0;
};

}  // namespace nrbf
