#pragma once
// A tween of one value read and written through a getter and a setter: positions, scales,
// rotations (quaternions, the shortest way), colours, alphas, plain floats.
#include <functional>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace qm {

namespace tweenmath {
inline float mix(float a, float b, float f) {
    return a + (b - a) * f;
}
template <int N>
glm::vec<N, float> mix(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float f) {
    return a + (b - a) * f;
}
// Shortest way; overshooting curves (out-back) extrapolate along the same arc.
inline glm::quat mix(const glm::quat& a, const glm::quat& b, float f) {
    glm::quat e = glm::dot(a, b) < 0 ? -b : b;
    if (f >= 0 && f <= 1) return glm::slerp(a, e, f);
    glm::quat delta = e * glm::inverse(a);
    float angle = glm::angle(delta);
    if (angle < 1e-6f) return a;
    return glm::normalize(glm::angleAxis(angle * f, glm::axis(delta)) * a);
}
inline float add(float a, float b) {
    return a + b;
}
template <int N>
glm::vec<N, float> add(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return a + b;
}
inline glm::quat add(const glm::quat& a, const glm::quat& b) {
    return b * a;
}
}  // namespace tweenmath

template <class T>
class PropertyTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter get, Setter set, T to, float duration, std::optional<T> from = std::nullopt)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to), from_(from) {}

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void begin() override {
        start_ = from_ ? *from_ : get_();
        end_ = relative_ ? tweenmath::add(start_, to_) : to_;
    }
    void render(float loopTime) override { set_(tweenmath::mix(start_, end_, progress(loopTime))); }

private:
    Getter get_;
    Setter set_;
    T to_;
    std::optional<T> from_;
    T start_{};
    T end_{};
};

}  // namespace qm
