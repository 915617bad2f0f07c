#pragma once
// Logging by category with levels, one global switch and a capture sink for tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string category;
    std::string message;
};

class Log {
public:
    static void write(LogLevel level, std::string_view category, std::string_view message);
    static void info(std::string_view category, std::string_view message) {
        write(LogLevel::Info, category, message);
    }
    static void warning(std::string_view category, std::string_view message) {
        write(LogLevel::Warning, category, message);
    }
    static void error(std::string_view category, std::string_view message) {
        write(LogLevel::Error, category, message);
    }

    // The game switches console logging off for the whole app once its ad settings start;
    // captures still see every line so tests can check messages either way.
    static void setEnabled(bool on);
    static bool enabled();
    // Categories can be muted one by one (e.g. "net" while debugging saves).
    static void setCategoryEnabled(std::string_view category, bool on);
};

// Collects every line written while it lives (nesting allowed).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace qm
