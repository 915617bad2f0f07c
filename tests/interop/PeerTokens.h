#pragma once
// The interop peer's token stream for a GameData: one line per value, fields in declaration
// order, depth first (see Peer.cs). Equal streams mean equal graphs, field for field, including
// list capacities and modification counts and the exact bits of every float. Every class and
// member name is read from the save's schema, the one place the stored spellings are defined, so
// the peer's .NET classes check those constants and no copy of them.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/data/GameData.h"
#include "game/data/SaveSchema.h"

namespace peer {

class Tokens {
public:
    std::string text;

    void f(const char* n, float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%08x", bits);
        line(n, std::string("f ") + buf);
    }
    void i(const char* n, int32_t v) { line(n, "i " + std::to_string(v)); }
    void b(const char* n, bool v) { line(n, v ? "b 1" : "b 0"); }
    void e(const char* n, ProductType v) { line(n, "e " + std::to_string(int(v))); }
    void e(const char* n, ProductMainType v) { line(n, "e " + std::to_string(int(v))); }
    void s(const char* n, const std::optional<std::string>& v) {
        if (!v) return line(n, "null");
        if (v->empty()) return line(n, "s -");
        std::string hex;
        char buf[4];
        for (unsigned char c : *v) {
            std::snprintf(buf, sizeof buf, "%02x", c);
            hex += buf;
        }
        line(n, "s " + hex);
    }
    template <class T, class F>
    void list(const char* n, const std::optional<List<T>>& l, F each) {
        if (!l) return line(n, "null");
        line(n, "list " + std::to_string(l->capacity()) + " " + std::to_string(l->size()) + " " +
                    std::to_string(l->version()));
        for (const T& x : *l) each(x);
    }
    void line(const char* n, const std::string& rest) {
        text += n;
        text += ' ';
        text += rest;
        text += '\n';
    }
};

// The values of one object of a saved class, named by the schema's members in their order. A value
// too many or too few shows in the stream, so the comparison with the peer's fails.
class Members {
public:
    Members(Tokens& t, SaveClass c) : t_(t), info_(SaveSchema::get(c)) {}
    Members(const Members&) = delete;
    ~Members() {
        if (next_ != info_.members.size()) t_.line("<members left unwritten>", info_.name);
    }
    void f(float v) { t_.f(next(), v); }
    void i(int32_t v) { t_.i(next(), v); }
    void b(bool v) { t_.b(next(), v); }
    template <class E>
    void e(E v) {
        t_.e(next(), v);
    }
    void s(const std::optional<std::string>& v) { t_.s(next(), v); }
    template <class T, class F>
    void list(const std::optional<List<T>>& l, F each) {
        t_.list(next(), l, each);
    }
    // A member holding an object: its line, then `each` writes the object's own members.
    template <class F>
    void object(bool present, F each) {
        t_.line(next(), present ? "obj" : "null");
        if (present) each();
    }

private:
    const char* next() {
        return next_ < info_.members.size() ? info_.members[next_++].name.c_str() : "<no such member>";
    }
    Tokens& t_;
    const SaveClassInfo& info_;
    size_t next_ = 0;
};

// A list element that is an object of class `c`.
template <class F>
void element(Tokens& t, SaveClass c, F each) {
    t.line("-", "obj");
    Members m(t, c);
    each(m);
}

inline std::string tokens(const GameData& d) {
    using C = SaveClass;
    Tokens t;
    t.line(SaveSchema::get(C::GameData).name.c_str(), "obj");
    {
        Members g(t, C::GameData);
        g.f(d.Cash);
        g.list(d.products_Data, [&](const Products_Data& p) {
            element(t, C::Products_Data, [&](Members& m) {
                m.s(p.name);
                m.e(p.productMainType);
                m.list(p.single_Product_Data, [&](const Single_Product_Data& s) {
                    element(t, C::Single_Product_Data, [&](Members& n) {
                        n.s(s.productName);
                        n.e(s.productType);
                        n.f(s.unitPrice);
                        n.i(s.max_Product_Buy);
                        n.i(s.numberOfProducts_Bought);
                        n.i(s.placed_Objects);
                    });
                });
            });
        });
        g.list(d.itemBoxMain, [&](const ItemBoxMain& b) {
            element(t, C::ItemBoxMain, [&](Members& m) {
                m.e(b.productType);
                m.i(b.box_ID);
                m.i(b.products_In_Box_Quantity);
                m.f(b.X_Value);
                m.f(b.Y_Value);
                m.f(b.Z_Value);
            });
        });
        g.list(d.shelf_Data, [&](const Shelf_Data& s) {
            element(t, C::Shelf_Data, [&](Members& m) {
                m.i(s.ID);
                m.e(s.furnitureType);
                m.list(s.racks, [&](const Racks_Data& r) {
                    element(t, C::Racks_Data, [&](Members& n) {
                        n.e(r.productType);
                        n.i(r.rack_ID);
                        n.i(r.productQuantity);
                        n.f(r.rackPriceTag);
                    });
                });
            });
        });
        g.list(d.revealCardSave, [&](const RevealCardSave& r) {
            element(t, C::RevealCardSave, [&](Members& m) {
                m.e(r.productType);
                m.i(r.numberOfCards);
            });
        });
        g.list(d.specialCards, [&](ProductType p) { t.e("-", p); });
        g.list(d.taskData, [&](const TaskDataSave& k) {
            element(t, C::TaskDataSave, [&](Members& m) {
                m.s(k.taskName);
                m.i(k.ID);
                m.s(k.taskDescription);
                m.b(k.isCompleted);
            });
        });
        g.object(bool(d.game_Progress), [&] {
            Members m(t, C::Game_Progress);
            m.i(d.game_Progress->customerStart);
            m.i(d.game_Progress->customerEnd);
            m.i(d.game_Progress->storeLevel);
        });
        g.b(d.shop_Status);
        g.i(d.counter);
        g.b(d.isWallColorSet);
        g.s(d.shopName);
        g.i(d.r);
        g.i(d.g);
        g.i(d.b);
        g.i(d.a);
        g.i(d.currentMainProductIndex);
        g.i(d.selectedLanguageIndex);
        g.i(d.taskCounter);
        g.f(d.mouseValue);
    }
    return t.text;
}

}  // namespace peer
