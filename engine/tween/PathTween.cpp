/*
 * Builds a table of cumulative lengths when the tween begins, then turns eased progress into a
 * distance and looks up the point there.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

namespace qm {

void PathTween::begin() {
    points_.clear();
    lengths_.clear();
    points_.push_back(get_());
    for (const glm::vec3& p : waypoints_) points_.push_back(p);
    float total = 0;
    lengths_.push_back(0);
    for (size_t i = 1; i < points_.size(); ++i) {
        total += glm::length(points_[i] - points_[i - 1]);
        lengths_.push_back(total);
    }
}

glm::vec3 PathTween::pointAt(float d) const {
    if (points_.empty()) return glm::vec3(0);
    if (points_.size() == 1 || d <= 0) return points_.front();
    if (d >= lengths_.back()) return points_.back();
    // Finds the first point beyond d, which also passes over zero-length segments. For cumulative
    // lengths 0, 3, 7 and d = 5, i is 2 and f is (5 - 3) / 4 = 0.5.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    size_t i = size_t(it - lengths_.begin());  // segment ends at point i
    float segment = lengths_[i] - lengths_[i - 1];
    float f = segment > 0 ? (d - lengths_[i - 1]) / segment : 1.0f;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * f;
}

void PathTween::render(float loopTime) {
    if (points_.empty()) return;
    set_(pointAt(progress(loopTime) * length()));
}

}  // namespace qm
