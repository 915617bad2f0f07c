#pragma once
// The one seeded generator of the game, so a run is reproducible with --seed.
#include <cstdint>
#include <random>
#include <string>

namespace qm {

class Random {
public:
    static void seed(std::uint64_t s);
    // Integers: min inclusive, max exclusive; max <= min returns min.
    static int range(int min, int max);
    // Floats: both ends inclusive.
    static float range(float min, float max);
    // Uniform in [0, 1].
    static float value();
    // A generator of its own for one use (the people's looks, say), seeded from the run's seed
    // and `salt`: the same under the same --seed, and drawing from it leaves the game's sequence
    // as it is.
    static std::mt19937_64 stream(std::uint64_t salt);

    // The generator's whole state as text (a replay starts from it) and back; false (state kept)
    // for a text that is not one.
    static std::string state();
    static bool setState(const std::string& text);
    // A digest of the state, for the replay's checks.
    static std::uint64_t fingerprint();

private:
    static std::mt19937_64& engine();
    static std::uint64_t& seedValue();
};

}  // namespace qm
