/*
 * Converts a GameData to indented JSON text and back. Out builds the text by hand, with put
 * overloads that recurse through optionals, lists and structs; In walks the tree parsed by
 * nlohmann::json with matching get overloads and keeps the path of the value at hand for its
 * messages. The two halves must name the same keys: the reader refuses an unknown key as well as a
 * missing one, so a new struct member needs a line in put, a line in get and an entry in get's key
 * list.
 */
#include "game/data/GameDataJson.h"

#include "game/data/SaveSchema.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/data/GameData.h"

namespace {
using nlohmann::json;

// Writing ---------------------------------------------------------------------------------------
class Out {
public:
    std::string s;

    void open(char c) {
        s.push_back(c);
        ++depth_;
        first_ = true;
    }
    void close(char c) {
        --depth_;
        // An empty container closes on the same line, as []; otherwise the bracket goes on a line
        // of its own, at the outer depth.
        if (!first_) newline();
        s.push_back(c);
        // The closed container is itself an entry of the one around it, so the next item there
        // needs a comma.
        first_ = false;
    }
    void key(const char* k) {
        item();
        str(k);
        s += ": ";
    }
    void item() {
        if (!first_) s.push_back(',');
        newline();
        first_ = false;
    }
    void null() { s += "null"; }
    void boolean(bool v) { s += v ? "true" : "false"; }
    void integer(int32_t v) { s += std::to_string(v); }
    void number(float v) {
        // JSON has no number for these values, so they go out as strings, which In::get for a
        // float turns back.
        if (std::isnan(v)) return str("NaN");
        if (std::isinf(v)) return str(v > 0 ? "Infinity" : "-Infinity");
        if (v == 0 && std::signbit(v)) return void(s += "-0.0");  // JSON readers take "-0" for the integer 0
        char buf[32];
        // Gives the shortest digits that identify the float, whatever the locale: 0.1f becomes
        // 0.1, and 5.0f becomes 5, which the float reader takes as well. Such text is far shorter
        // than the buffer.
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, r.ptr);
    }
    void str(std::string_view v) {
        s.push_back('"');
        for (size_t i = 0; i < v.size();) {
            unsigned char c = static_cast<unsigned char>(v[i]);
            if (c == '"' || c == '\\') {
                s.push_back('\\');
                s.push_back(char(c));
                ++i;
            } else if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                s += buf;
                ++i;
            } else if (c < 0x80) {
                s.push_back(char(c));
                ++i;
            } else {
                size_t n = utf8Length(v, i);
                if (n == 0) {
                    s += "\xEF\xBF\xBD";  // not UTF-8: the replacement character, as .NET decodes it
                    // Steps over one byte, so the rest is examined afresh: the bytes c3 28 give
                    // one replacement character and then the parenthesis.
                    ++i;
                } else {
                    s.append(v.substr(i, n));
                    i += n;
                }
            }
        }
        s.push_back('"');
    }

private:
    // Returns the length in bytes of the UTF-8 sequence at i, or 0 if it is malformed or cut off
    // by the end of v.
    static size_t utf8Length(std::string_view v, size_t i) {
        unsigned char c = static_cast<unsigned char>(v[i]);
        // The lead byte sets the length. c0 and c1 could begin nothing but overlong forms, and f5
        // and above lie past the last code point, so they give 0, as does a stray continuation
        // byte.
        size_t n = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
        if (n == 0 || i + n > v.size()) return 0;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(v[i + k]) & 0xc0) != 0x80) return 0;
        // Drops the length bits of the lead byte, then adds six bits per continuation byte: e2 82
        // ac goes 0x2, 0x82, 0x20ac.
        uint32_t cp = n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(v[i + k]) & 0x3f);
        // Refuses longer forms of values that fit in fewer bytes, the surrogates d800 to dfff, and
        // values above 10ffff: e0 80 80 decodes to 0 and ed a0 80 to d800. Two-byte forms need no
        // test, since a lead of c2 already gives at least 0x80.
        if ((n == 3 && (cp < 0x800 || (cp >= 0xd800 && cp < 0xe000))) ||
            (n == 4 && (cp < 0x10000 || cp > 0x10ffff)))
            return 0;
        return n;
    }
    void newline() {
        s.push_back('\n');
        s.append(size_t(depth_) * 2, ' ');
    }
    int depth_ = 0;
    bool first_ = true;
};

void put(Out& o, const std::optional<std::string>& v) {
    v ? o.str(*v) : o.null();
}
void put(Out& o, float v) {
    o.number(v);
}
void put(Out& o, int32_t v) {
    o.integer(v);
}
void put(Out& o, bool v) {
    o.boolean(v);
}
// Written as its number, so a value outside the enumeration survives a round trip.
void put(Out& o, ProductType v) {
    o.integer(static_cast<int32_t>(v));
}
void put(Out& o, ProductMainType v) {
    o.integer(static_cast<int32_t>(v));
}
void put(Out& o, const Products_Data& v);
void put(Out& o, const Single_Product_Data& v);
void put(Out& o, const Shelf_Data& v);
void put(Out& o, const Racks_Data& v);
void put(Out& o, const Game_Progress& v);
void put(Out& o, const TaskDataSave& v);
void put(Out& o, const ItemBoxMain& v);
void put(Out& o, const RevealCardSave& v);

template <class T>
void put(Out& o, const std::optional<T>& v) {
    // An absent list is written as null, an empty one as [], and the reader keeps them apart.
    if (!v) return o.null();
    put(o, *v);
}
template <class T>
void put(Out& o, const List<T>& list) {
    o.open('[');
    for (const T& e : list) {
        o.item();
        put(o, e);
    }
    o.close(']');
}
template <class T>
void field(Out& o, const char* name, const T& v) {
    o.key(name);
    put(o, v);
}

// Members go out in the order of the calls; the reader finds them by key, so the order shapes the
// text alone.
void put(Out& o, const Products_Data& v) {
    o.open('{');
    field(o, "name", v.name);
    field(o, "productMainType", v.productMainType);
    field(o, kSingleProductDataListName, v.single_Product_Data);
    o.close('}');
}
void put(Out& o, const Single_Product_Data& v) {
    o.open('{');
    field(o, "productName", v.productName);
    field(o, "productType", v.productType);
    field(o, "unitPrice", v.unitPrice);
    field(o, "max_Product_Buy", v.max_Product_Buy);
    field(o, "numberOfProducts_Bought", v.numberOfProducts_Bought);
    field(o, "placed_Objects", v.placed_Objects);
    o.close('}');
}
void put(Out& o, const Shelf_Data& v) {
    o.open('{');
    field(o, "ID", v.ID);
    field(o, "furnitureType", v.furnitureType);
    field(o, "racks", v.racks);
    o.close('}');
}
void put(Out& o, const Racks_Data& v) {
    o.open('{');
    field(o, "productType", v.productType);
    field(o, "rack_ID", v.rack_ID);
    field(o, "productQuantity", v.productQuantity);
    field(o, "rackPriceTag", v.rackPriceTag);
    o.close('}');
}
void put(Out& o, const Game_Progress& v) {
    o.open('{');
    field(o, "customerStart", v.customerStart);
    field(o, "customerEnd", v.customerEnd);
    field(o, "storeLevel", v.storeLevel);
    o.close('}');
}
void put(Out& o, const TaskDataSave& v) {
    o.open('{');
    field(o, "taskName", v.taskName);
    field(o, "ID", v.ID);
    field(o, "taskDescription", v.taskDescription);
    field(o, "isCompleted", v.isCompleted);
    o.close('}');
}
void put(Out& o, const ItemBoxMain& v) {
    o.open('{');
    field(o, "productType", v.productType);
    field(o, "box_ID", v.box_ID);
    field(o, "products_In_Box_Quantity", v.products_In_Box_Quantity);
    field(o, "X_Value", v.X_Value);
    field(o, "Y_Value", v.Y_Value);
    field(o, "Z_Value", v.Z_Value);
    o.close('}');
}
void put(Out& o, const RevealCardSave& v) {
    o.open('{');
    field(o, "productType", v.productType);
    field(o, "numberOfCards", v.numberOfCards);
    o.close('}');
}

// Reading ---------------------------------------------------------------------------------------
struct ReadError {
    // Thrown by In::fail to leave any depth of nesting at once; GameDataJson::read catches it and
    // passes on the message.
    std::string message;
};

class In {
public:
    // Place of the value being read, such as $.shelf_Data[3].racks[0].rack_ID. Whoever extends it
    // for a child puts it back afterwards.
    std::string path = "$";

    [[noreturn]] void fail(const std::string& what) const { throw ReadError{path + ": " + what}; }

    void get(const json& j, float& v) {
        if (j.is_number()) {
            double d = j.get<double>();
            // The shortest text of the largest float, 3.4028235e+38, lies slightly above that
            // float when read as a double, so a strict limit would refuse what Out itself writes.
            // 1e39 is refused.
            if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()) * (1 + 1e-7))
                fail("number out of range for a float");
            v = static_cast<float>(d);
            return;
        }
        if (j.is_string()) {
            // Matches the three spellings Out::number writes, letter for letter; other strings,
            // such as "1.5", fall through to the failure.
            const auto& s = j.get_ref<const std::string&>();
            if (s == "NaN") return void(v = std::numeric_limits<float>::quiet_NaN());
            if (s == "Infinity") return void(v = std::numeric_limits<float>::infinity());
            if (s == "-Infinity") return void(v = -std::numeric_limits<float>::infinity());
        }
        fail("expected a number");
    }
    void get(const json& j, int32_t& v) {
        // A number written with a fraction, such as 5.0, is a float to the parser and is refused.
        // 2147483648 is an integer but one past the range, so it falls through to the failure.
        if (j.is_number_integer()) {
            int64_t x = j.get<int64_t>();
            if (x >= INT32_MIN && x <= INT32_MAX) return void(v = int32_t(x));
        } else if (j.is_number_unsigned()) {
            uint64_t x = j.get<uint64_t>();
            if (x <= uint64_t(INT32_MAX)) return void(v = int32_t(x));
        }
        fail("expected a 32-bit integer");
    }
    void get(const json& j, bool& v) {
        if (!j.is_boolean()) fail("expected true or false");
        v = j.get<bool>();
    }
    // Accepts any 32-bit integer; whether it names a product is for GameDataCheck to decide, which
    // can drop one entry where a failure here would refuse the whole file.
    void get(const json& j, ProductType& v) {
        int32_t x;
        get(j, x);
        v = static_cast<ProductType>(x);
    }
    void get(const json& j, ProductMainType& v) {
        int32_t x;
        get(j, x);
        v = static_cast<ProductMainType>(x);
    }
    void get(const json& j, std::optional<std::string>& v) {
        if (j.is_null()) return v.reset();
        if (!j.is_string()) fail("expected a string or null");
        v = j.get<std::string>();
    }
    template <class T>
    void get(const json& j, std::optional<T>& v) {
        // Null empties the optional; otherwise emplace puts in a default value and the matching
        // get fills it in place.
        if (j.is_null()) return v.reset();
        get(j, v.emplace());
    }
    template <class T>
    void get(const json& j, List<T>& list) {
        if (!j.is_array()) fail("expected an array or null");
        // Elements gather here, so list keeps its old content if one of them fails.
        List<T> out;
        std::string base = path;
        for (size_t i = 0; i < j.size(); ++i) {
            path = base + "[" + std::to_string(i) + "]";
            T item{};
            get(j[i], item);
            out.push_back(std::move(item));
        }
        path = base;
        list = std::move(out);
    }

    // An object with exactly these keys.
    template <class F>
    void object(const json& j, std::initializer_list<const char*> keys, F&& body) {
        if (!j.is_object()) fail("expected an object");
        // Extra keys are refused here and absent ones in field, which together hold the object to
        // the exact set. Case counts: cash is unknown where Cash is expected.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known |= it.key() == k;
            if (!known) fail("unknown key \"" + it.key() + "\"");
        }
        body();
    }
    template <class T>
    void field(const json& j, const char* key, T& v) {
        std::string base = path;
        path = base + "." + key;
        auto it = j.find(key);
        // An optional member must be present too, with null as its value when it is empty.
        if (it == j.end()) fail("missing");
        get(*it, v);
        path = base;
    }

    // A struct reader names its keys twice: in the set passed to object and in the field calls. A
    // key left out of the set is refused as unknown; one without a field call would be accepted
    // and its value lost.
    void get(const json& j, Products_Data& v) {
        object(j, {"name", "productMainType", kSingleProductDataListName}, [&] {
            field(j, "name", v.name);
            field(j, "productMainType", v.productMainType);
            field(j, kSingleProductDataListName, v.single_Product_Data);
        });
    }
    void get(const json& j, Single_Product_Data& v) {
        object(j,
               {"productName", "productType", "unitPrice", "max_Product_Buy", "numberOfProducts_Bought",
                "placed_Objects"},
               [&] {
                   field(j, "productName", v.productName);
                   field(j, "productType", v.productType);
                   field(j, "unitPrice", v.unitPrice);
                   field(j, "max_Product_Buy", v.max_Product_Buy);
                   field(j, "numberOfProducts_Bought", v.numberOfProducts_Bought);
                   field(j, "placed_Objects", v.placed_Objects);
               });
    }
    void get(const json& j, Shelf_Data& v) {
        object(j, {"ID", "furnitureType", "racks"}, [&] {
            field(j, "ID", v.ID);
            field(j, "furnitureType", v.furnitureType);
            field(j, "racks", v.racks);
        });
    }
    void get(const json& j, Racks_Data& v) {
        object(j, {"productType", "rack_ID", "productQuantity", "rackPriceTag"}, [&] {
            field(j, "productType", v.productType);
            field(j, "rack_ID", v.rack_ID);
            field(j, "productQuantity", v.productQuantity);
            field(j, "rackPriceTag", v.rackPriceTag);
        });
    }
    void get(const json& j, Game_Progress& v) {
        object(j, {"customerStart", "customerEnd", "storeLevel"}, [&] {
            field(j, "customerStart", v.customerStart);
            field(j, "customerEnd", v.customerEnd);
            field(j, "storeLevel", v.storeLevel);
        });
    }
    void get(const json& j, TaskDataSave& v) {
        object(j, {"taskName", "ID", "taskDescription", "isCompleted"}, [&] {
            field(j, "taskName", v.taskName);
            field(j, "ID", v.ID);
            field(j, "taskDescription", v.taskDescription);
            field(j, "isCompleted", v.isCompleted);
        });
    }
    void get(const json& j, ItemBoxMain& v) {
        object(j, {"productType", "box_ID", "products_In_Box_Quantity", "X_Value", "Y_Value", "Z_Value"},
               [&] {
                   field(j, "productType", v.productType);
                   field(j, "box_ID", v.box_ID);
                   field(j, "products_In_Box_Quantity", v.products_In_Box_Quantity);
                   field(j, "X_Value", v.X_Value);
                   field(j, "Y_Value", v.Y_Value);
                   field(j, "Z_Value", v.Z_Value);
               });
    }
    void get(const json& j, RevealCardSave& v) {
        object(j, {"productType", "numberOfCards"}, [&] {
            field(j, "productType", v.productType);
            field(j, "numberOfCards", v.numberOfCards);
        });
    }
    // The root must hold all twenty keys and no others, so a file with one key too few or too many
    // fails as a whole.
    void get(const json& j, GameData& v) {
        object(j,
               {"Cash",
                "products_Data",
                "itemBoxMain",
                "shelf_Data",
                "revealCardSave",
                "specialCards",
                "taskData",
                "game_Progress",
                "shop_Status",
                "counter",
                "isWallColorSet",
                "shopName",
                "r",
                "g",
                "b",
                "a",
                "currentMainProductIndex",
                "selectedLanguageIndex",
                "taskCounter",
                "mouseValue"},
               [&] {
                   field(j, "Cash", v.Cash);
                   field(j, "products_Data", v.products_Data);
                   field(j, "itemBoxMain", v.itemBoxMain);
                   field(j, "shelf_Data", v.shelf_Data);
                   field(j, "revealCardSave", v.revealCardSave);
                   field(j, "specialCards", v.specialCards);
                   field(j, "taskData", v.taskData);
                   field(j, "game_Progress", v.game_Progress);
                   field(j, "shop_Status", v.shop_Status);
                   field(j, "counter", v.counter);
                   field(j, "isWallColorSet", v.isWallColorSet);
                   field(j, "shopName", v.shopName);
                   field(j, "r", v.r);
                   field(j, "g", v.g);
                   field(j, "b", v.b);
                   field(j, "a", v.a);
                   field(j, "currentMainProductIndex", v.currentMainProductIndex);
                   field(j, "selectedLanguageIndex", v.selectedLanguageIndex);
                   field(j, "taskCounter", v.taskCounter);
                   field(j, "mouseValue", v.mouseValue);
               });
    }
};
}  // namespace

std::string GameDataJson::write(const GameData& d) {
    Out o;
    o.open('{');
    field(o, "Cash", d.Cash);
    field(o, "products_Data", d.products_Data);
    field(o, "itemBoxMain", d.itemBoxMain);
    field(o, "shelf_Data", d.shelf_Data);
    field(o, "revealCardSave", d.revealCardSave);
    field(o, "specialCards", d.specialCards);
    field(o, "taskData", d.taskData);
    field(o, "game_Progress", d.game_Progress);
    field(o, "shop_Status", d.shop_Status);
    field(o, "counter", d.counter);
    field(o, "isWallColorSet", d.isWallColorSet);
    field(o, "shopName", d.shopName);
    field(o, "r", d.r);
    field(o, "g", d.g);
    field(o, "b", d.b);
    field(o, "a", d.a);
    field(o, "currentMainProductIndex", d.currentMainProductIndex);
    field(o, "selectedLanguageIndex", d.selectedLanguageIndex);
    field(o, "taskCounter", d.taskCounter);
    field(o, "mouseValue", d.mouseValue);
    o.close('}');
    o.s.push_back('\n');
    // o.s is a member, which a plain return would copy; the move hands over its buffer.
    return std::move(o.s);
}

bool GameDataJson::read(const std::string& text, GameData& out, std::string& error) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, or a number out of double's range
        error = e.what();
        return false;
    }
    // This catches ReadError alone, so each get must test the JSON type before converting: a json
    // exception raised here would pass on to the caller.
    try {
        GameData d;
        In in;
        in.get(j, d);
        // out changes only at this point, so a failed read leaves the caller's data as it was.
        out = std::move(d);
        return true;
    } catch (const ReadError& e) {
        error = e.message;
        return false;
    }
}
