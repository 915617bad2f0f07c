#include "app/quillmart/Options.h"

#include <charconv>
#include <cmath>

namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

const char* usageText() {
    return "usage: quillmart [--headless] [--data-dir DIR] [--seed N] [--seconds S] [--scene NAME] [--report]";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--data-dir needs a folder", r;
            o.dataDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t s;
            if (!parseNumber(v, s)) return r.error = "--seed takes a whole number, not '" + v + "'", r;
            o.seed = s;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s;
            if (!parseNumber(v, s) || !std::isfinite(s) || s < 0)
                return r.error = "--seconds takes a number of seconds >= 0, not '" + v + "'", r;
            o.seconds = s;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--scene needs a name", r;
            o.scene = v;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}
