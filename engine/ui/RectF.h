#pragma once
// An axis-aligned rectangle. Screen rectangles handed to drawers and hit tests are in window
// pixels with the origin at the top-left corner (y grows downwards), like pointer positions.
#include <algorithm>

#include <glm/vec2.hpp>

namespace qm::ui {

struct RectF {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    bool empty() const { return width <= 0 || height <= 0; }
    // Half-open on the far edges so that two touching rectangles never both contain a point.
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    RectF intersect(const RectF& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const RectF&) const = default;
};

}  // namespace qm::ui
