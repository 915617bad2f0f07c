// libFuzzer target for the promotion descriptor: any text is refused with a reason or gives at
// most kMaxApps apps whose ids are package ids (they become file names), whose picture
// addresses are http(s) and whose titles are whole UTF-8 characters within kMaxTitleBytes bytes.
#include <string>

#include "fuzz/FuzzData.h"
#include "game/ads/CrossPromoController.h"
#include "game/ads/PromoCache.h"

using namespace qm;

namespace {

bool wholeUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::dataFolder();
    std::string error;
    auto d = CrossPromoController::ReadDescriptor(fuzz::text(data, size), &error, "http://127.0.0.1:8787/promo/");
    if (!d) {
        fuzz::check(!error.empty());
        return 0;
    }
    fuzz::check(d->Items.size() <= CrossPromoController::kMaxApps);
    for (const CrossPromoController::AppItem& a : d->Items) {
        fuzz::check(PromoCache::IsAppId(a.Id) && PromoCache::File("x", a.Id, ".png").has_value());
        fuzz::check(a.IconUrl.rfind("http://", 0) == 0 || a.IconUrl.rfind("https://", 0) == 0);
        fuzz::check(a.AppTitle.size() <= CrossPromoController::kMaxTitleBytes && wholeUtf8(a.AppTitle));
        for (unsigned char c : a.AppTitle) fuzz::check(c >= 0x20);
    }
    return 0;
}
