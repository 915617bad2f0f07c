#pragma once
// The player's country, looked up once per run 2 s after start: the public IP from one service,
// then that IP's geolocation from another (both addresses are settings; an empty one turns the
// lookup off). Only whether the country is Russia is kept, as the stored preference "IsRussia".
#include <string>

#include "engine/core/Component.h"
#include "engine/net/HttpRequest.h"

namespace qm {

class GetRegion : public Component {
public:
    struct IpApiData {
        std::string country_name;
    };

    std::string PublicIpUrl;   // answers the caller's IP address as the whole body
    std::string GeoLookupUrl;  // base address; the IP and "/json/" follow
    HttpOptions requestOptions = [] {
        HttpOptions o;
        o.connectTimeoutMs = 5'000;
        o.totalTimeoutMs = 10'000;
        o.maxBodyBytes = 16 * 1024;
        o.maxRedirects = 2;
        return o;
    }();

    static constexpr float kStartDelaySeconds = 2.0f;  // real time
    // An IPv4 or IPv6 address as text: what may be put into the lookup's address.
    static bool LooksLikeIp(const std::string& text);
    // A new run for tests: the lookup may run again.
    static void ResetRun() { lookedUpThisRun_ = false; }

protected:
    void start() override;

private:
    Routine Lookup();
    static inline bool lookedUpThisRun_ = false;
};

}  // namespace qm
