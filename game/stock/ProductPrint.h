#pragma once
// The print of the card products, drawn per series: a pack's front and back side by side, a
// booster box's front, side and top, and the shipping label of a delivery box. Where each face
// lies in its picture is shared with ProductShape's meshes.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace qm::product_print {

// Pack pictures: the front in x 0..kPackFaceW, the back beside it; kPackCrimp rows at each end are
// the crimped strips.
inline constexpr int kPackFaceW = 128, kPackH = 192, kPackCrimp = 14;
// Box pictures: the front over the whole width down to kBoxFaceH, below it the side (left half)
// and the top (right half).
inline constexpr int kBoxW = 256, kBoxFaceH = 192, kBoxH = 256;

struct Print {
    int series;
    std::string title, subtitle;
};

std::shared_ptr<Texture> packFront(const Print& p);
std::shared_ptr<Texture> packSheet(const Print& p);  // front and back
std::shared_ptr<Texture> boxFront(const Print& p);
std::shared_ptr<Texture> boxSheet(const Print& p);  // front, side and top
std::shared_ptr<Texture> label(const Print& p, const std::string& name, int units);

}  // namespace qm::product_print
