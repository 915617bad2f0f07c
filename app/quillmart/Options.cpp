/*
 * Turns the command-line arguments into an Options value in one left-to-right pass, and supplies
 * the usage, help and version texts. Parsing stops at the first bad argument and returns with the
 * error text filled in, so the options beside an error may be only partly set. Once all arguments
 * are read, a last step rejects combinations that do not fit together. Nothing is printed and no
 * option is acted on here.
 */
#include "app/quillmart/Options.h"

#include <charconv>
#include <cmath>

namespace {
// Accepts the text only when the number fills it to the last character: "12" passes, while "12s",
// " 12", "+12" and the empty string fail. std::from_chars ignores the locale, so the decimal
// separator is a point. On failure `out` may be left unset, so test the result before reading it.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

const char* usageText() {
    return "usage: quillmart [--headless] [--data-dir DIR] [--seed N] [--seconds S] [--scene NAME] "
           "[--report] [--screenshot FILE] [--size WxH] [--quality 0-2] [--autoplay [chaos]] [--ads-test] "
           "[--promo-video] [--view NAME] [--record FILE] [--record-on-failure DIR] [--replay FILE] [--until S] "
           "[--version] [--help]";
}

std::string helpText(const std::string& dataFolder, const std::string& contentFolder) {
    // The conversion to std::string has to come first: two plain character pointers cannot be
    // added. The quoted lines after it are one literal, joined at compile time.
    return std::string(usageText()) +
           "\n"
           "A first-person trading-card shop game.\n"
           "\n"
           "  --headless         run every system without a window, sound or GPU\n"
           "  --seconds S        quit after S game seconds\n"
           "  --seed N           seed the random generator (the same seed replays the same run)\n"
           "  --data-dir DIR     keep the save, settings and analytics in DIR\n"
           "  --scene NAME       start in scene NAME (default Splash; MainMenu, Gameplay, Demo)\n"
           "  --report           print a JSON line with the run's figures at exit\n"
           "  --autoplay         hand the game to the autoplay player (the player's own inputs)\n"
           "  --autoplay chaos   a curious player at random from --seed who also quits and kills the\n"
           "                     game; the autoplay player must run the shop after each stretch\n"
           "  --ads-test         open the ads test panel at start (development builds)\n"
           "  --promo-video      open the app-open promotion once its videos are in\n"
           "  --record FILE      record the run as a replay file (inputs, frame times, state checks)\n"
           "  --record-on-failure DIR\n"
           "                     with --autoplay: write the last few game minutes before each failure\n"
           "                     found as a replay file in DIR (default: replays/ in the data folder)\n"
           "  --replay FILE      play a replay file back from its data folder (a fresh copy), checking\n"
           "                     the state every game minute; stops at the first difference\n"
           "  --until S          stop the replay after S game seconds\n"
           "  --screenshot FILE  write the last frame to FILE as PNG, then quit\n"
           "  --view NAME        development: a fixed view of a prepared shop in --data-dir into the\n"
           "                     --screenshot FILE (street, door, inside, shelves, counter,\n"
           "                     card-table, pack-opening, store, ledger); with --seconds it runs\n"
           "                     on after the picture until they are up\n"
           "  --size WxH         window size in pixels (default 1280x720)\n"
           "  --quality 0-2      render quality level (default: the settings' own)\n"
           "  --version          print the version and exit\n"
           "  -h, --help         print this help and exit\n"
           "\n"
           "Environment: QM_CONTENT_DIR (the content folder), QM_LOG=1 (console kept on in a window)\n"
           "\n"
           "data folder:    " +
           dataFolder +
           "\n"
           "content folder: " +
           contentFolder + "\n";
}

const char* versionText() {
    // QM_VERSION must be a string literal, since the two are joined at compile time.
    return "quillmart " QM_VERSION;
}

// `args` must not hold the program's own name: the loop starts at index 0 and would refuse it as
// an unknown option. When an option that takes a value is repeated, the last value wins.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like: in "--scene --report" the scene name
        // becomes "--report". Moving `i` on keeps the loop from reading the value again as an
        // option. `a` still names the option afterwards, as it refers to the element and not to
        // the index.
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
        } else if (a == "--autoplay") {
            o.autoplay = true;
            // The word is optional, so the next argument is consumed only when it is exactly
            // "chaos". In "--autoplay --report" the second argument is left for the next turn of
            // the loop.
            if (i + 1 < args.size() && args[i + 1] == "chaos") {
                o.chaos = true;
                ++i;
            }
        } else if (a == "--ads-test") {
            o.adsTest = true;
        } else if (a == "--promo-video") {
            o.promoVideo = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            // The comma expression stores the message and then returns `r`. An empty folder is
            // refused because an empty dataDir already means the default one.
            if (v.empty()) return r.error = "--data-dir needs a folder", r;
            o.dataDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t s;
            // Parsing into an unsigned 64-bit type makes "-1" and numbers beyond its range fail
            // here too.
            if (!parseNumber(v, s)) return r.error = "--seed takes a whole number, not '" + v + "'", r;
            o.seed = s;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s;
            // std::from_chars reads "inf" and "nan" as valid doubles, and neither is below zero,
            // so finiteness needs its own test. Zero is accepted.
            if (!parseNumber(v, s) || !std::isfinite(s) || s < 0)
                return r.error = "--seconds takes a number of seconds >= 0, not '" + v + "'", r;
            o.seconds = s;
        } else if (a == "--record" || a == "--replay" || a == "--record-on-failure") {
            if (!value(v)) return r;
            // An empty name must not get through: the checks after the loop take an empty field to
            // mean that the option was not given.
            if (v.empty()) return r.error = a + " needs a file or folder name", r;
            (a == "--record" ? o.record : a == "--replay" ? o.replay : o.recordOnFailure) = v;
        } else if (a == "--until") {
            if (!value(v)) return r;
            double s;
            if (!parseNumber(v, s) || !std::isfinite(s) || s < 0)
                return r.error = "--until takes a number of seconds >= 0, not '" + v + "'", r;
            o.until = s;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--scene needs a name", r;
            o.scene = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--screenshot needs a file name", r;
            o.screenshot = v;
        } else if (a == "--view") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--view needs a name", r;
            o.view = v;
        } else if (a == "--size") {
            if (!value(v)) return r;
            auto x = v.find('x');
            int w = 0, h = 0;
            // For "1280x720" `x` is 4, which splits the text into "1280" and "720". "1280x720x2"
            // fails because "720x2" is not a whole number. The npos test must stay first, or `x +
            // 1` would wrap round to 0.
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                !parseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384)
                return r.error = "--size takes WIDTHxHEIGHT in pixels (16 to 16384), not '" + v + "'", r;
            o.width = w;
            o.height = h;
        } else if (a == "--quality") {
            if (!value(v)) return r;
            int q;
            if (!parseNumber(v, q) || q < 0 || q > 2)
                return r.error = "--quality takes 0, 1 or 2, not '" + v + "'", r;
            o.quality = q;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // These checks wait until every argument is read, so the order of the options does not matter.
    // Only the first clash is reported. `o.until` tests whether the option was given, not its
    // value, so "--until 0" without --replay is refused as well.
    if (!o.replay.empty() && (o.autoplay || !o.record.empty() || !o.recordOnFailure.empty()))
        r.error = "--replay plays a recording back: it takes no --autoplay, --record or --record-on-failure";
    else if (o.until && o.replay.empty())
        r.error = "--until goes with --replay";
    else if (!o.recordOnFailure.empty() && !o.autoplay)
        r.error = "--record-on-failure goes with --autoplay";
    return r;
}
