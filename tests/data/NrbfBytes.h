#pragma once
// A small MS-NRBF assembler for hand-made streams: records in any order, any ids.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "game/data/nrbf/NrbfFormat.h"
#include "game/data/SaveSchema.h"

namespace nrbfbytes {

struct Bytes {
    std::string s;

    Bytes& u8(uint8_t v) {
        s.push_back(char(v));
        return *this;
    }
    Bytes& rec(nrbf::RecordType t) { return u8(uint8_t(t)); }
    Bytes& i32(int32_t v) {
        char b[4];
        std::memcpy(b, &v, 4);
        s.append(b, 4);
        return *this;
    }
    Bytes& f32(float v) {
        char b[4];
        std::memcpy(b, &v, 4);
        s.append(b, 4);
        return *this;
    }
    Bytes& str(std::string_view v) {
        appendLengthPrefixed(s, v);
        return *this;
    }
    Bytes& header(int32_t root) {
        return rec(nrbf::RecordType::SerializedStreamHeader).i32(root).i32(-1).i32(1).i32(0);
    }
    Bytes& library(int32_t id) {
        return rec(nrbf::RecordType::BinaryLibrary).i32(id).str(SaveSchema::kLibraryName);
    }
    Bytes& end() { return rec(nrbf::RecordType::MessageEnd); }
    Bytes& ref(int32_t id) { return rec(nrbf::RecordType::MemberReference).i32(id); }
    Bytes& null() { return rec(nrbf::RecordType::ObjectNull); }
    Bytes& string(int32_t id, std::string_view v) {
        return rec(nrbf::RecordType::BinaryObjectString).i32(id).str(v);
    }

    // A class record with its full description, as the schema describes the class, except that
    // the library id can be chosen and the members listed in another order (a permutation).
    Bytes& classRecord(SaveClass c, int32_t id, int32_t libraryId, const std::vector<int>& order = {}) {
        const SaveClassInfo& info = SaveSchema::get(c);
        rec(info.system ? nrbf::RecordType::SystemClassWithMembersAndTypes
                        : nrbf::RecordType::ClassWithMembersAndTypes);
        i32(id).str(info.name).i32(int32_t(info.members.size()));
        auto at = [&](size_t i) -> const SaveMember& {
            return info.members[order.empty() ? i : size_t(order[i])];
        };
        for (size_t i = 0; i < info.members.size(); ++i) str(at(i).name);
        for (size_t i = 0; i < info.members.size(); ++i) u8(uint8_t(at(i).type));
        for (size_t i = 0; i < info.members.size(); ++i) {
            const SaveMember& m = at(i);
            if (m.type == nrbf::BinaryType::Primitive) u8(uint8_t(m.primitive));
            if (m.type == nrbf::BinaryType::SystemClass) str(m.typeName);
            if (m.type == nrbf::BinaryType::Class) str(m.typeName).i32(libraryId);
        }
        if (!info.system) i32(libraryId);
        return *this;
    }
    Bytes& classWithId(int32_t id, int32_t metadataId) {
        return rec(nrbf::RecordType::ClassWithId).i32(id).i32(metadataId);
    }
    Bytes& array(int32_t id, int32_t length, std::string_view element, int32_t libraryId) {
        rec(nrbf::RecordType::BinaryArray).i32(id).u8(0).i32(1).i32(length);
        return u8(uint8_t(nrbf::BinaryType::Class)).str(element).i32(libraryId);
    }
};

}  // namespace nrbfbytes
