#include "engine/core/Settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace qm {
namespace {

// A settings file is a dozen short lines; anything far larger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr std::size_t kMaxValueChars = 2048;

enum class Shape { Url, AdUnitId, Package, Secret, Text, Bool };

struct KeyDef {
    const char* key;
    Shape shape;
    const char* fallback;
};

// Built-in values: the game runs without any file. No ad server, no remote document and no region
// services by default, so an unconfigured copy shows no ads and sends nobody the player's address.
constexpr KeyDef kKeys[] = {
    {"JsonLink", Shape::Url, ""},
    {"PublicIpUrl", Shape::Url, ""},
    {"GeoLookupUrl", Shape::Url, ""},
    {"AdServerUrl", Shape::Url, ""},
    {"AppLovinInterstitialId", Shape::AdUnitId, "3f9c2a7be41d0586"},
    {"AppLovinRVId", Shape::AdUnitId, "8d04e6b1c97f2a35"},
    {"AppLovinBannerId", Shape::AdUnitId, "c5a1f8e2093b7d64"},
    {"ApplovinSdkKey", Shape::Secret, ""},
    {"Package", Shape::Package, "com.quillmart.cardshop"},
    {"StoreUrl", Shape::Url, "https://play.google.com/store/apps/"},
    {"DescriptorUrl", Shape::Url, ""},
    {"AnalyticsUrl", Shape::Url, ""},
    {"MoreGamesUrl", Shape::Url, "https://play.google.com/store/apps/developer?id=Quillmart"},
    {"PrivacyUrl", Shape::Url, "https://quillmart.example/privacy"},
    // true or false once the player answered; absent (empty) until then, so a managed install
    // can answer ahead by writing it.
    {"AnalyticsConsent", Shape::Bool, ""},
};

const KeyDef* find(std::string_view key) {
    for (const KeyDef& d : kKeys)
        if (key == d.key) return &d;
    return nullptr;
}

bool validShape(Shape shape, const std::string& v) {
    if (v.size() > kMaxValueChars) return false;
    for (unsigned char c : v)
        if (c < 0x20 || c == 0x7f) return false;  // no control characters (log lines, headers)
    switch (shape) {
        case Shape::Url: {
            if (v.empty()) return true;  // empty turns the service off
            auto starts = [&](std::string_view p) { return v.rfind(p, 0) == 0 && v.size() > p.size(); };
            return (starts("http://") || starts("https://")) && v.find(' ') == std::string::npos;
        }
        case Shape::AdUnitId:
            return v.size() == 16 &&
                   std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isxdigit(c); });
        case Shape::Package:
            return !v.empty() && v.size() <= 255 && std::all_of(v.begin(), v.end(), [](unsigned char c) {
                return std::isalnum(c) || c == '.' || c == '_';
            });
        case Shape::Secret:
        case Shape::Text:
            return true;
        case Shape::Bool:
            return v == "true" || v == "false";
    }
    return false;
}

struct State {
    bool loaded = false;
    std::map<std::string, std::string, std::less<>> values;
};

State& state() {
    static State s;
    return s;
}

std::map<std::string, std::string, std::less<>> defaults() {
    std::map<std::string, std::string, std::less<>> m;
    for (const KeyDef& d : kKeys) m[d.key] = d.fallback;
    return m;
}

// The file's text, or none (with the reason) when there is none we can use.
std::optional<std::string> readFile(const std::string& path, std::string& why) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        why = "no settings file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "not a regular file";
        return std::nullopt;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        why = ec ? "cannot read its size" : "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void load(State& s) {
    s.values = defaults();
    s.loaded = true;
    std::string path = Settings::filePath();
    std::string why;
    auto text = readFile(path, why);
    if (!text) {
        // No file is the normal case of an unconfigured copy; anything else is worth a warning.
        Log::write(why == "no settings file" ? LogLevel::Info : LogLevel::Warning, "settings",
                   "settings.json: " + why + ", built-in settings used");
        return;
    }
    std::string error;
    auto doc = JsonReader::parse(*text, &error);
    if (!doc || !doc->is_object()) {
        Log::warning("settings", "settings.json: " + (doc ? std::string("not a JSON object") : error) +
                                     ", built-in settings used");
        return;
    }
    for (const KeyDef& d : kKeys) {
        auto it = doc->find(d.key);
        if (it == doc->end() || it->is_null()) continue;
        if (d.shape == Shape::Bool && it->is_boolean()) {
            s.values[d.key] = it->get<bool>() ? "true" : "false";
            continue;
        }
        if (!it->is_string() || d.shape == Shape::Bool) {
            Log::warning("settings",
                         std::string("settings.json: \"") + d.key +
                             (d.shape == Shape::Bool ? "\" is not true or false" : "\" is not a string") +
                             ", default kept");
            continue;
        }
        std::string v = it->get<std::string>();
        if (!validShape(d.shape, v)) {
            // Name the key only: the value may be a secret or garbage.
            Log::warning("settings",
                         std::string("settings.json: \"") + d.key + "\" is not valid, default kept");
            continue;
        }
        s.values[d.key] = std::move(v);
    }
}

}  // namespace

std::string Settings::get(std::string_view key) {
    State& s = state();
    if (!s.loaded) load(s);
    auto it = s.values.find(key);
    return it == s.values.end() ? std::string() : it->second;
}

void Settings::reload() {
    load(state());
}

void Settings::set(std::string_view key, std::string value) {
    State& s = state();
    if (!s.loaded) load(s);
    s.values[std::string(key)] = std::move(value);
}

bool Settings::store(std::string_view key, bool value) {
    const KeyDef* d = find(key);
    if (!d || d->shape != Shape::Bool) return false;
    set(key, value ? "true" : "false");
    const std::string path = filePath();
    // The file may hold members of the installer's or the player's own: they are kept as they are.
    nlohmann::json doc = nlohmann::json::object();
    std::string why;
    if (auto text = readFile(path, why)) {
        std::string error;
        auto parsed = JsonReader::parse(*text, &error);
        if (!parsed || !parsed->is_object()) {
            // Never overwrite a file we cannot read back whole: the answer lives in memory only.
            Log::warning("settings", std::string("settings.json is not a readable JSON object, \"") + d->key +
                                         "\" kept for this run only");
            return false;
        }
        doc = std::move(*parsed);
    } else if (why != "no settings file") {
        Log::warning("settings",
                     "settings.json: " + why + ", \"" + std::string(d->key) + "\" kept for this run only");
        return false;
    }
    doc[d->key] = value;
    std::string error = writeFileAtomically(path, doc.dump(2) + "\n", {.sync = true});
    if (!error.empty()) {
        Log::warning("settings", "settings.json could not be written: " + error);
        return false;
    }
    return true;
}

std::string Settings::defaultValue(std::string_view key) {
    const KeyDef* d = find(key);
    return d ? d->fallback : "";
}

const std::vector<std::string>& Settings::keys() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> v;
        for (const KeyDef& d : kKeys) v.emplace_back(d.key);
        return v;
    }();
    return k;
}

bool Settings::isSecret(std::string_view key) {
    const KeyDef* d = find(key);
    return d && d->shape == Shape::Secret;
}

std::string Settings::filePath() {
    return DataFolder::path() + "/settings.json";
}

}  // namespace qm
