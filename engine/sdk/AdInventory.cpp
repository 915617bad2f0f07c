/*
 * Turns a server's JSON list of ad units into checked definitions and looks them up by id and
 * format. parse() fails only when the text is not an object with a "units" array; a unit that
 * readUnit() turns down is counted in `dropped` and the rest go on. Optional values that are
 * missing or of the wrong type keep their defaults, and numbers out of range are clamped.
 */
#include "engine/sdk/AdInventory.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/json/JsonReader.h"

namespace qm {
namespace {

using Json = JsonReader::Json;

// The limit counts bytes, not characters. Taking each byte as unsigned lets UTF-8 text through,
// since its bytes from 0x80 up would be negative in a signed char and fail the first comparison.
bool printable(std::string_view s, std::size_t maxLen) {
    return s.size() <= maxLen &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
}

bool isHttpUrl(std::string_view s) {
    // The longer-than-prefix test refuses a bare scheme with nothing after it.
    auto starts = [&](std::string_view p) { return s.rfind(p, 0) == 0 && s.size() > p.size(); };
    return (starts("http://") || starts("https://")) && printable(s, 2048) && s.find(' ') == s.npos;
}

std::optional<std::string> stringMember(const Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<double> numberMember(const Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return std::nullopt;
    double v = it->get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// An image address: a path on the server (no way out of it) or an http(s) address.
std::optional<std::string> resolveImage(const std::string& v, const std::string& base) {
    if (isHttpUrl(v)) return v;
    // A second slash is refused because "//host/x" names another host in a URL, not a path on this
    // one.
    if (v.size() < 2 || v[0] != '/' || v[1] == '/' || !printable(v, 512)) return std::nullopt;
    if (v.find("..") != v.npos || v.find(' ') != v.npos || v.find('\\') != v.npos) return std::nullopt;
    // Without a server base only full addresses can be used.
    if (base.empty()) return std::nullopt;
    return base + v;
}

std::optional<AdFormat> formatOf(const std::string& s) {
    if (s == "interstitial") return AdFormat::Interstitial;
    if (s == "rewarded") return AdFormat::Rewarded;
    if (s == "banner") return AdFormat::Banner;
    return std::nullopt;
}

// A unit needs an id (16 hex digits or "*"), a known format and at least one creative with a
// usable image; otherwise it is dropped whole.
std::optional<AdUnitDef> readUnit(const Json& u, const std::string& base) {
    if (!u.is_object()) return std::nullopt;
    AdUnitDef def;
    auto id = stringMember(u, "id");
    auto format = stringMember(u, "format");
    if (!id || !(isAdUnitId(*id) || *id == "*") || !format || !formatOf(*format)) return std::nullopt;
    def.id = *id;
    def.format = *formatOf(*format);
    def.countdownSeconds = def.format == AdFormat::Rewarded ? 10.0f : 5.0f;
    // A given countdown is held between 1 and kMaxCountdownSeconds, so 0 becomes 1.
    if (auto c = numberMember(u, "countdown_s"))
        def.countdownSeconds = float(std::clamp(*c, 1.0, double(AdInventory::kMaxCountdownSeconds)));
    if (auto r = numberMember(u, "revenue")) def.revenue = std::clamp(*r, 0.0, 10.0);
    if (auto it = u.find("reward"); it != u.end() && it->is_object()) {
        if (auto l = stringMember(*it, "label"); l && printable(*l, 32)) def.reward.label = *l;
        // Clamped while still a double, so the value fits an int; the fraction is cut off, 2.9
        // giving 2.
        if (auto a = numberMember(*it, "amount")) def.reward.amount = int(std::clamp(*a, 0.0, 1e6));
    }
    auto cs = u.find("creatives");
    if (cs == u.end() || !cs->is_array()) return std::nullopt;
    for (const Json& c : *cs) {
        // The limit counts creatives that were accepted, so unusable ones before them take up no
        // room.
        if (def.creatives.size() == AdInventory::kMaxCreatives) break;
        if (!c.is_object()) continue;
        auto image = stringMember(c, "image");
        auto url = image ? resolveImage(*image, base) : std::nullopt;
        if (!url) continue;
        AdCreative cr;
        cr.imageUrl = *url;
        cr.id = stringMember(c, "id").value_or("");
        if (!printable(cr.id, 64)) cr.id.clear();
        // Numbered by accepted creatives: if the first entry in the array was skipped, the second
        // still gets "-1".
        if (cr.id.empty()) cr.id = def.id + "-" + std::to_string(def.creatives.size() + 1);
        if (auto click = stringMember(c, "click_url"); click && isHttpUrl(*click)) cr.clickUrl = *click;
        def.creatives.push_back(std::move(cr));
    }
    if (def.creatives.empty()) return std::nullopt;
    return def;
}

}  // namespace

bool isAdUnitId(std::string_view s) {
    return s.size() == 16 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// An exact id wins wherever it stands in the list; the first "*" unit of the same format is used
// only when the loop finds none. The pointer leads into `units` and holds only as long as that
// list is not changed.
const AdUnitDef* AdInventory::find(std::string_view adUnitId, AdFormat format) const {
    const AdUnitDef* any = nullptr;
    for (const AdUnitDef& u : units) {
        if (u.format != format) continue;
        if (u.id == adUnitId) return &u;
        if (u.id == "*" && !any) any = &u;
    }
    return any;
}

std::optional<AdInventory> AdInventory::parse(std::string_view text, const std::string& serverBase,
                                              std::string* error) {
    std::string why;
    auto doc = JsonReader::parse(text, &why);
    if (!doc || !doc->is_object()) {
        // `error` may be null. `why` holds the parser's reason, while text that parsed to
        // something other than an object gets its own message.
        if (error) *error = doc ? "not a JSON object" : why;
        return std::nullopt;
    }
    AdInventory inv;
    if (auto n = stringMember(*doc, "network"); n && !n->empty() && printable(*n, 64)) inv.network = *n;
    auto units = doc->find("units");
    if (units == doc->end() || !units->is_array()) {
        if (error) *error = "no \"units\" array";
        return std::nullopt;
    }
    for (const Json& u : *units) {
        // Units past the limit are still walked, so that `dropped` counts them too.
        if (inv.units.size() == kMaxUnits) {
            ++inv.dropped;
            continue;
        }
        if (auto def = readUnit(u, serverBase))
            inv.units.push_back(std::move(*def));
        else
            ++inv.dropped;
    }
    return inv;
}

const char* toString(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
    }
    // Reached only by a value outside the enum's names; the words above are the ones formatOf()
    // reads.
    return "?";
}

}  // namespace qm
