/*
 * Gives the local time from the system clock or, between fix and release, from one shared record
 * that moves only through advance. nowUnix and utcOffset read the system clock even while the time
 * is fixed.
 */
#include "engine/core/WallClock.h"

#include <cmath>

namespace qm {
namespace {
struct Fixed {
    bool on = false;
    std::int64_t start = 0;
    long offset = 0;
    double elapsed = 0;
};
Fixed& fixedClock() {
    static Fixed f;
    return f;
}
}  // namespace

std::int64_t WallClock::nowUnix() {
    return std::int64_t(std::time(nullptr));
}

long WallClock::utcOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

std::tm WallClock::local() {
    std::tm out{};
    const Fixed& f = fixedClock();
    if (!f.on) {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &out);
        return out;
    }
    // The offset is added here and the sum read as UTC, which keeps the machine's own zone out.
    // Start 1000, offset 3600 and 2.9 elapsed seconds give 4602.
    const std::time_t shifted = std::time_t(f.start + f.offset + std::int64_t(std::floor(f.elapsed)));
    gmtime_r(&shifted, &out);
    return out;
}

void WallClock::fix(std::int64_t startUnix, long utcOffsetSeconds) {
    fixedClock() = {true, startUnix, utcOffsetSeconds, 0};
}
void WallClock::advance(double realSeconds) {
    // Without a fixed clock this does nothing, so elapsed stays 0.
    if (fixedClock().on) fixedClock().elapsed += realSeconds;
}
void WallClock::release() {
    fixedClock() = {};
}
double WallClock::elapsed() {
    return fixedClock().elapsed;
}
bool WallClock::fixed() {
    return fixedClock().on;
}

}  // namespace qm
