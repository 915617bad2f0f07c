#pragma once
// How the customers look: skin tone, hair, clothes and figure drawn for each from a stream of
// its own off the run's seed, so the same --seed brings the same faces and the game's own draws
// (cards, countdowns, routes) stay what they were.
#include <cstdint>
#include <random>

namespace qm {

class HumanoidRenderer;

struct CustomerLooks {
    static constexpr std::uint64_t kSalt = 0x100c5;  // the looks' stream off the run's seed
    // Dresses `body` from `rng`; its height and build are left as they are.
    static void Dress(HumanoidRenderer& body, std::mt19937_64& rng);
};

}  // namespace qm
