/*
 * Draws a customer's colours from fixed palettes, then the hair style, which in turn steers figure
 * and beard. Every choice comes from the caller's generator in a fixed order, so the same
 * generator state gives the same look. Adding, dropping or reordering a draw, or resizing a
 * palette, therefore changes the looks that follow from a given seed.
 */
#include "game/customers/CustomerLooks.h"

#include <iterator>

#include "engine/render/HumanoidRenderer.h"

namespace qm {

namespace {

const glm::vec4 kSkins[] = {{0.98f, 0.84f, 0.73f, 1}, {0.93f, 0.76f, 0.62f, 1}, {0.87f, 0.68f, 0.53f, 1},
                            {0.78f, 0.58f, 0.43f, 1}, {0.66f, 0.47f, 0.33f, 1}, {0.55f, 0.38f, 0.26f, 1},
                            {0.42f, 0.29f, 0.2f, 1},  {0.32f, 0.22f, 0.16f, 1}};
const glm::vec4 kHairColours[] = {{0.06f, 0.05f, 0.05f, 1}, {0.18f, 0.11f, 0.06f, 1}, {0.36f, 0.22f, 0.12f, 1},
                           {0.55f, 0.24f, 0.1f, 1},  {0.82f, 0.66f, 0.38f, 1}, {0.58f, 0.57f, 0.56f, 1}};
const glm::vec4 kShirts[] = {{0.2f, 0.42f, 0.75f, 1},  {0.85f, 0.3f, 0.35f, 1},  {0.25f, 0.55f, 0.3f, 1},
                             {0.95f, 0.75f, 0.2f, 1},  {0.55f, 0.35f, 0.65f, 1}, {0.9f, 0.9f, 0.92f, 1},
                             {0.15f, 0.6f, 0.65f, 1},  {0.35f, 0.35f, 0.38f, 1}, {0.95f, 0.55f, 0.2f, 1},
                             {0.6f, 0.12f, 0.15f, 1},  {0.12f, 0.2f, 0.35f, 1},  {0.75f, 0.65f, 0.5f, 1}};
const glm::vec4 kTrousers[] = {{0.22f, 0.3f, 0.5f, 1},   {0.14f, 0.18f, 0.3f, 1}, {0.1f, 0.1f, 0.12f, 1},
                               {0.35f, 0.35f, 0.37f, 1}, {0.6f, 0.52f, 0.38f, 1}, {0.35f, 0.25f, 0.18f, 1},
                               {0.3f, 0.33f, 0.22f, 1}};
const glm::vec4 kShoes[] = {{0.08f, 0.08f, 0.08f, 1}, {0.35f, 0.2f, 0.1f, 1}, {0.9f, 0.9f, 0.9f, 1},
                            {0.4f, 0.4f, 0.42f, 1},   {0.6f, 0.12f, 0.1f, 1}};

// The bounds of the distribution are inclusive, hence N - 1; N comes from the array itself, so a
// palette can grow without a change here, but it must not be empty.
template <class T, size_t N>
const T& pickLook(const T (&options)[N], std::mt19937_64& rng) {
    return options[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}
float lookChance(std::mt19937_64& rng) {
    return std::uniform_real_distribution<float>(0, 1)(rng);
}

}  // namespace

void CustomerLooks::Dress(HumanoidRenderer& body, std::mt19937_64& rng) {
    body.skinColor = pickLook(kSkins, rng);
    body.shirtColor = pickLook(kShirts, rng);
    body.trousersColor = pickLook(kTrousers, rng);
    body.shoeColor = pickLook(kShoes, rng);
    body.hairColor = pickLook(kHairColours, rng);
    const float h = lookChance(rng);
    // One draw is cut up by rising limits, so each style's share is the gap to the limit before
    // it: 0.6 passes 0.52 but not 0.72 and gives Long, which has a share of 0.2. The limits must
    // stay in ascending order.
    body.hair = h < 0.28f   ? HairStyle::Short
                : h < 0.4f  ? HairStyle::Buzz
                : h < 0.52f ? HairStyle::Curly
                : h < 0.72f ? HairStyle::Long
                : h < 0.86f ? HairStyle::Ponytail
                            : HairStyle::Bun;
    // Long hair goes more often with a waisted figure, a beard never does.
    const bool longHair = body.hair == HairStyle::Long || body.hair == HairStyle::Ponytail || body.hair == HairStyle::Bun;
    // Long styles land between 0.5 and 1, the others between 0 and 0.35: a draw of 0.4 gives 0.7
    // or 0.14.
    body.figure = longHair ? 0.5f + 0.5f * lookChance(rng) : 0.35f * lookChance(rng);
    // With long hair the beard draw is skipped altogether, so such a customer takes one number
    // fewer from the generator, and the sleeves use the number the beard would have had.
    body.beard = !longHair && lookChance(rng) < 0.3f;
    body.longSleeves = lookChance(rng) < 0.4f;
}

}  // namespace qm
