/*
 * Sends log lines to stderr and copies them to the live captures, with one mutex guarding the
 * shared state. A capture registers itself when constructed and leaves when destroyed. It gets its
 * copy before the global switch and the muted categories are checked.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

namespace qm {
namespace {

struct LogState {
    std::mutex mutex;  // the background save writer logs too
    bool enabled = true;
    // The transparent comparison lets write() look up a string_view without building a string.
    std::set<std::string, std::less<>> muted;
    std::vector<LogCapture*> captures;
};

LogState& state() {
    // Built on first use, so logging also works during another file's static initialisation.
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::write(LogLevel level, std::string_view category, std::string_view message) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures)
        c->lines_.push_back({level, std::string(category), std::string(message)});
    if (!s.enabled || s.muted.contains(category)) return;
    // A string_view need not end in a zero, so the lengths are passed explicitly.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), int(category.size()), category.data(),
                 int(message.size()), message.data());
}

void Log::setEnabled(bool on) {
    std::lock_guard lock(state().mutex);
    state().enabled = on;
}

bool Log::enabled() {
    std::lock_guard lock(state().mutex);
    return state().enabled;
}

void Log::setCategoryEnabled(std::string_view category, bool on) {
    std::lock_guard lock(state().mutex);
    if (on)
        state().muted.erase(std::string(category));
    else
        state().muted.emplace(category);
}

LogCapture::LogCapture() {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(state().mutex);
    auto& v = state().captures;
    // Removed by address, so captures may end in any order.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

int LogCapture::count(std::string_view text) const {
    // Counts lines, not occurrences: a line holding the text twice adds one.
    return int(std::count_if(lines_.begin(), lines_.end(),
                             [&](const LogLine& l) { return l.message.find(text) != std::string::npos; }));
}

}  // namespace qm
