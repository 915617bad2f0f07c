/*
 * Turns JSON text and values into optionals, pointers or fallbacks, so that callers meet bad
 * content as an ordinary result. parse() gives the document, array() and object() step into its
 * members, and text(), integer() and number() convert a value after checking its kind, and its
 * range where needed. The class keeps no state between calls.
 */
#include "engine/json/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qm {

std::optional<JsonReader::Json> JsonReader::parse(std::string_view text, std::string* error) {
    Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // The first pass marks failure with a discarded value. The second pass costs another parse, so
    // it runs just when the caller wants the reason.
    if (doc.is_discarded()) {
        if (error) {
            // Parse again with exceptions to learn where it failed; the message names the byte.
            try {
                Json again = Json::parse(text.begin(), text.end());
                (void)again;
                *error = "not a JSON document";
            } catch (const Json::parse_error& e) {
                *error = "not a JSON document (byte " + std::to_string(e.byte) + ")";
            } catch (const Json::exception&) {
                // A number beyond double's range is refused by a range error, not a parse error.
                *error = "not a JSON document (a number out of range)";
            }
        }
        return std::nullopt;
    }
    return doc;
}

std::optional<int> JsonReader::integer(const Json& v) {
    // The library also answers true to is_number_integer for unsigned values, so the unsigned test
    // comes first. 3000000000 is above int's maximum and gives none, as does 2.0, which is stored
    // as a float.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<int>::max())) return int(u);
    } else if (v.is_number_integer()) {
        const std::int64_t i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return int(i);
    }
    return std::nullopt;
}

std::optional<float> JsonReader::number(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    // The range is checked while the value is still a double, because narrowing comes after. Whole
    // numbers are accepted too.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return float(d);
}

std::optional<std::string> JsonReader::text(const Json& v) {
    switch (v.type()) {
        case Json::value_t::string:
            return v.get<std::string>();
        case Json::value_t::number_integer:
            return std::to_string(v.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(v.get<std::uint64_t>());
        case Json::value_t::number_float:
            // A float keeps its decimal point: 2.0 reads as "2.0", which toInt answers with the
            // fallback.
            return v.dump();
        case Json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        default:
            return std::nullopt;
    }
}

std::optional<std::string> JsonReader::text(const Json& object, std::string_view key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return text(*it);
}

std::string JsonReader::textOr(const Json& object, std::string_view key, std::string fallback) {
    auto t = text(object, key);
    // An empty string is still text, so it is returned and does not bring in the fallback.
    return t ? *t : std::move(fallback);
}

int JsonReader::toInt(const std::optional<std::string>& text, int fallback) {
    if (!text) return fallback;
    std::string_view s = *text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // from_chars accepts a minus sign but not a plus, so the plus is taken off here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up: " +12 " gives 12, while "12px" and a number too big for int
    // give the fallback.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return fallback;
    return value;
}

const JsonReader::Json* JsonReader::array(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // The pointer leads into the caller's document and is valid while that document lives and is
    // not changed.
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

const JsonReader::Json* JsonReader::object(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it != object.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace qm
