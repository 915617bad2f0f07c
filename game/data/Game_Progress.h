#pragma once
// Store level and served-customer counters.
#include <cstdint>

struct Game_Progress {
    int32_t customerStart = 0;  // customers served
    int32_t customerEnd = 0;    // count at which the next store level is reached
    int32_t storeLevel = 0;

    friend bool operator==(const Game_Progress&, const Game_Progress&) = default;
};
