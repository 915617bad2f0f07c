/*
 * Checks an address, turns store links into web links and hands the result to an opener program.
 * open goes through normalise first, so an address that it refuses is neither recorded nor
 * launched. Each started process is listed in children_; update collects the finished ones without
 * blocking, and the destructor waits for the rest.
 */
#include "engine/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern char** environ;

namespace qm {
namespace {

constexpr size_t kMaxUrlLength = 2048;

bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Characters an address may carry as typed; spaces, quotes, angle brackets, backslashes and
// control bytes never appear in a well-formed one.
bool plausible(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    // Bytes above ASCII are refused too, so an address with accented letters has to come
    // percent-encoded.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`' || c == '{' ||
            c == '}' || c == '|' || c == '^')
            return false;
    return true;
}

}  // namespace

std::optional<std::string> UrlOpener::normalise(const std::string& url) {
    if (!plausible(url)) return std::nullopt;
    if (startsWithNoCase(url, "https://") || startsWithNoCase(url, "http://")) {
        size_t hostStart = url.find("://") + 3;
        if (hostStart >= url.size() || url[hostStart] == '/') return std::nullopt;  // no host
        return url;
    }
    // Only the part after the question mark is carried over, unchanged: id=a.b stays id=a.b in the
    // web link.
    if (startsWithNoCase(url, "market://details?"))
        return "https://play.google.com/store/apps/details?" +
               url.substr(std::char_traits<char>::length("market://details?"));
    if (startsWithNoCase(url, "amzn://apps/android?"))
        return "https://www.amazon.com/gp/mas/dl/android?" +
               url.substr(std::char_traits<char>::length("amzn://apps/android?"));
    return std::nullopt;
}

bool UrlOpener::open(const std::string& url) {
    std::optional<std::string> target = normalise(url);
    if (!target) {
        Log::warning("device", "refused to open an address that is not an http, https or store link");
        return false;
    }
    // Recorded before the launch, so opened() also lists addresses from headless runs and ones
    // whose opener failed to start.
    opened_.push_back(*target);
    if (engine_.headless && !explicitOpener_) {
        Log::info("device", "open " + *target + " (headless: not launched)");
        return true;
    }
    // The address is one argument, so an & in its query needs no quoting. It begins with http, as
    // normalise ensures, and can't be taken for an option.
    std::vector<char*> argv{opener_.data(), target->data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        Log::error("device", "cannot start '" + opener_ + "' to open the address");
        return false;
    }
    children_.push_back(int(pid));
    return true;
}

void UrlOpener::update(float) {
    // waitpid gives 0 while the opener runs, which keeps it listed; a collected pid or an error
    // drops it.
    std::erase_if(children_, [](int pid) { return waitpid(pid_t(pid), nullptr, WNOHANG) != 0; });
}

UrlOpener::~UrlOpener() {
    // Openers return at once (the browser runs on by itself); collect them so none is left a zombie.
    for (int pid : children_) waitpid(pid_t(pid), nullptr, 0);
}

}  // namespace qm
