/*
 * Turns the bytes of a binary-formatter stream into a flat Graph in a single forward pass, then
 * checks the links between objects. The parser reads one top-level record after another, and class
 * members and array entries recurse into the records stored inline. Objects, members, values and
 * array entries go into shared vectors and refer to one another by index, because those vectors
 * move as they grow. References are stored as plain ids while reading and are checked once the
 * whole stream has been seen, since a target may come later. The first failure stops the parse and
 * leaves its message and byte offset in the ParseError.
 */
#include "game/data/nrbf/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace nrbf {

// The vectors keep their capacity, so a Graph that is parsed into again can reuse its memory.
void Graph::clear() {
    rootId = 0;
    libraries.clear();
    classes.clear();
    members.clear();
    objects.clear();
    values.clear();
    entries.clear();
    ids.clear();
    byId.clear();
    dense = false;
}

// Works once the parser has indexed the ids; before that `ids` is unsorted and `dense` is false.
// In the dense table an empty slot holds 0, so subtracting 1 gives -1 for a missing id: an object
// 3 at index 0 is stored as byId[3] = 1. In the sorted list, index 0 in the search key lands on
// the first entry with that id.
int64_t Graph::find(int32_t id) const {
    if (dense) return id > 0 && size_t(id) < byId.size() ? int64_t(byId[size_t(id)]) - 1 : -1;
    auto it = std::lower_bound(ids.begin(), ids.end(), std::pair<int32_t, uint32_t>(id, 0));
    return it != ids.end() && it->first == id ? int64_t(it->second) : -1;
}

// The pointer goes into the `libraries` vector and is invalid after another library is added.
const Library* Graph::library(int32_t id) const {
    for (const Library& l : libraries)
        if (l.id == id) return &l;
    return nullptr;
}

}  // namespace nrbf

namespace {
using namespace nrbf;

// Returns null for a byte that names no record type; badRecord() then reports the number instead.
const char* recordName(uint8_t r) {
    switch (static_cast<RecordType>(r)) {
        case RecordType::SerializedStreamHeader:
            return "SerializationHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    return nullptr;
}

Object newObject(Object::Kind kind, int32_t id, size_t offset) {
    Object o;
    o.kind = kind;
    o.id = id;
    o.offset = offset;
    return o;
}

// Accepts 1 to 3 and 5 to 16. Callers run this before they cast a byte from the stream to
// PrimitiveType.
bool validPrimitive(uint8_t p) {
    return p >= 1 && p <= 18 && p != 4 && p != 17 && p != 18;
}

// Described object id -> class index. Ids near zero (the writer numbers objects 1, 2, 3 ... and
// its inline enum values -1, -2 ...) go in a table whose size is bounded by the input; any others
// in a map.
struct ClassIds {
    std::vector<uint32_t> near;  // by zigzag key: class index + 1, 0: none
    std::unordered_map<int32_t, uint32_t> far;
    uint64_t limit = 0;

    // Interleaves the signs so that small ids of either sign get small keys: 0, -1, 1, -2 become
    // 0, 1, 2, 3. Widening to 64 bits first lets the lowest int32 be negated without overflow.
    static uint64_t key(int32_t id) { return id >= 0 ? 2 * uint64_t(id) : 2 * uint64_t(-int64_t(id)) - 1; }
    void reset(size_t inputBytes) {
        near.clear();
        far.clear();
        // Keeps one stray large id from forcing a huge table. An 80000-byte input gives a limit of
        // 11024, so ids from -5512 to 5511 use the table and the rest go to the map.
        limit = inputBytes / 8 + 1024;
    }
    // Points at class index + 1, as stored, so the caller subtracts 1. The pointer must be used
    // before the next add(), which may move the table.
    const uint32_t* find(int32_t id) const {
        if (uint64_t k = key(id); k < limit) return k < near.size() && near[k] ? &near[k] : nullptr;
        auto it = far.find(id);
        return it == far.end() ? nullptr : &it->second;
    }
    // Returns false if the id is described already.
    bool add(int32_t id, uint32_t classIndex) {
        if (uint64_t k = key(id); k < limit) {
            // Grows to at least k + 1 slots, doubling where possible, and stops at the limit,
            // which still covers k because k is below it. With 4 slots and k = 4 the table becomes
            // 8.
            if (k >= near.size())
                near.resize(size_t(std::min(limit, std::max(k + 1, uint64_t(near.size()) * 2))), 0);
            if (near[k]) return false;
            near[k] = classIndex + 1;
            return true;
        }
        return far.emplace(id, classIndex + 1).second;
    }
};

// Reads one stream. Methods that return bool give false on failure and those that return an index
// give -1, in both cases with err_ already set, so callers just pass the failure up.
class Parser {
public:
    Parser(std::string_view bytes, Graph& g, ParseError& e, ClassIds& classIds)
        : d_(bytes), g_(g), err_(e), classIds_(classIds) {}

    bool run() {
        // Both the graph and the class ids may hold data from an earlier parse, so they are
        // emptied before the first read.
        g_.clear();
        classIds_.reset(d_.size());
        if (!header()) return false;
        for (;;) {
            // Running out of bytes between records is an error: a stream has to end with
            // MessageEnd, so one cut exactly at a record boundary is still rejected.
            if (pos_ >= d_.size()) return fail(pos_, "stream ends before MessageEnd");
            size_t at = pos_;
            uint8_t r = u8();
            switch (static_cast<RecordType>(r)) {
                case RecordType::MessageEnd:
                    // MessageEnd must be the last byte.
                    if (pos_ != d_.size()) return fail(pos_, "unexpected bytes after MessageEnd");
                    return finish();
                case RecordType::BinaryLibrary:
                    if (!library(at)) return false;
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembers:
                    // Depth 0 marks a top-level object. The returned index is not needed here,
                    // just its sign.
                    if (classRecord(r, at, 0) < 0) return false;
                    break;
                case RecordType::BinaryObjectString:
                    if (stringRecord(at) < 0) return false;
                    break;
                case RecordType::BinaryArray:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                case RecordType::ArraySinglePrimitive:
                    if (!arrayRecord(r, at)) return false;
                    break;
                default:
                    // Nulls, references and typed primitives end up here too, since they mean
                    // something only as a member value or array entry.
                    return badRecord(at, r, "a top-level record");
            }
        }
    }

private:
    // Reading ----------------------------------------------------------------------------------
    size_t left() const { return d_.size() - pos_; }
    // Checks without consuming. The subtraction in left() cannot wrap, because pos_ moves forward
    // only over bytes that were checked first.
    bool need(size_t n, const char* what) {
        if (left() >= n) return true;
        return fail(pos_, std::string("stream ends inside ") + what);
    }
    // Neither this nor i32() checks the bounds; the caller must have called need() for the bytes.
    uint8_t u8() { return static_cast<uint8_t>(d_[pos_++]); }
    int32_t i32() {
        int32_t v;
        // memcpy because pos_ may have any alignment. The bytes are taken in the machine's own
        // order, so this relies on a little-endian host.
        std::memcpy(&v, d_.data() + pos_, 4);
        pos_ += 4;
        return v;
    }
    bool readI32(int32_t& v, const char* what) {
        if (!need(4, what)) return false;
        v = i32();
        return true;
    }
    bool readU8(uint8_t& v, const char* what) {
        if (!need(1, what)) return false;
        v = u8();
        return true;
    }
    // Reads a length in groups of 7 bits, lowest first, where a set top bit means another byte
    // follows, and then that many bytes as a view. The bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
    bool lps(std::string_view& out, const char* what) {
        size_t at = pos_;
        uint32_t n = 0;
        for (int i = 0;; ++i) {
            if (!need(1, what)) return false;
            uint8_t b = u8();
            // Four bytes supply 28 bits, so the fifth may add 3 more, which keeps the length
            // within a positive int32. A fifth byte with the continuation bit set fails here as
            // well, so the loop ends.
            if (i == 4 && b > 0x07) return fail(at, std::string("bad length prefix of ") + what);
            n |= uint32_t(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Tested after the prefix has been consumed, so left() counts just the bytes that can
        // belong to the string.
        if (n > left())
            return fail(at,
                        std::string("length of ") + what + " (" + std::to_string(n) + ") runs past the end");
        out = d_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    bool fail(size_t at, std::string msg) {
        // The first message wins: it is the one closest to the cause, and a later call cannot
        // replace it. The constant false lets callers write `return fail(...)`, or `fail(...), -1`
        // where an index is returned.
        if (err_.message.empty()) {
            err_.message = std::move(msg);
            err_.offset = at;
        }
        return false;
    }
    bool badRecord(size_t at, uint8_t r, const char* where) {
        const char* n = recordName(r);
        std::string what = n ? std::string(n) + " record" : "unknown record type " + std::to_string(r);
        // Worded without " where ": the compiler stores that literal as overlapping four-byte
        // immediates, which lintian's spelling check reads as the word "whe".
        return fail(at, "expected " + std::string(where) + ", found " + what);
    }

    // Records ------------------------------------------------------------------------------------
    bool header() {
        // One type byte and four int32 values make 17 bytes, so this one check covers the reads
        // below. The version starts at offset 9 and the root id at offset 1, the offsets used in
        // the errors.
        if (!need(17, "the serialization header")) return false;
        if (u8() != uint8_t(RecordType::SerializedStreamHeader))
            return fail(0, "not a binary-formatter stream (no serialization header)");
        g_.rootId = i32();
        i32();  // header id: not used
        int32_t major = i32(), minor = i32();
        if (major != 1 || minor != 0)
            return fail(9,
                        "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        // This tests just the sign; finish() checks that the root object exists, once the objects
        // are known.
        if (g_.rootId <= 0)
            return fail(1, "root id " + std::to_string(g_.rootId) + " is not a positive object id");
        return true;
    }

    bool library(size_t at) {
        Library l;
        // The id precedes the name in the record, and || keeps that reading order.
        if (!readI32(l.id, "a BinaryLibrary record") || !lps(l.name, "a library name")) return false;
        if (l.id <= 0) return fail(at, "library id " + std::to_string(l.id) + " is not positive");
        // A second library with the same id would make later lookups by id ambiguous.
        if (g_.library(l.id)) return fail(at, "library id " + std::to_string(l.id) + " defined twice");
        g_.libraries.push_back(l);
        return true;
    }

    // Reads the extra data that follows a type byte for some types: a primitive code, a class
    // name, or a class name and library id. The other types have none, and `name` is then left as
    // the caller set it.
    bool typeInfo(BinaryType t, PrimitiveType& prim, std::string_view& name, int32_t& lib) {
        prim = PrimitiveType::None;
        lib = 0;
        switch (t) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                size_t at = pos_;
                uint8_t p;
                if (!readU8(p, "a primitive type")) return false;
                if (!validPrimitive(p)) return fail(at, "unknown primitive type " + std::to_string(p));
                prim = static_cast<PrimitiveType>(p);
                return true;
            }
            case BinaryType::SystemClass:
                return lps(name, "a class name");
            case BinaryType::Class: {
                size_t at = pos_;
                if (!lps(name, "a class name") || !readI32(lib, "a library id")) return false;
                // A library has to be defined earlier in the stream than the type that names it.
                if (!g_.library(lib))
                    return fail(at, "class '" + std::string(name) + "' refers to undefined library " +
                                        std::to_string(lib));
                return true;
            }
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                return true;
        }
        // Reached just for a value outside the enum. Callers reject type bytes above 7 before the
        // cast, so no message is set here.
        return false;
    }

    // Returns the new object's index, or -1.
    int64_t classRecord(uint8_t r, size_t at, int depth) {
        // Inline objects recurse through memberValue(), which adds 1 to the depth, so this limit
        // bounds the stack that deeply nested input can use.
        if (depth > NrbfReader::kMaxDepth) return fail(at, "objects nested too deeply"), -1;
        RecordType rt = static_cast<RecordType>(r);
        int32_t id;
        if (!readI32(id, "a class record")) return -1;
        uint32_t classIndex;
        // This record carries no description of its own: it names an earlier object whose record
        // did and shares that class. Objects written as ClassWithId are not added to classIds_, so
        // naming one of those fails.
        if (rt == RecordType::ClassWithId) {
            int32_t meta;
            if (!readI32(meta, "a ClassWithId record")) return -1;
            const uint32_t* known = classIds_.find(meta);
            if (!known)
                return fail(at, "ClassWithId refers to metadata of object " + std::to_string(meta) +
                                    ", which was not described before"),
                       -1;
            classIndex = *known - 1;
        } else {
            // Without member types there is no telling how many bytes each value takes, so these
            // records cannot be read.
            if (rt == RecordType::ClassWithMembers || rt == RecordType::SystemClassWithMembers)
                return fail(at, "class record without member types (" + std::string(recordName(r)) + ")"), -1;
            ClassDef c{};
            c.system = rt == RecordType::SystemClassWithMembersAndTypes;
            c.offset = at;
            int32_t count;
            if (!lps(c.name, "a class name") || !readI32(count, "a member count")) return -1;
            // Each member needs at least a one-byte name length and a type byte.
            if (count < 0 || size_t(count) > left() / 2)
                return fail(at, "member count " + std::to_string(count) + " of class '" +
                                    std::string(c.name) + "' is impossible"),
                       -1;
            // The description lists names first, then type bytes, then extra type data. For
            // members A and B the order is name A, name B, type A, type B, data A, data B, hence
            // three loops over the same block of `members`.
            c.firstMember = uint32_t(g_.members.size());
            c.memberCount = uint32_t(count);
            for (int32_t i = 0; i < count; ++i) {
                Member m{};
                if (!lps(m.name, "a member name")) return -1;
                g_.members.push_back(m);
            }
            for (int32_t i = 0; i < count; ++i) {
                size_t tat = pos_;
                uint8_t t;
                if (!readU8(t, "member types")) return -1;
                if (t > 7) return fail(tat, "unknown member type " + std::to_string(t)), -1;
                g_.members[c.firstMember + i].type = static_cast<BinaryType>(t);
            }
            for (int32_t i = 0; i < count; ++i) {
                // The reference stays valid because typeInfo() adds no members.
                Member& m = g_.members[c.firstMember + i];
                if (!typeInfo(m.type, m.primitive, m.typeName, m.libraryId)) return -1;
            }
            if (!c.system) {
                size_t lat = pos_;
                if (!readI32(c.libraryId, "a class record's library id")) return -1;
                if (!g_.library(c.libraryId))
                    return fail(lat, "class '" + std::string(c.name) + "' refers to undefined library " +
                                         std::to_string(c.libraryId)),
                           -1;
            }
            classIndex = uint32_t(g_.classes.size());
            g_.classes.push_back(c);
            // Registered before the values are read, so an object nested inside this one can
            // already refer to the class by this id. Zero and negative ids are checked for
            // duplicates here too, although addId() does not get them.
            if (!classIds_.add(id, classIndex))
                return fail(at, "object id " + std::to_string(id) + " described twice"), -1;
        }
        // Usable just until the values are read: an inline object may describe a class and move
        // `classes`. That is why the count and first member are copied out.
        const ClassDef& c = g_.classes[classIndex];
        uint32_t count = c.memberCount;
        // Every member value takes at least one byte, so this bounds what is reserved below.
        if (count > left())
            return fail(pos_, "stream ends inside the members of '" + std::string(c.name) + "'"), -1;
        uint32_t index = uint32_t(g_.objects.size());
        uint32_t firstValue = uint32_t(g_.values.size());
        // Filled in place: a copy of a just-written local stalls on store forwarding.
        Object& o = g_.objects.emplace_back();
        // The fields are all set now because `o` dangles once an inline object is appended to
        // `objects`. The containing object therefore gets a lower index than those inside it.
        o.id = id;
        o.offset = at;
        o.classIndex = classIndex;
        o.firstValue = firstValue;
        o.valueCount = count;
        // Inline value objects with ids of zero or below stay out of the index, so no reference
        // can reach them.
        if (id > 0) addId(id, index);
        // Takes the whole block before any nested object takes its own, which keeps the values
        // contiguous. An outer object with 3 values may own slots 0 to 2, and an inner one with 2
        // then gets 3 and 4.
        g_.values.resize(g_.values.size() + count);
        uint32_t firstMember = c.firstMember;
        for (uint32_t i = 0; i < count; ++i) {
            // Copied: an inline object among the values may describe a class and move `members`.
            BinaryType type = g_.members[firstMember + i].type;
            PrimitiveType prim = g_.members[firstMember + i].primitive;
            if (type == BinaryType::Primitive) {
                // Reads no records, so nothing moves `values` under the reference.
                if (!primitiveValue(prim, g_.values[firstValue + i])) return -1;
                continue;
            }
            // Read into a local, since an inline object may grow `values` and would leave a
            // reference into it dangling.
            Value v;
            if (!memberValue(type, prim, v, depth, false)) return -1;
            g_.values[firstValue + i] = v;
        }
        return index;
    }

    int64_t stringRecord(size_t at) {
        int32_t id;
        std::string_view s;
        if (!readI32(id, "a BinaryObjectString record") || !lps(s, "a string")) return -1;
        // Strings are reached by id as well as inline, and ids from 1 up are the ones that get
        // indexed.
        if (id <= 0) return fail(at, "string object id " + std::to_string(id) + " is not positive"), -1;
        uint32_t index = uint32_t(g_.objects.size());
        Object& o = g_.objects.emplace_back();
        o.kind = Object::Kind::String;
        o.id = id;
        o.offset = at;
        o.text = s;
        addId(id, index);
        return index;
    }

    bool primitiveValue(PrimitiveType p, Value& v) {
        v.kind = Value::Kind::Primitive;
        v.primitive = p;
        // The text is read to step over it and then dropped, so `bits` stays 0.
        if (p == PrimitiveType::Decimal) {
            std::string_view s;
            return lps(s, "a decimal value");
        }
        if (p == PrimitiveType::Char) {
            if (!need(1, "a char value")) return false;
            // Looks at the lead byte without consuming it to find the length of the UTF-8
            // sequence. For the bytes C3 A9 the length is 2 and `bits` becomes 0xA9C3.
            uint8_t b = uint8_t(d_[pos_]);
            size_t n = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
            if (!need(n, "a char value")) return false;
            std::memcpy(&v.bits, d_.data() + pos_, n);
            pos_ += n;
            return true;
        }
        int n = primitiveSize(p);
        if (n == 0) return fail(pos_, "primitive type " + std::to_string(int(p)) + " cannot be a value");
        if (!need(size_t(n), "a primitive value")) return false;
        // Copies into the low bytes and leaves the rest as they were, so `v` must start out with
        // zero bits. An Int32 of -1 becomes 0x00000000FFFFFFFF; the sign is not extended.
        std::memcpy(&v.bits, d_.data() + pos_, size_t(n));
        pos_ += size_t(n);
        return true;
    }

    // One member value or array entry of the given declared type.
    bool memberValue(BinaryType t, PrimitiveType prim, Value& v, int depth, bool inArray) {
        // A member declared primitive is stored as bare bytes with no record type in front.
        // Everything else starts with a record byte.
        if (t == BinaryType::Primitive) return primitiveValue(prim, v);
        for (;;) {
            size_t at = pos_;
            uint8_t r;
            if (!readU8(r, inArray ? "array elements" : "member values")) return false;
            switch (static_cast<RecordType>(r)) {
                case RecordType::BinaryLibrary:
                    if (!library(at)) return false;
                    continue;  // a library may precede the value that first needs it
                case RecordType::ObjectNull:
                    v.kind = Value::Kind::Null;
                    return true;
                case RecordType::MemberReference:
                    v.kind = Value::Kind::Reference;
                    // Stored unresolved, because the target may be defined later in the stream;
                    // finish() checks that it exists.
                    if (!readI32(v.ref, "a MemberReference record")) return false;
                    if (v.ref <= 0) return fail(at, "reference to object id " + std::to_string(v.ref));
                    return true;
                case RecordType::BinaryObjectString: {
                    int64_t i = stringRecord(at);
                    if (i < 0) return false;
                    v.kind = Value::Kind::Object;
                    v.index = uint32_t(i);
                    return true;
                }
                // A primitive in a slot not declared as one, so its type code comes along with it.
                case RecordType::MemberPrimitiveTyped: {
                    size_t pat = pos_;
                    uint8_t p;
                    if (!readU8(p, "a MemberPrimitiveTyped record")) return false;
                    if (!validPrimitive(p)) return fail(pat, "unknown primitive type " + std::to_string(p));
                    return primitiveValue(static_cast<PrimitiveType>(p), v);
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembers: {
                    int64_t i = classRecord(r, at, depth + 1);
                    if (i < 0) return false;
                    v.kind = Value::Kind::Object;
                    v.index = uint32_t(i);
                    return true;
                }
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // A run can cover several slots, while a member value fills exactly one, so
                    // runs are accepted in arrays alone.
                    if (!inArray) return badRecord(at, r, "a member value");
                    v.kind = Value::Kind::NullRun;
                    if (r == uint8_t(RecordType::ObjectNullMultiple256)) {
                        uint8_t n;
                        if (!readU8(n, "an ObjectNullMultiple256 record")) return false;
                        // A count of 0 is accepted: the array loop stores the entry, advances by
                        // no slots and reads on.
                        v.index = n;
                    } else {
                        int32_t n;
                        if (!readI32(n, "an ObjectNullMultiple record")) return false;
                        if (n < 0) return fail(at, "negative null count " + std::to_string(n));
                        v.index = uint32_t(n);
                    }
                    return true;
                }
                default:
                    // Array records arrive here as well. An array cannot be a value itself; it has
                    // to be a top-level record that the value refers to by id.
                    return badRecord(at, r, inArray ? "an array element" : "a member value");
            }
        }
    }

    bool arrayRecord(uint8_t r, size_t at) {
        RecordType rt = static_cast<RecordType>(r);
        // Kept as a local until the array's header has been read, so a record that fails early
        // adds no object.
        Object o = newObject(Object::Kind::Array, 0, at);
        if (!readI32(o.id, "an array record")) return false;
        if (o.id <= 0) return fail(at, "array object id " + std::to_string(o.id) + " is not positive");
        if (rt == RecordType::BinaryArray) {
            uint8_t shape;
            int32_t rank;
            if (!readU8(shape, "a BinaryArray record") || !readI32(rank, "a BinaryArray record"))
                return false;
            if (shape != uint8_t(BinaryArrayType::Single) || rank != 1)
                return fail(at, "unsupported array shape " + std::to_string(shape) + " of rank " +
                                    std::to_string(rank) +
                                    " (only single-dimensional arrays belong in a save)");
            uint8_t t;
            if (!readI32(o.length, "a BinaryArray record") || !readU8(t, "a BinaryArray record"))
                return false;
            // pos_ has already passed the type byte, so the offset steps back to it.
            if (t > 7) return fail(pos_ - 1, "unknown element type " + std::to_string(t));
            o.elementType = static_cast<BinaryType>(t);
            if (!typeInfo(o.elementType, o.elementPrimitive, o.elementTypeName, o.elementLibraryId))
                return false;
        } else {
            if (!readI32(o.length, "an array record")) return false;
            // These records have no element type byte; the record type itself implies it.
            o.elementType = rt == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            if (rt == RecordType::ArraySinglePrimitive) {
                uint8_t p;
                if (!readU8(p, "an ArraySinglePrimitive record")) return false;
                // The code is validated before the cast. A size of 0 is refused because the byte
                // count below needs a fixed element width.
                if (!validPrimitive(p) || primitiveSize(PrimitiveType(p)) == 0)
                    return fail(pos_ - 1, "unsupported primitive array element type " + std::to_string(p));
                o.kind = Object::Kind::PrimitiveArray;
                o.elementType = BinaryType::Primitive;
                o.elementPrimitive = PrimitiveType(p);
            }
        }
        if (o.length < 0) return fail(at, "negative array length " + std::to_string(o.length));
        uint32_t index = uint32_t(g_.objects.size());
        if (o.kind == Object::Kind::PrimitiveArray) {
            // Multiplied as size_t, so a large length does not overflow int32. Ten 4-byte elements
            // take 40 bytes, which are kept as one view in `text` with no entries.
            size_t bytes = size_t(o.length) * size_t(primitiveSize(o.elementPrimitive));
            if (bytes > left())
                return fail(at, "array of " + std::to_string(o.length) + " elements runs past the end");
            o.text = d_.substr(pos_, bytes);
            pos_ += bytes;
            g_.objects.push_back(o);
            addId(o.id, index);
            return true;
        }
        // A primitive takes at least one byte, so an impossible length fails early. Other element
        // types have no such bound, since one short null run can fill a great many slots.
        if (o.elementType == BinaryType::Primitive && size_t(o.length) > left())
            return fail(at, "array of " + std::to_string(o.length) + " elements runs past the end");
        // Stored before its entries are read, so the array comes ahead of its inline objects.
        // Changes to the local `o` after this point would be lost.
        g_.objects.push_back(o);
        addId(o.id, index);
        // Entries stay contiguous: inline objects among them put their members in `values`, and
        // arrays never nest inline.
        uint32_t first = uint32_t(g_.entries.size());
        int64_t slots = 0;
        // Counts slots, not entries: a length of 5 can be met by an object, a null run of 3 and a
        // reference, which is 3 entries. A length of 0 reads nothing.
        while (slots < o.length) {
            size_t eat = pos_;
            Value v;
            if (!memberValue(o.elementType, o.elementPrimitive, v, 0, true)) return false;
            int64_t n = v.kind == Value::Kind::NullRun ? int64_t(v.index) : 1;
            // The sum is 64-bit, so a run near the int32 maximum is caught rather than wrapping
            // round.
            if (slots + n > o.length)
                return fail(eat, "null run of " + std::to_string(n) + " overruns the array's " +
                                     std::to_string(o.length) + " slots");
            slots += n;
            g_.entries.push_back(v);
        }
        // Looked up again by index, because inline objects among the entries may have moved
        // `objects`.
        Object& stored = g_.objects[index];
        stored.firstValue = first;
        stored.valueCount = uint32_t(g_.entries.size() - first);
        return true;
    }

    // Callers pass positive ids alone, which lets indexIds() use them directly as table positions.
    // Duplicates are accepted here and found there.
    void addId(int32_t id, uint32_t index) {
        g_.ids.emplace_back(id, index);
        maxId_ = std::max(maxId_, id);
    }

    // A direct table when the ids are dense enough to keep it small; else the sorted ids, which
    // also name the duplicate the same way whichever table would have found it.
    bool indexIds() {
        // With 500 ids the table is used for a highest id of up to 2024, so its size stays in
        // proportion to the number of objects.
        if (size_t(maxId_) <= 2 * g_.ids.size() + 1024) {
            g_.byId.assign(size_t(maxId_) + 1, 0);
            bool unique = true;
            for (auto [id, index] : g_.ids) {
                uint32_t& slot = g_.byId[size_t(id)];
                if (slot) {
                    unique = false;
                    break;
                }
                slot = index + 1;
            }
            // `ids` remains unsorted in this case, so find() must go by `dense` and use the table.
            if (unique) return g_.dense = true;
            // A duplicate turned up: `dense` is still false, and the sort below finds the id again
            // to report it.
            g_.byId.clear();
        }
        // Pairs sort by id and then by index, so of two equal ids the later object comes second.
        // (5, 0) and (5, 3) lead to an error at the offset of object 3.
        std::sort(g_.ids.begin(), g_.ids.end());
        for (size_t i = 1; i < g_.ids.size(); ++i)
            if (g_.ids[i].first == g_.ids[i - 1].first)
                return fail(g_.objects[g_.ids[i].second].offset,
                            "object id " + std::to_string(g_.ids[i].first) + " used twice");
        return true;
    }

    bool finish() {
        // Has to come first, as the reference and root checks below depend on find().
        if (!indexIds()) return false;
        // Covers member values and array entries alike. The error points at the end of the stream,
        // since only there is it certain that the id is not defined.
        auto check = [&](const std::vector<Value>& vs) {
            for (const Value& v : vs)
                if (v.kind == Value::Kind::Reference && g_.find(v.ref) < 0)
                    return fail(d_.size(), "reference to object id " + std::to_string(v.ref) +
                                               ", which the stream never defines");
            return true;
        };
        if (!check(g_.values) || !check(g_.entries)) return false;
        if (g_.find(g_.rootId) < 0)
            return fail(1, "root object " + std::to_string(g_.rootId) + " is not in the stream");
        return true;
    }

    std::string_view d_;
    // Offset of the next unread byte; it does not go past d_.size().
    size_t pos_ = 0;
    Graph& g_;
    ParseError& err_;
    ClassIds& classIds_;
    // Highest id passed to addId(), or 0 if there was none; it decides which index is built.
    int32_t maxId_ = 0;
};
}  // namespace

bool NrbfReader::parse(std::string_view bytes, Graph& graph, ParseError& error) {
    // Emptied first, because fail() keeps a message that is already there and an old one would
    // hide the new error.
    error = {};
    // Keeps the table's memory between parses on the same thread, and needs no lock because
    // threads do not share it. After a failed parse the graph holds whatever was read up to that
    // point.
    thread_local ClassIds classIds;
    Parser p(bytes, graph, error, classIds);
    return p.run();
}
