#pragma once
// Moves a point along straight segments through waypoints at constant speed, starting from
// wherever the target is when the tween starts. The resolution is kept for curved paths
// (samples per segment); straight segments need none.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace qm {

enum class PathSpace { World, Local };

class PathTween : public Tween {
public:
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(const glm::vec3&)>;

    PathTween(Getter get, Setter set, std::vector<glm::vec3> points, float duration, int resolution)
        : Tween(duration),
          get_(std::move(get)),
          set_(std::move(set)),
          waypoints_(std::move(points)),
          resolution_(resolution) {}

    int resolution() const { return resolution_; }
    // Total length in metres (known once started).
    float length() const { return lengths_.empty() ? 0 : lengths_.back(); }
    // Point at a distance along the path (clamped to its ends).
    glm::vec3 pointAt(float distance) const;

protected:
    void begin() override;
    void render(float loopTime) override;

private:
    Getter get_;
    Setter set_;
    std::vector<glm::vec3> waypoints_;
    int resolution_;
    std::vector<glm::vec3> points_;  // start point + waypoints
    std::vector<float> lengths_;     // cumulative length at each point
};

}  // namespace qm
