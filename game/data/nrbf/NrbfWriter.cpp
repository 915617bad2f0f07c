#include "game/data/nrbf/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/SaveSchema.h"

static_assert(std::endian::native == std::endian::little, "the save format is little-endian");

namespace {
using nrbf::RecordType;

struct Pending {
    const void* object;
    SaveClass kind;  // a record class, a list class, or a list class standing for its array
    bool isArray;
    int32_t id;
};

// Reused between saves so a save allocates nothing once warmed up.
struct WriterState {
    std::string* out = nullptr;
    int32_t nextId = 1;
    int32_t lastRefId = 0;  // id of the reference-type object met last
    std::array<int32_t, kSaveClassCount> classFirstId{};
    std::array<int32_t, kSaveClassCount> emptyArrayId{};
    std::unordered_map<std::string_view, int32_t> strings;
    std::vector<Pending> queue;

    void reset(std::string& o) {
        out = &o;
        o.clear();
        nextId = 1;
        lastRefId = 0;
        classFirstId.fill(0);
        emptyArrayId.fill(0);
        strings.clear();
        queue.clear();
    }

    void byte(uint8_t b) { out->push_back(static_cast<char>(b)); }
    void rec(RecordType t) { byte(static_cast<uint8_t>(t)); }
    void i32(int32_t v) {
        char b[4];
        std::memcpy(b, &v, 4);
        out->append(b, 4);
    }
    void f32(float v) {
        char b[4];
        std::memcpy(b, &v, 4);
        out->append(b, 4);
    }
    void boolean(bool v) { byte(v ? 1 : 0); }

    // A class record header: full description the first time, ClassWithId afterwards.
    void classHeader(SaveClass c, int32_t id) {
        const SaveClassInfo& info = SaveSchema::get(c);
        int32_t& first = classFirstId[static_cast<size_t>(c)];
        if (first != 0) {
            rec(RecordType::ClassWithId);
            i32(id);
            i32(first);
            return;
        }
        first = id;
        rec(info.system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        i32(id);
        out->append(info.metadata);
    }

    void enumValue(SaveClass c, int32_t value) {
        classHeader(c, -(nextId++));
        i32(value);
    }

    // A member or slot that refers to an object written later.
    void reference(const void* object, SaveClass kind, bool isArray = false) {
        int32_t id = nextId++;
        lastRefId = id;
        queue.push_back({object, kind, isArray, id});
        rec(RecordType::MemberReference);
        i32(id);
    }
    template <class L>
    void listMember(const std::optional<L>& list, SaveClass kind) {
        if (!list) return rec(RecordType::ObjectNull);
        reference(&*list, kind);
    }

    void string(const std::optional<std::string>& s) {
        if (!s) return rec(RecordType::ObjectNull);
        auto [it, isNew] = strings.try_emplace(std::string_view(*s), 0);
        if (isNew) {
            it->second = nextId++;
            lastRefId = it->second;
            rec(RecordType::BinaryObjectString);
            i32(it->second);
            appendLengthPrefixed(*out, *s);
            return;
        }
        if (it->second != lastRefId) ++nextId;  // a repeat takes a number unless it was just met
        lastRefId = it->second;
        rec(RecordType::MemberReference);
        i32(it->second);
    }

    void nullRun(int32_t n) {
        if (n <= 0) return;
        if (n == 1) {
            rec(RecordType::ObjectNull);
        } else if (n < 256) {
            rec(RecordType::ObjectNullMultiple256);
            byte(static_cast<uint8_t>(n));
        } else {
            rec(RecordType::ObjectNullMultiple);
            i32(n);
        }
    }

    template <class T>
    void listObject(const List<T>& list, SaveClass kind, int32_t id) {
        classHeader(kind, id);
        if (list.capacity() == 0) {
            int32_t& shared = emptyArrayId[static_cast<size_t>(kind)];
            if (shared == 0) {
                reference(&list, kind, true);
                shared = lastRefId;
            } else {
                if (shared != lastRefId) ++nextId;
                lastRefId = shared;
                rec(RecordType::MemberReference);
                i32(shared);
            }
        } else {
            reference(&list, kind, true);
        }
        i32(list.size());
        i32(list.version());
    }

    template <class T>
    void arrayObject(const List<T>& list, SaveClass kind, int32_t id) {
        const SaveClassInfo& info = SaveSchema::get(kind);
        rec(RecordType::BinaryArray);
        i32(id);
        byte(static_cast<uint8_t>(nrbf::BinaryArrayType::Single));
        i32(1);
        i32(list.capacity());
        out->append(info.arrayTypeInfo);
        if constexpr (std::is_same_v<T, ProductType>) {
            for (ProductType t : list) enumValue(SaveClass::ProductType, static_cast<int32_t>(t));
            for (int i = list.size(); i < list.capacity(); ++i) enumValue(SaveClass::ProductType, 0);
        } else {
            for (const T& item : list) reference(&item, info.element);
            nullRun(list.capacity() - list.size());
        }
    }

    void gameData(const GameData& d, int32_t id) {
        classHeader(SaveClass::GameData, id);
        f32(d.Cash);
        listMember(d.products_Data, SaveClass::ListProducts_Data);
        listMember(d.itemBoxMain, SaveClass::ListItemBoxMain);
        listMember(d.shelf_Data, SaveClass::ListShelf_Data);
        listMember(d.revealCardSave, SaveClass::ListRevealCardSave);
        listMember(d.specialCards, SaveClass::ListProductType);
        listMember(d.taskData, SaveClass::ListTaskDataSave);
        if (d.game_Progress)
            reference(&*d.game_Progress, SaveClass::Game_Progress);
        else
            rec(RecordType::ObjectNull);
        boolean(d.shop_Status);
        i32(d.counter);
        boolean(d.isWallColorSet);
        string(d.shopName);
        i32(d.r);
        i32(d.g);
        i32(d.b);
        i32(d.a);
        i32(d.currentMainProductIndex);
        i32(d.selectedLanguageIndex);
        i32(d.taskCounter);
        f32(d.mouseValue);
    }

    void object(const Pending& p) {
        const void* o = p.object;
        switch (p.kind) {
            case SaveClass::GameData:
                return gameData(*static_cast<const GameData*>(o), p.id);
            case SaveClass::Products_Data: {
                auto& v = *static_cast<const Products_Data*>(o);
                classHeader(p.kind, p.id);
                string(v.name);
                enumValue(SaveClass::ProductMainType, static_cast<int32_t>(v.productMainType));
                return listMember(v.single_Product_Data, SaveClass::ListSingle_Product_Data);
            }
            case SaveClass::Single_Product_Data: {
                auto& v = *static_cast<const Single_Product_Data*>(o);
                classHeader(p.kind, p.id);
                string(v.productName);
                enumValue(SaveClass::ProductType, static_cast<int32_t>(v.productType));
                f32(v.unitPrice);
                i32(v.max_Product_Buy);
                i32(v.numberOfProducts_Bought);
                return i32(v.placed_Objects);
            }
            case SaveClass::Shelf_Data: {
                auto& v = *static_cast<const Shelf_Data*>(o);
                classHeader(p.kind, p.id);
                i32(v.ID);
                enumValue(SaveClass::ProductType, static_cast<int32_t>(v.furnitureType));
                return listMember(v.racks, SaveClass::ListRacks_Data);
            }
            case SaveClass::Racks_Data: {
                auto& v = *static_cast<const Racks_Data*>(o);
                classHeader(p.kind, p.id);
                enumValue(SaveClass::ProductType, static_cast<int32_t>(v.productType));
                i32(v.rack_ID);
                i32(v.productQuantity);
                return f32(v.rackPriceTag);
            }
            case SaveClass::Game_Progress: {
                auto& v = *static_cast<const Game_Progress*>(o);
                classHeader(p.kind, p.id);
                i32(v.customerStart);
                i32(v.customerEnd);
                return i32(v.storeLevel);
            }
            case SaveClass::TaskDataSave: {
                auto& v = *static_cast<const TaskDataSave*>(o);
                classHeader(p.kind, p.id);
                string(v.taskName);
                i32(v.ID);
                string(v.taskDescription);
                return boolean(v.isCompleted);
            }
            case SaveClass::ItemBoxMain: {
                auto& v = *static_cast<const ItemBoxMain*>(o);
                classHeader(p.kind, p.id);
                enumValue(SaveClass::ProductType, static_cast<int32_t>(v.productType));
                i32(v.box_ID);
                i32(v.products_In_Box_Quantity);
                f32(v.X_Value);
                f32(v.Y_Value);
                return f32(v.Z_Value);
            }
            case SaveClass::RevealCardSave: {
                auto& v = *static_cast<const RevealCardSave*>(o);
                classHeader(p.kind, p.id);
                enumValue(SaveClass::ProductType, static_cast<int32_t>(v.productType));
                return i32(v.numberOfCards);
            }
#define QM_LIST_CASE(K, T)                                                                \
    case SaveClass::K:                                                                    \
        if (p.isArray) return arrayObject(*static_cast<const List<T>*>(o), p.kind, p.id); \
        return listObject(*static_cast<const List<T>*>(o), p.kind, p.id);
                QM_LIST_CASE(ListProducts_Data, Products_Data)
                QM_LIST_CASE(ListItemBoxMain, ItemBoxMain)
                QM_LIST_CASE(ListShelf_Data, Shelf_Data)
                QM_LIST_CASE(ListRevealCardSave, RevealCardSave)
                QM_LIST_CASE(ListProductType, ProductType)
                QM_LIST_CASE(ListTaskDataSave, TaskDataSave)
                QM_LIST_CASE(ListSingle_Product_Data, Single_Product_Data)
                QM_LIST_CASE(ListRacks_Data, Racks_Data)
#undef QM_LIST_CASE
            case SaveClass::ProductType:
            case SaveClass::ProductMainType:
            case SaveClass::Count:
                break;  // enumerations are always inline
        }
    }

    void run(const GameData& root) {
        rec(RecordType::SerializedStreamHeader);
        i32(1);   // root id
        i32(-1);  // header id
        i32(1);   // major version
        i32(0);   // minor version
        int32_t rootId = nextId++;
        rec(RecordType::BinaryLibrary);
        lastRefId = nextId;
        i32(nextId++);  // the game library takes the id after the root's
        appendLengthPrefixed(*out, SaveSchema::kLibraryName);
        queue.push_back({&root, SaveClass::GameData, false, rootId});
        for (size_t i = 0; i < queue.size(); ++i) {
            Pending p = queue[i];  // object() appends to the queue
            object(p);
        }
        rec(RecordType::MessageEnd);
    }
};
}  // namespace

void NrbfWriter::write(const GameData& data, std::string& out) {
    thread_local WriterState state;
    state.reset(out);
    state.run(data);
    state.out = nullptr;
}

std::string NrbfWriter::write(const GameData& data) {
    std::string out;
    write(data, out);
    return out;
}
