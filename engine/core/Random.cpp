#include "engine/core/Random.h"

#include <cmath>
#include <sstream>

namespace qm {

std::uint64_t& Random::seedValue() {
    static std::uint64_t s = 0x51a11ca7ULL;
    return s;
}

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(seedValue());
    return e;
}

void Random::seed(std::uint64_t s) {
    seedValue() = s;
    engine().seed(s);
}

std::mt19937_64 Random::stream(std::uint64_t salt) {
    std::seed_seq seq{std::uint32_t(seedValue()), std::uint32_t(seedValue() >> 32), std::uint32_t(salt),
                      std::uint32_t(salt >> 32)};
    return std::mt19937_64(seq);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(engine());
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // uniform_real_distribution is half-open; step the top up by one ulp to include it.
    std::uniform_real_distribution<float> d(min, std::nextafter(max, INFINITY));
    float v = d(engine());
    return v > max ? max : v;
}

float Random::value() {
    return range(0.0f, 1.0f);
}

std::string Random::state() {
    std::ostringstream out;
    out << engine();
    return out.str();
}

bool Random::setState(const std::string& text) {
    std::istringstream in(text);
    std::mt19937_64 e;
    in >> e;
    if (in.fail()) return false;
    engine() = e;
    return true;
}

std::uint64_t Random::fingerprint() {
    // The next draw of a copy: any change of state shows in it, and the game's own draws are untouched.
    std::mt19937_64 copy = engine();
    return copy() ^ copy();
}

}  // namespace qm
