#pragma once
// Reading outside JSON documents (remote ad configuration, promotion descriptors, content files)
// with nlohmann-json, never throwing. Heavy header: include it only where documents are read.
//
// "Read as text": a string member reads as itself, a number as its digits (50 -> "50"), a
// boolean as "true"/"false"; an absent member, null, an object or an array reads as none.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm {

class JsonReader {
public:
    using Json = nlohmann::json;

    // The document, or none with a one-line `error` naming the byte where it broke.
    static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);

    static std::optional<std::string> text(const Json& value);
    static std::optional<std::string> text(const Json& object, std::string_view key);
    // The member as text, or `fallback` when it reads as none.
    static std::string textOr(const Json& object, std::string_view key, std::string fallback);
    // A JSON integer within int's range, or a JSON number within float's range; none for any other
    // value (a float where a whole number belongs, 1e300 for a float: converting those is undefined).
    static std::optional<int> integer(const Json& value);
    static std::optional<float> number(const Json& value);
    // A decimal integer (sign and surrounding spaces allowed); anything else is `fallback`.
    static int toInt(const std::optional<std::string>& text, int fallback = 0);
    // The member if it is an array (or an object), else null.
    static const Json* array(const Json& object, std::string_view key);
    static const Json* object(const Json& object, std::string_view key);
};

}  // namespace qm
