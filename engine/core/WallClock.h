#pragma once
// The machine's local time as the game shows it (the HUD's clock). A recorded or replayed run
// fixes it to the recording's start plus the run's real seconds stepped since, in the recording's
// time zone, so the clock replays exactly wherever the replay runs.
#include <cstdint>
#include <ctime>

namespace qm {

class WallClock {
public:
    static std::tm local();
    // Now, as seconds since 1970 and the local offset from UTC in seconds.
    static std::int64_t nowUnix();
    static long utcOffset();

    static void fix(std::int64_t startUnix, long utcOffsetSeconds);
    static void advance(double realSeconds);  // each step of a fixed run
    static void release();
    static bool fixed();
    static double elapsed();  // the real seconds a fixed clock has run
};

}  // namespace qm
