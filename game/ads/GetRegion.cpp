/*
 * Chains two web requests in one routine: the trimmed and checked body of the first becomes part
 * of the second's address, and the country name in that JSON answer decides the stored flag. A
 * failed request, a refused IP or an unreadable document ends the routine early and leaves the
 * earlier preference as it was.
 */
#include "game/ads/GetRegion.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/json/JsonReader.h"
#include "engine/net/Http.h"
#include "game/ads/AddIds.h"

namespace qm {

namespace {
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}
}  // namespace

bool GetRegion::LooksLikeIp(const std::string& text) {
    // Digits, hex letters, dots and colons only: the answer of an outside service goes into an
    // address, so nothing that could change its host or path gets through.
    if (text.size() < 2 || text.size() > 45) return false;
    // At least one digit is required, so a word made of hex letters such as "fade" is refused.
    bool digit = false;
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex && c != '.' && c != ':') return false;
        digit = digit || (c >= '0' && c <= '9');
    }
    return digit;
}

void GetRegion::start() {
    AddIds::Use();
    if (PublicIpUrl.empty()) PublicIpUrl = AddIds::PublicIpUrl;
    if (GeoLookupUrl.empty()) GeoLookupUrl = AddIds::GeoLookupUrl;
    if (PublicIpUrl.empty() || GeoLookupUrl.empty() || lookedUpThisRun_) return;
    // Set only once both addresses are known, so a start without them does not use up the run's
    // lookup. A lookup that fails later is not repeated in this run.
    lookedUpThisRun_ = true;  // once per run, not once per gameplay scene
    startRoutine(Lookup());
}

Routine GetRegion::Lookup() {
    co_await waitReal(kStartDelaySeconds);
    std::string ip;
    {
        HttpRequest request = engine().service<Http>().get(PublicIpUrl, this, requestOptions);
        HttpResponse r = co_await request;
        // Trimmed before the check, because a trailing newline in the body would make
        // LooksLikeIp() refuse a good address.
        ip = trimmed(r.text());
        if (!r.ok() || !LooksLikeIp(ip)) {
            Log::error("ads", "Failed to get IP address");
            co_return;
        }
    }
    std::string country;
    {
        HttpRequest request =
            engine().service<Http>().get(GeoLookupUrl + ip + "/json/", this, requestOptions);
        HttpResponse r = co_await request;
        if (!r.ok()) {
            Log::error("ads", "Failed to get country data");
            co_return;
        }
        std::optional<JsonReader::Json> doc = JsonReader::parse(r.text());
        if (!doc || !doc->is_object()) co_return;  // unreadable: nothing is stored
        auto it = doc->find("country_name");
        IpApiData data;
        // A missing or non-text country name stays empty, which is stored as 0 below.
        if (it != doc->end() && it->is_string()) data.country_name = it->get<std::string>();
        country = data.country_name;
    }
    Prefs::setInt("IsRussia", country == "Russia" ? 1 : 0);
}

}  // namespace qm
