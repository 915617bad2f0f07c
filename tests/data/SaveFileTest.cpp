// The save file's bytes: what the writer emits for the corners of the format, what the reader
// accepts (any id numbering and record order) and what it refuses (with the byte offset),
// including every truncation of a real save.
#include <gtest/gtest.h>

#include "game/data/SaveReader.h"
#include "game/data/nrbf/NrbfReader.h"
#include "game/data/nrbf/NrbfWriter.h"
#include "tests/data/NrbfBytes.h"
#include "tests/data/SaveFixtures.h"

using nrbf::RecordType;
using nrbfbytes::Bytes;

namespace {

// A failed parse is reported but does not stop the test: EXPECT_TRUE is non-fatal, so the caller
// still gets the graph as far as it was filled. When several checks fail at once, the parse
// message and offset are the ones to read first.
nrbf::Graph parseGraph(const std::string& bytes) {
    nrbf::Graph g;
    nrbf::ParseError e;
    EXPECT_TRUE(NrbfReader::parse(bytes, g, e)) << e.message << " at " << e.offset;
    return g;
}

// The value of a named member of the root GameData in a parsed stream.
const nrbf::Value& rootMember(const nrbf::Graph& g, std::string_view name) {
    // The graph is flat: find turns an object id into an index into objects, and the class
    // supplies the member names. Names and values run in parallel, so member i has its name at
    // firstMember + i in members and its value at firstValue + i in values.
    const nrbf::Object& root = g.objects[size_t(g.find(g.rootId))];
    const nrbf::ClassDef& c = g.classes[root.classIndex];
    for (uint32_t i = 0; i < c.memberCount; ++i)
        if (g.members[c.firstMember + i].name == name) return g.values[root.firstValue + i];
    // The function returns a reference and so has nothing to give back for an unknown name. The
    // exception ends the running test as a failure.
    throw std::runtime_error("no member " + std::string(name));
}

// Follows a value to its object in either form: a Reference holds an id that must be looked up,
// while an inline object's value already holds its index into objects. Call it only on values that
// lead to an object, not on a null.
const nrbf::Object& target(const nrbf::Graph& g, const nrbf::Value& v) {
    return g.objects[size_t(v.kind == nrbf::Value::Kind::Reference ? g.find(v.ref) : int64_t(v.index))];
}

// The reader's counterpart to parseGraph: a refusal is recorded as a failure, and d is returned in
// whatever state the reader left it.
GameData readBack(const std::string& bytes) {
    GameData d;
    SaveError e;
    EXPECT_TRUE(SaveReader::read(bytes, d, e)) << e.describe();
    return d;
}

TEST(SaveFile, ConstructorOnlyGameDataHasOnlyTheShelfListAndRoundTrips) {
    GameData d;
    // The constructor creates this one list, empty but present, which the format tells apart from
    // an absent list.
    EXPECT_TRUE(d.shelf_Data && d.shelf_Data->empty());
    EXPECT_FALSE(d.products_Data || d.itemBoxMain || d.revealCardSave || d.specialCards || d.taskData ||
                 d.game_Progress);
    std::string bytes = NrbfWriter::write(d);
    nrbf::Graph g = parseGraph(bytes);
    // shelf_Data is left out because it is present and therefore not a null record. The absent
    // lists, the progress object and the unset name must each appear as an explicit null, since
    // the class description still names them.
    for (const char* m : {"products_Data", "itemBoxMain", "revealCardSave", "specialCards", "taskData",
                          "game_Progress", "shopName"})
        EXPECT_EQ(rootMember(g, m).kind, nrbf::Value::Kind::Null) << m;
    EXPECT_TRUE(readBack(bytes) == d);
}

TEST(SaveFile, NullShopNameIsWrittenAsObjectNullAndReadsBackNull) {
    GameData d = fixtures::midGameSave();
    d.shopName.reset();
    std::string bytes = NrbfWriter::write(d);
    EXPECT_EQ(rootMember(parseGraph(bytes), "shopName").kind, nrbf::Value::Kind::Null);
    EXPECT_FALSE(readBack(bytes).shopName.has_value());
}

// Free slots behind a list's elements: one null, a run below 256, a longer run.
struct FreeSlots {
    // The counts in tail must add up to capacity - size, because together with the element
    // references they fill the whole array.
    int capacity;
    int size;
    std::vector<std::pair<RecordType, int>> tail;  // record and count after the element references
};

class SaveFileFreeSlots : public ::testing::TestWithParam<FreeSlots> {};

TEST_P(SaveFileFreeSlots, ArrayHasTheCapacityAndEncodesTheNullRun) {
    const FreeSlots& p = GetParam();
    GameData d;
    d.itemBoxMain.emplace();
    for (int i = 0; i < p.size; ++i) d.itemBoxMain->push_back({ProductType::CARD_BOX_2, i, 8, 0, 0, 0});
    // The capacity is set after the appends, which may have grown the list to some other size.
    // This makes the number of free slots exactly capacity - size.
    d.itemBoxMain->setCapacity(p.capacity);
    std::string bytes = NrbfWriter::write(d);
    nrbf::Graph g = parseGraph(bytes);
    const nrbf::Object& list = target(g, rootMember(g, "itemBoxMain"));
    const nrbf::Object& arr = target(g, g.values[list.firstValue]);  // _items
    EXPECT_EQ(arr.length, p.capacity);
    // entries holds one item per record, not per slot: a run of nulls is a single entry however
    // long it is. With capacity 258 and size 3 the length is 258 but valueCount is 4.
    ASSERT_EQ(arr.valueCount, uint32_t(p.size) + p.tail.size());
    for (int i = 0; i < p.size; ++i)
        EXPECT_EQ(g.entries[arr.firstValue + uint32_t(i)].kind, nrbf::Value::Kind::Reference);
    // The record bytes themselves: find the array record and walk past its references.
    size_t at = arr.offset + 1 + 4 + 1 + 4 + 4 + 1;
    // The fixed part skipped so far is 15 bytes: record type, id, array kind, rank, length and
    // element type. Next come the class name with its one-byte length prefix (1 + 11), the library
    // id (4) and 5 bytes per reference, a record type and an id. For three elements the null
    // record starts 15 + 16 + 15 = 46 bytes after the array's offset.
    at += 1 + std::string_view("ItemBoxMain").size() + 4 + size_t(p.size) * 5;
    // The position is not moved on inside the loop, which suffices because each case below has at
    // most one tail record. A case with two would have to advance it by the length of the first.
    for (auto [rec, count] : p.tail) {
        EXPECT_EQ(uint8_t(bytes[at]), uint8_t(rec));
        if (rec == RecordType::ObjectNullMultiple256) {
            EXPECT_EQ(uint8_t(bytes[at + 1]), count);
        }
        if (rec == RecordType::ObjectNullMultiple) {
            int32_t n;
            // The count can start at any byte of the stream, so it is copied out rather than read
            // through an int pointer.
            std::memcpy(&n, bytes.data() + at + 1, 4);
            EXPECT_EQ(n, count);
        }
    }
    GameData back = readBack(bytes);
    EXPECT_EQ(back.itemBoxMain->capacity(), p.capacity);
    EXPECT_TRUE(back == d);
}

// The cases sit on the edges where the encoding changes. 258 - 3 = 255 nulls is the longest run
// whose count fits one byte, and 259 - 3 = 256 is the first that needs the four-byte count. A
// single null has a record of its own, and a full or zero-capacity array has no null record.
INSTANTIATE_TEST_SUITE_P(Runs, SaveFileFreeSlots,
                         ::testing::Values(FreeSlots{4, 4, {}},
                                           FreeSlots{4, 3, {{RecordType::ObjectNull, 1}}},
                                           FreeSlots{8, 3, {{RecordType::ObjectNullMultiple256, 5}}},
                                           FreeSlots{258, 3, {{RecordType::ObjectNullMultiple256, 255}}},
                                           FreeSlots{259, 3, {{RecordType::ObjectNullMultiple, 256}}},
                                           FreeSlots{0, 0, {}}));

TEST(SaveFile, ProductTypeListWritesEverySlotInline) {
    GameData d;
    d.specialCards = List<ProductType>{ProductType::Skypaw};
    // One element in a list of capacity 4 leaves three free slots; the loop below relies on there
    // being exactly four.
    ASSERT_EQ(d.specialCards->capacity(), 4);
    std::string bytes = NrbfWriter::write(d);
    nrbf::Graph g = parseGraph(bytes);
    // Two steps: the member leads to the list object, whose first value leads to the array behind
    // it.
    const nrbf::Object& arr = target(g, g.values[target(g, rootMember(g, "specialCards")).firstValue]);
    ASSERT_EQ(arr.length, 4);
    ASSERT_EQ(arr.valueCount, 4u);
    std::vector<int32_t> values;
    std::vector<uint8_t> records;
    for (uint32_t i = 0; i < 4; ++i) {
        const nrbf::Object& e = target(g, g.entries[arr.firstValue + i]);
        EXPECT_LT(e.id, 0);  // inline value objects carry negative ids
        EXPECT_EQ(g.classes[e.classIndex].name, "ProductType");
        int32_t v;
        std::memcpy(&v, &g.values[e.firstValue].bits, 4);
        values.push_back(v);
        records.push_back(uint8_t(bytes[e.offset]));
    }
    // An enum slot cannot be null, so the free slots are written as real objects holding 0, unlike
    // the null runs of the class lists above.
    EXPECT_EQ(values, (std::vector<int32_t>{23, 0, 0, 0}));
    EXPECT_EQ(records, (std::vector<uint8_t>{5, 1, 1, 1}));  // described once, then ClassWithId
}

TEST(SaveFile, RealisticSaveRoundTripsToTheSameBytes) {
    GameData d = fixtures::midGameSave();
    std::string bytes = NrbfWriter::write(d);
    GameData back = readBack(bytes);
    EXPECT_TRUE(back == d);
    // Comparing bytes asks for more than equal games: the second write must also repeat the ids,
    // the record order and the null runs. EXPECT_TRUE keeps a failure from printing two whole
    // binary files.
    EXPECT_TRUE(NrbfWriter::write(back) == bytes);
}

TEST(SaveFile, EveryTruncationIsRefusedWithAnOffsetInsideTheFile) {
    std::string bytes = NrbfWriter::write(fixtures::midGameSave());
    // The loop stops one short of the full size, since the complete save is valid. The last cut
    // loses just the final byte, so even a stream that lacks nothing but its end must be refused.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        GameData d;
        SaveError e;
        ASSERT_FALSE(SaveReader::read(std::string_view(bytes).substr(0, cut), d, e)) << "cut at " << cut;
        ASSERT_EQ(e.kind, SaveError::Kind::Corrupt);
        // Equality is allowed because a read that runs out of data may be reported at the very end
        // of the input.
        ASSERT_LE(e.offset, cut) << e.message;
        ASSERT_FALSE(e.message.empty());
    }
}

// A stream no writer of ours makes but the format allows: odd ids, arrays before their lists,
// references to objects defined later, a library declared late, an inline Game_Progress with its
// members in another order, a string defined after the member that refers to it, and class
// metadata reused from ids far from the usual numbering.
TEST(SaveFile, ReaderAcceptsAnyIdNumberingAndRecordOrder) {
    const int32_t lib = 77;
    Bytes b;
    b.header(900).library(lib);
    // The products array and its elements first, the list that owns them later.
    b.array(40, 2, "Products_Data", lib).ref(12).ref(2100000000);
    // Object 12 both is the first group and supplies the class description that object 2100000000
    // reuses. In the same way its inline main type, id -2000000000, describes the one with id -3.
    b.classRecord(SaveClass::Products_Data, 12, lib).ref(5000);
    b.classRecord(SaveClass::ProductMainType, -2000000000, lib).i32(1);
    b.null();  // single_Product_Data
    b.classWithId(2100000000, 12).null().classWithId(-3, -2000000000).i32(0).null();
    b.classRecord(SaveClass::GameData, 900, lib).f32(12.5f);
    b.ref(31);                             // products_Data, defined below
    for (int i = 0; i < 5; ++i) b.null();  // itemBoxMain .. taskData
    // The list {2, 0, 1} gives the order in which the members are described and written, so 3, 4,
    // 5 are storeLevel, customerStart and customerEnd. Read back by name they become
    // Game_Progress{4, 5, 3}; a reader that went by position would give {3, 4, 5}.
    b.classRecord(SaveClass::Game_Progress, 8, lib, {2, 0, 1}).i32(3).i32(4).i32(5);  // storeLevel first
    b.u8(1).i32(42).u8(0).ref(5000);  // shop_Status, counter, isWallColorSet, shopName
    // Seven integers from r to taskCounter, each holding its own position, so taskCounter, the
    // last, must come back as 6.
    for (int i = 0; i < 7; ++i) b.i32(i);
    b.f32(1.5f);
    // The list's members are its array (object 40), its size and its modification count.
    b.classRecord(SaveClass::ListProducts_Data, 31, lib).ref(40).i32(2).i32(9);
    b.string(5000, "Corner Shop");
    b.end();

    GameData d = readBack(b.s);
    EXPECT_EQ(d.Cash, 12.5f);
    ASSERT_TRUE(d.products_Data);
    EXPECT_EQ(d.products_Data->size(), 2);
    EXPECT_EQ(d.products_Data->capacity(), 2);
    EXPECT_EQ(d.products_Data->version(), 9);
    EXPECT_EQ((*d.products_Data)[0].name, "Corner Shop");
    EXPECT_EQ((*d.products_Data)[0].productMainType, ProductMainType::CARDS);
    EXPECT_FALSE((*d.products_Data)[1].name.has_value());
    EXPECT_EQ((*d.products_Data)[1].productMainType, ProductMainType::FURNITURE);
    // A fresh GameData has an empty shelf list, so this shows that a null in the stream replaces
    // what the constructor set up.
    EXPECT_FALSE(d.shelf_Data.has_value());
    ASSERT_TRUE(d.game_Progress);
    EXPECT_EQ(*d.game_Progress, (Game_Progress{4, 5, 3}));
    EXPECT_TRUE(d.shop_Status);
    EXPECT_EQ(d.counter, 42);
    EXPECT_EQ(d.shopName, "Corner Shop");
    EXPECT_EQ(d.taskCounter, 6);
    EXPECT_EQ(d.mouseValue, 1.5f);
}

// Hostile and broken streams: each is refused with a clear message, none allocates by trusting
// a count.
struct Broken {
    // Also the test's name suffix, so it must be unique and made of letters and digits. The
    // message field need only be a part of the reported text.
    const char* name;
    std::string bytes;
    SaveError::Kind kind;
    const char* message;
};

// A GameData whose list member `member` (1 = products_Data .. 6 = taskData) is the only one set,
// with its `_items` array written by `entries`.
Broken gameDataWithList(const char* name, const char* message, int member, SaveClass listClass,
                        int32_t arrayLength, int32_t size, void (*entries)(Bytes&)) {
    // Ids 1 to 4 are taken by the root, the library, the list and its array, so entries must
    // number any object it adds from 5 up. arrayLength and size are independent, which lets a case
    // make them disagree.
    Bytes b;
    b.header(1).library(2).classRecord(SaveClass::GameData, 1, 2).f32(0);
    for (int i = 1; i <= 6; ++i) i == member ? b.ref(3) : b.null();
    b.null().u8(0).i32(0).u8(0).null();
    // Seven integers and then mouseValue; the float can be written as an integer because zero has
    // the same four bytes in both.
    for (int i = 0; i < 8; ++i) b.i32(0);
    b.classRecord(listClass, 3, 2).ref(4).i32(size).i32(0);
    // The element's class name is looked up in the schema through the list class, so the array's
    // declared type fits whichever list is asked for.
    b.array(4, arrayLength, SaveSchema::get(SaveSchema::get(listClass).element).name, 2);
    // The array header has just been written, so entries must first supply the records that fill
    // its slots; whole objects may follow them.
    entries(b);
    b.end();
    return {name, b.s, SaveError::Kind::Corrupt, message};
}

Broken gameDataWithProducts(const char* name, const char* message, int32_t arrayLength, int32_t size,
                            void (*entries)(Bytes&)) {
    return gameDataWithList(name, message, 1, SaveClass::ListProducts_Data, arrayLength, size, entries);
}

std::vector<Broken> brokenStreams() {
    std::vector<Broken> v;
    v.push_back({"Empty", "", SaveError::Kind::Corrupt, "stream ends inside the serialization header"});
    v.push_back({"NotAStream", "PK\x03\x04 not a save at all", SaveError::Kind::Corrupt,
                 "not a binary-formatter stream"});
    {
        Bytes b;
        b.header(1).string(1, "hello").end();
        v.push_back(
            {"RootIsAString", b.s, SaveError::Kind::NotGameData, "root object is a string, not a GameData"});
    }
    {
        Bytes b;
        b.header(1)
            .library(2)
            .rec(RecordType::ClassWithMembersAndTypes)
            .i32(1)
            .str("GameData")
            .i32(0x7fffffff);
        // The stream ends right after the count, with no names behind it. The expected message is
        // about the number itself and not about a stream that ends early.
        v.push_back({"HugeMemberCount", b.s, SaveError::Kind::Corrupt, "member count 2147483647"});
    }
    {
        Bytes b;
        // The length is stored seven bits per byte, lowest first: four bytes of ff give 28 set
        // bits and 07 adds three more, making 2147483647. Only three bytes of text follow.
        b.header(1)
            .rec(RecordType::BinaryObjectString)
            .i32(1)
            .u8(0xff)
            .u8(0xff)
            .u8(0xff)
            .u8(0xff)
            .u8(0x07)
            .s += "abc";
        v.push_back({"HugeStringLength", b.s, SaveError::Kind::Corrupt, "runs past the end"});
    }
    {
        // A class whose one member is itself, every value written inline inside the last.
        Bytes b;
        b.header(1).library(2).rec(RecordType::ClassWithMembersAndTypes).i32(1).str("Nest").i32(1).str("n");
        // The first library id belongs to the member's type, the second to the class itself.
        b.u8(uint8_t(nrbf::BinaryType::Class)).str("Nest").i32(2).i32(2);
        // Each record stands where the previous object's member value belongs, so 100 of them
        // below put object -101 at the bottom, with the null as its member. Nesting costs only a
        // few bytes per level, which is why depth needs a limit of its own.
        for (int i = 0; i < 100; ++i) b.classWithId(-2 - i, 1);
        b.null().end();
        v.push_back({"DeepInlineNesting", b.s, SaveError::Kind::Corrupt, "nested too deeply"});
    }
    {
        Bytes b;
        b.header(1).library(2).classWithId(1, 99).end();
        v.push_back(
            {"ClassWithIdBeforeItsClass", b.s, SaveError::Kind::Corrupt, "which was not described before"});
    }
    {
        Bytes b;
        // Library 2 is declared but the class names 7. No member values follow, because the
        // refusal comes at the class record.
        b.header(1).library(2).classRecord(SaveClass::Game_Progress, 1, 7);
        v.push_back({"UndefinedLibrary", b.s, SaveError::Kind::Corrupt, "undefined library 7"});
    }
    {
        Bytes b;
        b.header(1).string(1, "a").string(1, "b").end();
        v.push_back({"DuplicateId", b.s, SaveError::Kind::Corrupt, "object id 1 used twice"});
    }
    {
        Bytes b;
        // A well-formed stream with the wrong class at its root, hence NotGameData and not
        // Corrupt.
        b.header(1).library(2).classRecord(SaveClass::Game_Progress, 1, 2).i32(1).i32(2).i32(3).end();
        v.push_back(
            {"RootIsAnotherClass", b.s, SaveError::Kind::NotGameData, "'Game_Progress', not a GameData"});
    }
    // The null run fills the array exactly, so the lengths agree and only the limit can refuse it.
    // Without one, a five-byte record would stand for over two billion slots.
    v.push_back(gameDataWithProducts("HugeArrayOfNulls", "exceeds the limit", 0x7fffffff, 0, [](Bytes& b) {
        b.rec(RecordType::ObjectNullMultiple).i32(0x7fffffff);
    }));
    v.push_back(gameDataWithProducts("NullRunOverrunsArray", "overruns the array", 4, 0,
                                     [](Bytes& b) { b.rec(RecordType::ObjectNullMultiple256).u8(9); }));
    v.push_back(gameDataWithProducts("SizeBeyondCapacity", "list size 5 does not fit its array of 4", 4, 5,
                                     [](Bytes& b) { b.rec(RecordType::ObjectNullMultiple256).u8(4); }));
    // The nulls fill all four slots correctly, but size 1 claims slot 0 as an element. Nulls are
    // accepted only behind the list's size.
    v.push_back(gameDataWithProducts("NullElementInsideSize", "is null", 4, 1,
                                     [](Bytes& b) { b.rec(RecordType::ObjectNullMultiple256).u8(4); }));
    // One reference and three nulls fill the four slots, leaving the unknown id as the sole reason
    // for refusal.
    v.push_back(gameDataWithProducts("UndefinedReference", "never defines", 4, 1, [](Bytes& b) {
        b.ref(12345).rec(RecordType::ObjectNullMultiple256).u8(3);
    }));
    v.push_back(gameDataWithProducts(
        "WrongElementClass", "found a 'Game_Progress' where a 'Products_Data' belongs", 1, 1,
        [](Bytes& b) { b.ref(5).classRecord(SaveClass::Game_Progress, 5, 2).i32(0).i32(0).i32(0); }));
    {
        Bytes b;
        b.header(1).library(2).classRecord(SaveClass::GameData, 1, 2).f32(0);
        for (int i = 0; i < 6; ++i) b.null();
        b.ref(3).u8(0).i32(0).u8(0).null();
        for (int i = 0; i < 8; ++i) b.i32(0);
        b.rec(RecordType::ClassWithMembersAndTypes).i32(3).str("Game_Progress").i32(3);
        b.str("customerStart").str("customerEnd").str("storeLevel").u8(0).u8(0).u8(0);
        // The value is written as the Single that the record declares, so the stream is consistent
        // in itself. The refusal comes from comparing the declared type with the one GameData
        // expects.
        b.u8(uint8_t(nrbf::PrimitiveType::Single)).u8(8).u8(8).i32(2).f32(1).i32(2).i32(3).end();
        v.push_back({"WrongMemberType", b.s, SaveError::Kind::Corrupt,
                     "member 'Game_Progress.customerStart' has the wrong type"});
    }
    // Each slot of a ProductType list is written back as a record, so a few bytes of nulls
    // here would become millions of records at the next save.
    v.push_back(gameDataWithList("ProductTypeSlotsBeyondTheRecordLimit",
                                 "300000 'ProductType' slots takes the save past its limit of 262144 records",
                                 5, SaveClass::ListProductType, 300000, 0,
                                 [](Bytes& b) { b.rec(RecordType::ObjectNullMultiple).i32(300000); }));
    {
        // shopName given as a typed Int32 instead of a string or null.
        Bytes b;
        b.header(1).library(2).classRecord(SaveClass::GameData, 1, 2).f32(0);
        // The six lists and game_Progress.
        for (int i = 0; i < 7; ++i) b.null();
        b.u8(0).i32(0).u8(0);
        b.rec(RecordType::MemberPrimitiveTyped).u8(uint8_t(nrbf::PrimitiveType::Int32)).i32(5);
        for (int i = 0; i < 8; ++i) b.i32(0);
        v.push_back({"PrimitiveWhereAStringBelongs", b.end().s, SaveError::Kind::Corrupt,
                     "a primitive value stands where a string or object belongs"});
    }
    {
        std::string good = NrbfWriter::write(GameData());
        v.push_back(
            {"TrailingBytes", good + "x", SaveError::Kind::Corrupt, "unexpected bytes after MessageEnd"});
    }
    return v;
}

class SaveFileBroken : public ::testing::TestWithParam<Broken> {};

TEST_P(SaveFileBroken, IsRefusedWithAClearMessage) {
    const Broken& p = GetParam();
    GameData d;
    SaveError e;
    // Fatal, because the checks below read e, which describes a refusal.
    ASSERT_FALSE(SaveReader::read(p.bytes, d, e));
    EXPECT_EQ(e.kind, p.kind);
    EXPECT_NE(e.message.find(p.message), std::string::npos) << e.describe();
    // Holds for the empty stream too, where 0 is the only offset allowed.
    EXPECT_LE(e.offset, p.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Streams, SaveFileBroken, ::testing::ValuesIn(brokenStreams()),
                         [](const ::testing::TestParamInfo<Broken>& i) { return std::string(i.param.name); });

}  // namespace
