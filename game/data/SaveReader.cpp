/*
 * Loading runs in two passes: NrbfReader turns the bytes into a graph of objects, values and class
 * definitions, then a Binder walks that graph from its root and copies it into a GameData. Before
 * an object's values are read, its file class is matched with the SaveSchema entry, and the
 * resulting position table is cached for later objects of that class. Failure travels up as false
 * or nullptr while the first error's message and offset stay in the SaveError. The walk fills a
 * local GameData, so the caller's object changes only on success. Fetching the bytes from disk is
 * a separate step that knows nothing of the format.
 */
#include "game/data/SaveReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/SaveSchema.h"
#include "game/data/nrbf/NrbfReader.h"

namespace {
using namespace nrbf;

// A file class matched against the schema: where each schema member sits in the file's order.
struct Binding {
    // In states 0 and -1 the slot table is empty or perhaps half filled, so members may be looked
    // up only through a binding that bind() returned.
    int state = 0;  // 0 not checked yet, 1 matches `cls`, -1 does not match any schema class
    SaveClass cls = SaveClass::Count;
    // Indexed by schema position, holding the file position. If a file lists RevealCardSave as
    // numberOfCards, productType, slot starts {1, 0}, and schema member 0 is read from the file's
    // second value.
    std::array<uint8_t, 32> slot{};  // no save class has more members
};

// Serves one read of one graph: bindings_ is sized from that graph's classes and records_ runs
// over the whole walk, so a Binder cannot be reused for another save.
class Binder {
public:
    // bindings_ gets its final size here. Callers hold pointers into it across nested reads, so it
    // must not grow later.
    Binder(const Graph& g, SaveError& e) : g_(g), err_(e) { bindings_.assign(g.classes.size(), Binding{}); }

    bool root(GameData& out) {
        const Object& o = g_.objects[size_t(g_.find(g_.rootId))];
        // The name is tested ahead of bind(), which would report a mismatch as Corrupt; a
        // well-formed stream holding something else must come out as NotGameData.
        if (o.kind != Object::Kind::Class || g_.classes[o.classIndex].name != "GameData") {
            err_.kind = SaveError::Kind::NotGameData;
            err_.offset = o.offset;
            err_.message = "the root object is " + describe(o) + ", not a GameData";
            return false;
        }
        return gameData(o, out);
    }

private:
    std::string describe(const Object& o) const {
        switch (o.kind) {
            case Object::Kind::Class:
                return "a '" + std::string(g_.classes[o.classIndex].name) + "'";
            case Object::Kind::String:
                return "a string";
            default:
                return "an array";
        }
    }

    // Returns false so that a check can end in `return fail(...)`. Only the first error is kept,
    // as it is the one closest to the cause; calls made while unwinding cannot replace it.
    bool fail(size_t at, std::string msg) {
        if (err_.kind == SaveError::Kind::None) {
            err_.kind = SaveError::Kind::Corrupt;
            err_.offset = at;
            err_.message = std::move(msg);
        }
        return false;
    }

    // Checks a file class against the schema class once and caches the member positions.
    const Binding* bind(const Object& o, SaveClass want) {
        Binding& b = bindings_[o.classIndex];
        const ClassDef& c = g_.classes[o.classIndex];
        const SaveClassInfo& info = SaveSchema::get(want);
        if (b.state == 0) {
            // Marked as refused before the check, so an early return needs no clean-up. matches()
            // has recorded the reason by then, which is why the state test below can return
            // nullptr without calling fail().
            b.state = -1;
            if (!matches(c, info, b)) return nullptr;
            b.state = 1;
            b.cls = want;
        }
        if (b.state < 0) return nullptr;
        // ProductType and ProductMainType both consist of a single Int32 `value__`. A class
        // already bound as one of them is refused here when it turns up where the other belongs.
        if (b.cls != want) {
            fail(o.offset, "found a '" + std::string(c.name) + "' where a '" + info.name + "' belongs");
            return nullptr;
        }
        return &b;
    }

    // Library ids are numbers local to the file, so the id is resolved to a name instead of being
    // compared with SaveSchema::kLibraryId. An id without a library gives false.
    bool gameLibrary(int32_t id) const {
        const Library* l = g_.library(id);
        return l && l->name == SaveSchema::kLibraryName;
    }

    // Equal member counts, plus each schema name found exactly once, prove that the file class has
    // no extra member, so no search in the other direction is needed. The nested loops run once
    // per file class because bind() caches the result.
    bool matches(const ClassDef& c, const SaveClassInfo& info, Binding& b) {
        if (c.name != info.name)
            return fail(c.offset,
                        "found a '" + std::string(c.name) + "' where a '" + info.name + "' belongs");
        if (c.system != info.system || (!c.system && !gameLibrary(c.libraryId)))
            return fail(c.offset, "class '" + info.name + "' is not from the expected library");
        if (c.memberCount != info.members.size())
            return fail(c.offset, "class '" + info.name + "' has " + std::to_string(c.memberCount) +
                                      " members, expected " + std::to_string(info.members.size()));
        for (size_t i = 0; i < info.members.size(); ++i) {
            const SaveMember& want = info.members[i];
            const Member* found = nullptr;
            for (uint32_t j = 0; j < c.memberCount; ++j) {
                const Member& m = g_.members[c.firstMember + j];
                if (m.name != want.name) continue;
                // The scan continues past the first hit so that a repeated name is reported as
                // such. Without this test the second hit would overwrite slot[i], and the error
                // would name some other member as missing.
                if (found)
                    return fail(c.offset, "class '" + info.name + "' lists member '" + want.name + "' twice");
                found = &m;
                b.slot[i] = uint8_t(j);
            }
            if (!found) return fail(c.offset, "class '" + info.name + "' has no member '" + want.name + "'");
            // What else must agree depends on the type. A string needs nothing more; a primitive
            // needs the same primitive type, or the bits of a float could be read as an integer. A
            // list's type name already contains the library name, so only plain classes have their
            // library id looked up.
            bool same = found->type == want.type;
            if (same && want.type == BinaryType::Primitive) same = found->primitive == want.primitive;
            if (same && want.type == BinaryType::SystemClass) same = found->typeName == want.typeName;
            if (same && want.type == BinaryType::Class)
                same = found->typeName == want.typeName && gameLibrary(found->libraryId);
            if (!same)
                return fail(c.offset, "member '" + info.name + "." + want.name + "' has the wrong type");
        }
        return true;
    }

    // Member values ---------------------------------------------------------------------------
    const Value& member(const Object& o, const Binding& b, size_t i) const {
        // Here i is the schema position, the order of the member lists in SaveSchema.cpp. The
        // literal indices in the readers below depend on it: inserting or moving a member there
        // means renumbering here.
        return g_.values[o.firstValue + b.slot[i]];
    }
    // The object a value stands for (inline or referenced), or nullptr for null.
    const Object* target(const Value& v) const {
        if (v.kind == Value::Kind::Object) return &g_.objects[v.index];
        if (v.kind == Value::Kind::Reference) return &g_.objects[size_t(g_.find(v.ref))];
        // A primitive ends up here as well, which is why callers that accept null ask
        // notPrimitive() first.
        return nullptr;
    }
    // A typed primitive where a string, list or record belongs would otherwise read as null.
    bool notPrimitive(const Object& owner, const Value& v) {
        if (v.kind != Value::Kind::Primitive) return true;
        return fail(owner.offset, "a primitive value stands where a string or object belongs");
    }
    int32_t i32(const Value& v) const {
        int32_t x;
        std::memcpy(&x, &v.bits, 4);
        return x;
    }
    float f32(const Value& v) const {
        float x;
        // The bits are copied, not converted, so the float comes out exactly as stored, NaN and
        // infinities included. Values are not range-checked during the walk; SaveLoadData runs
        // GameDataCheck on the finished result.
        std::memcpy(&x, &v.bits, 4);
        return x;
    }
    bool boolean(const Value& v) const { return (v.bits & 0xff) != 0; }

    bool string(const Object& owner, const Value& v, std::optional<std::string>& out) {
        if (!notPrimitive(owner, v)) return false;
        const Object* t = target(v);
        // Null and empty stay distinct: null clears the optional, while a zero-length string
        // object sets it to an empty string.
        if (!t) {
            out.reset();
            return true;
        }
        if (t->kind != Object::Kind::String)
            return fail(owner.offset, "a string member refers to " + describe(*t));
        out.emplace(t->text);
        return true;
    }

    template <class E>
    bool enumValue(const Object& owner, const Value& v, SaveClass cls, E& out) {
        const Object* t = target(v);
        // Enumerations are stored as objects with one Int32 member and, unlike strings and lists,
        // may not be null. A primitive in this place is refused here too, since target() gives
        // nullptr for it.
        if (!t) return fail(owner.offset, "an enumeration value is null");
        if (t->kind != Object::Kind::Class)
            return fail(owner.offset, "an enumeration member refers to " + describe(*t));
        const Binding* b = bind(*t, cls);
        if (!b) return false;
        // The number is cast as it stands; whether it matches a named enumerator is not checked.
        out = static_cast<E>(i32(member(*t, *b, 0)));
        return true;
    }

    bool count(const Object& o, int n = 1) {
        // Counts visits, not distinct objects: a record referenced from 1000 slots is copied 1000
        // times and adds 1000. Strings and the enumeration members of records are not counted.
        records_ += n;
        if (records_ <= SaveReader::kMaxRecords) return true;
        return fail(o.offset,
                    "the graph has more than " + std::to_string(SaveReader::kMaxRecords) + " records");
    }

    // Records ---------------------------------------------------------------------------------
    const Binding* record(const Value& v, const Object& owner, SaveClass cls, const Object*& o) {
        // Set before the checks, so the caller may use o only when the returned binding is not
        // nullptr.
        o = target(v);
        if (!o) return fail(owner.offset, "a '" + SaveSchema::get(cls).name + "' reference is null"), nullptr;
        if (o->kind != Object::Kind::Class)
            return fail(owner.offset,
                        "found " + describe(*o) + " where a '" + SaveSchema::get(cls).name + "' belongs"),
                   nullptr;
        if (!count(*o)) return nullptr;
        return bind(*o, cls);
    }

    // list() picks the element() overload from T at compile time, so the nesting depth is fixed by
    // the types and a reference cycle in the file cannot recurse forever. A failure can leave v
    // partly filled, which does no harm because read() drops the whole result.
    bool element(const Object& o, const Binding& b, Products_Data& v) {
        return string(o, member(o, b, 0), v.name) &&
               enumValue(o, member(o, b, 1), SaveClass::ProductMainType, v.productMainType) &&
               list(o, member(o, b, 2), SaveClass::ListSingle_Product_Data, v.single_Product_Data);
    }
    bool element(const Object& o, const Binding& b, Single_Product_Data& v) {
        if (!string(o, member(o, b, 0), v.productName) ||
            !enumValue(o, member(o, b, 1), SaveClass::ProductType, v.productType))
            return false;
        v.unitPrice = f32(member(o, b, 2));
        v.max_Product_Buy = i32(member(o, b, 3));
        v.numberOfProducts_Bought = i32(member(o, b, 4));
        v.placed_Objects = i32(member(o, b, 5));
        return true;
    }
    bool element(const Object& o, const Binding& b, Shelf_Data& v) {
        v.ID = i32(member(o, b, 0));
        return enumValue(o, member(o, b, 1), SaveClass::ProductType, v.furnitureType) &&
               list(o, member(o, b, 2), SaveClass::ListRacks_Data, v.racks);
    }
    bool element(const Object& o, const Binding& b, Racks_Data& v) {
        if (!enumValue(o, member(o, b, 0), SaveClass::ProductType, v.productType)) return false;
        v.rack_ID = i32(member(o, b, 1));
        v.productQuantity = i32(member(o, b, 2));
        v.rackPriceTag = f32(member(o, b, 3));
        return true;
    }
    bool element(const Object& o, const Binding& b, Game_Progress& v) {
        v.customerStart = i32(member(o, b, 0));
        v.customerEnd = i32(member(o, b, 1));
        v.storeLevel = i32(member(o, b, 2));
        return true;
    }
    bool element(const Object& o, const Binding& b, TaskDataSave& v) {
        if (!string(o, member(o, b, 0), v.taskName)) return false;
        v.ID = i32(member(o, b, 1));
        if (!string(o, member(o, b, 2), v.taskDescription)) return false;
        v.isCompleted = boolean(member(o, b, 3));
        return true;
    }
    bool element(const Object& o, const Binding& b, ItemBoxMain& v) {
        if (!enumValue(o, member(o, b, 0), SaveClass::ProductType, v.productType)) return false;
        v.box_ID = i32(member(o, b, 1));
        v.products_In_Box_Quantity = i32(member(o, b, 2));
        v.X_Value = f32(member(o, b, 3));
        v.Y_Value = f32(member(o, b, 4));
        v.Z_Value = f32(member(o, b, 5));
        return true;
    }
    bool element(const Object& o, const Binding& b, RevealCardSave& v) {
        if (!enumValue(o, member(o, b, 0), SaveClass::ProductType, v.productType)) return false;
        v.numberOfCards = i32(member(o, b, 1));
        return true;
    }

    // Rebuilds a .NET List from its backing array `_items`, the number of slots in use `_size`,
    // and `_version`. With size 3 and an array of 4, three items are read, the last slot is
    // ignored, and 4 is passed on as the capacity.
    template <class T>
    bool list(const Object& owner, const Value& v, SaveClass listClass, std::optional<List<T>>& out) {
        if (!notPrimitive(owner, v)) return false;
        const Object* lo = target(v);
        if (!lo) {
            out.reset();
            return true;
        }
        const SaveClassInfo& info = SaveSchema::get(listClass);
        if (lo->kind != Object::Kind::Class)
            return fail(owner.offset, "found " + describe(*lo) + " where a '" + info.name + "' belongs");
        if (!count(*lo)) return false;
        const Binding* b = bind(*lo, listClass);
        if (!b) return false;
        int32_t size = i32(member(*lo, *b, 1));
        int32_t version = i32(member(*lo, *b, 2));
        const Object* arr = target(member(*lo, *b, 0));
        if (!arr) return fail(lo->offset, "a list has no `_items` array");
        // The declared element type is checked here, so an array of the wrong class is refused
        // even when the list's size is 0.
        if (arr->kind != Object::Kind::Array || arr->elementType != BinaryType::Class ||
            arr->elementTypeName != info.arrayElementName || !gameLibrary(arr->elementLibraryId))
            return fail(arr->offset, "`_items` of a '" + info.name + "' is not an array of '" +
                                         info.arrayElementName + "'");
        if (arr->length > SaveReader::kMaxCapacity)
            return fail(arr->offset, "list capacity " + std::to_string(arr->length) +
                                         " exceeds the limit of " + std::to_string(SaveReader::kMaxCapacity));
        // Must come before the cast to size_t below, where a size of -1 would become a huge
        // number.
        if (size < 0 || size > arr->length)
            return fail(lo->offset, "list size " + std::to_string(size) + " does not fit its array of " +
                                        std::to_string(arr->length));
        // Every slot of a ProductType list is written back as a record of its own, so a tiny
        // run of nulls must not turn into millions of records at the next save.
        if constexpr (std::is_same_v<T, ProductType>) {
            // With 7 records counted so far and a limit of 262144, an array of 262137 slots still
            // passes and one of 262138 is refused, whatever the list's size. The sum is taken in
            // 64 bits, and passing the test makes the narrowing to int below harmless.
            if (records_ + int64_t(arr->length) > SaveReader::kMaxRecords)
                return fail(arr->offset, "a list of " + std::to_string(arr->length) +
                                             " 'ProductType' slots takes the save past its limit of " +
                                             std::to_string(SaveReader::kMaxRecords) + " records");
            records_ += int(arr->length);
        }
        std::vector<T> items;
        // The size is only a claim; each element needs an entry of its own in the file.
        items.reserve(std::min<size_t>(size_t(size), arr->valueCount));
        // Entries and slots can differ in number, because a run of nulls is one entry covering
        // several slots. The loop stops once size items are read, so nulls in the unused tail are
        // never looked at, while a null before that point is an error.
        for (uint32_t i = 0; i < arr->valueCount && int32_t(items.size()) < size; ++i) {
            const Value& e = g_.entries[arr->firstValue + i];
            if (e.kind == Value::Kind::Null || e.kind == Value::Kind::NullRun)
                return fail(arr->offset, "element " + std::to_string(items.size()) + " of a '" +
                                             info.arrayElementName + "' list is null");
            T& item = items.emplace_back();
            if constexpr (std::is_same_v<T, ProductType>) {
                if (!enumValue(*arr, e, SaveClass::ProductType, item)) return false;
            } else {
                const Object* eo;
                const Binding* eb = record(e, *arr, info.element, eo);
                if (!eb || !element(*eo, *eb, item)) return false;
            }
        }
        // out is replaced only after all elements were read. The array length goes along as the
        // capacity, separate from the number of items.
        out.emplace().restore(std::move(items), arr->length, version);
        return true;
    }

    bool gameData(const Object& o, GameData& d) {
        // record() counts and binds nested objects, but it needs an owner and a Value, which the
        // root lacks, so both steps are done directly.
        if (!count(o)) return false;
        const Binding* bp = bind(o, SaveClass::GameData);
        if (!bp) return false;
        const Binding& b = *bp;
        d.Cash = f32(member(o, b, 0));
        if (!list(o, member(o, b, 1), SaveClass::ListProducts_Data, d.products_Data) ||
            !list(o, member(o, b, 2), SaveClass::ListItemBoxMain, d.itemBoxMain) ||
            !list(o, member(o, b, 3), SaveClass::ListShelf_Data, d.shelf_Data) ||
            !list(o, member(o, b, 4), SaveClass::ListRevealCardSave, d.revealCardSave) ||
            !list(o, member(o, b, 5), SaveClass::ListProductType, d.specialCards) ||
            !list(o, member(o, b, 6), SaveClass::ListTaskDataSave, d.taskData))
            return false;
        const Value& gp = member(o, b, 7);
        if (!notPrimitive(o, gp)) return false;
        // A null game_Progress is allowed and clears the optional. record() refuses null, hence
        // the test before calling it.
        if (target(gp)) {
            const Object* po;
            const Binding* pb = record(gp, o, SaveClass::Game_Progress, po);
            if (!pb || !element(*po, *pb, d.game_Progress.emplace())) return false;
        } else {
            d.game_Progress.reset();
        }
        d.shop_Status = boolean(member(o, b, 8));
        d.counter = i32(member(o, b, 9));
        d.isWallColorSet = boolean(member(o, b, 10));
        if (!string(o, member(o, b, 11), d.shopName)) return false;
        d.r = i32(member(o, b, 12));
        d.g = i32(member(o, b, 13));
        d.b = i32(member(o, b, 14));
        d.a = i32(member(o, b, 15));
        d.currentMainProductIndex = i32(member(o, b, 16));
        d.selectedLanguageIndex = i32(member(o, b, 17));
        d.taskCounter = i32(member(o, b, 18));
        d.mouseValue = f32(member(o, b, 19));
        return true;
    }

    const Graph& g_;
    SaveError& err_;
    std::vector<Binding> bindings_;
    int records_ = 0;
};
}  // namespace

bool SaveReader::read(std::string_view bytes, GameData& out, SaveError& error) {
    // fail() writes only while kind is None, so an error left over from an earlier call would hide
    // the new one.
    error = {};
    // One graph per thread, kept between calls. Strings are copied out of it during the walk, so
    // the finished GameData does not depend on it.
    thread_local Graph graph;
    ParseError pe;
    if (!NrbfReader::parse(bytes, graph, pe)) {
        error.kind = SaveError::Kind::Corrupt;
        error.message = pe.message;
        error.offset = pe.offset;
        return false;
    }
    GameData result;
    Binder binder(graph, error);
    if (!binder.root(result)) return false;
    out = std::move(result);
    return true;
}

bool SaveReader::readFile(const std::string& path, std::string& bytes, std::string& error) {
    // Non-blocking, so a named pipe or a device at the path is refused below instead of waiting
    // forever for a writer; on a regular file the flag changes nothing.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = false;
    // Asks the open descriptor, not the path, so the checks and the read concern the same file
    // even if the path is replaced in the meantime.
    if (::fstat(fd, &st) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = path + (S_ISDIR(st.st_mode) ? " is a folder, not a save file" : " is not a regular file");
    } else if (st.st_size > kMaxFileBytes) {
        error = path + ": at byte " + std::to_string(kMaxFileBytes) + ": the file has " +
                std::to_string(st.st_size) + " bytes, more than a save can hold";
    } else {
        // An empty file skips the loop and succeeds with empty bytes; judging the content is left
        // to read().
        bytes.resize(size_t(st.st_size));
        size_t got = 0;
        ok = true;
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            // A signal interrupted the call before any data arrived, so it is simply repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot read " + path + ": " + std::strerror(errno);
                ok = false;
                break;
            }
            // The file ended before the size fstat() reported. This still counts as success, with
            // bytes cut to what arrived; anything appended after fstat() is not read.
            if (n == 0) break;
            got += size_t(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    return ok;
}
