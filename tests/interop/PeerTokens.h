#pragma once
// The interop peer's token stream for a GameData: one line per value, fields in declaration
// order, depth first (see Peer.cs). Equal streams mean equal graphs, field for field, including
// list capacities and modification counts and the exact bits of every float.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/data/GameData.h"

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

inline std::string tokens(const GameData& d) {
    Tokens t;
    t.line("GameData", "obj");
    t.f("Cash", d.Cash);
    t.list("products_Data", d.products_Data, [&](const Products_Data& p) {
        t.line("-", "obj");
        t.s("name", p.name);
        t.e("productMainType", p.productMainType);
        t.list("single_Prouct_Data", p.single_Product_Data, [&](const Single_Product_Data& s) {
            t.line("-", "obj");
            t.s("productName", s.productName);
            t.e("productType", s.productType);
            t.f("unitPrice", s.unitPrice);
            t.i("max_Product_Buy", s.max_Product_Buy);
            t.i("numberOfProducts_Bought", s.numberOfProducts_Bought);
            t.i("placed_Objects", s.placed_Objects);
        });
    });
    t.list("itemBoxMain", d.itemBoxMain, [&](const ItemBoxMain& b) {
        t.line("-", "obj");
        t.e("productType", b.productType);
        t.i("box_ID", b.box_ID);
        t.i("products_In_Box_Quantity", b.products_In_Box_Quantity);
        t.f("X_Value", b.X_Value);
        t.f("Y_Value", b.Y_Value);
        t.f("Z_Value", b.Z_Value);
    });
    t.list("shelf_Data", d.shelf_Data, [&](const Shelf_Data& s) {
        t.line("-", "obj");
        t.i("ID", s.ID);
        t.e("furnitureType", s.furnitureType);
        t.list("racks", s.racks, [&](const Racks_Data& r) {
            t.line("-", "obj");
            t.e("productType", r.productType);
            t.i("rack_ID", r.rack_ID);
            t.i("productQuantity", r.productQuantity);
            t.f("rackPriceTag", r.rackPriceTag);
        });
    });
    t.list("revealCardSave", d.revealCardSave, [&](const RevealCardSave& r) {
        t.line("-", "obj");
        t.e("productType", r.productType);
        t.i("numberOfCards", r.numberOfCards);
    });
    t.list("specialCards", d.specialCards, [&](ProductType p) { t.e("-", p); });
    t.list("taskData", d.taskData, [&](const TaskDataSave& k) {
        t.line("-", "obj");
        t.s("taskName", k.taskName);
        t.i("ID", k.ID);
        t.s("taskDescription", k.taskDescription);
        t.b("isCompleted", k.isCompleted);
    });
    if (d.game_Progress) {
        t.line("game_Progress", "obj");
        t.i("customerStart", d.game_Progress->customerStart);
        t.i("customerEnd", d.game_Progress->customerEnd);
        t.i("storeLevel", d.game_Progress->storeLevel);
    } else {
        t.line("game_Progress", "null");
    }
    t.b("shop_Status", d.shop_Status);
    t.i("counter", d.counter);
    t.b("isWallColorSet", d.isWallColorSet);
    t.s("shopName", d.shopName);
    t.i("r", d.r);
    t.i("g", d.g);
    t.i("b", d.b);
    t.i("a", d.a);
    t.i("currentMainProductIndex", d.currentMainProductIndex);
    t.i("selectedLanguageIndex", d.selectedLanguageIndex);
    t.i("taskCounter", d.taskCounter);
    t.f("mouseValue", d.mouseValue);
    return t.text;
}

}  // namespace peer
