#pragma once
// The tween service: creates tweens and sequences and advances them once per frame, after the
// components' updates and the routines (game time by default, unscaled real time for tweens
// made with setRealTime()). Reach it with engine.service<Tweens>().
//
//   auto& tw = engine.service<Tweens>();
//   tw.localRotateTo(sign, glm::vec3(0, 180, 0), 0.25f);
//   Sequence& s = tw.sequence();
//   s.append(tw.scaleTo(text, 1.0f, 0.15f)).append(tw.moveTo(text, dest, 0.25f).setDelay(0.35f));
//   tw.kill(text.gameObject());
#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/System.h"
#include "engine/core/Transform.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Sequence.h"

namespace qm {

class Engine;
class GameObject;

// Anything with a float `alpha` (a canvas group) or a glm::vec4 `color` (an image, a text).
template <class T>
concept HasAlpha = requires(T& t) {
    requires std::same_as < std::remove_cvref_t<decltype(t.alpha)>,
    float > ;
};
template <class T>
concept HasColor = requires(T& t) {
    requires std::same_as<std::remove_cvref_t<decltype(t.color)>, glm::vec4>;
};

class Tweens : public System {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}
    ~Tweens() override;

    // Transforms (linked to their game object) ------------------------------------------------
    Tween& moveTo(Transform& t, glm::vec3 world, float duration);
    Tween& localMoveTo(Transform& t, glm::vec3 local, float duration);
    Tween& moveX(Transform& t, float worldX, float duration);
    Tween& moveY(Transform& t, float worldY, float duration);
    Tween& moveZ(Transform& t, float worldZ, float duration);
    Tween& localMoveX(Transform& t, float localX, float duration);
    Tween& localMoveY(Transform& t, float localY, float duration);
    Tween& localMoveZ(Transform& t, float localZ, float duration);
    // Euler targets in degrees; every rotation takes the shortest way to its target.
    Tween& rotateTo(Transform& t, glm::vec3 worldEuler, float duration);
    Tween& rotateTo(Transform& t, glm::quat world, float duration);
    Tween& localRotateTo(Transform& t, glm::vec3 localEuler, float duration);
    Tween& localRotateTo(Transform& t, glm::quat local, float duration);
    Tween& localRotateFromTo(Transform& t, glm::vec3 fromEuler, glm::vec3 toEuler, float duration);
    Tween& scaleTo(Transform& t, glm::vec3 scale, float duration);
    Tween& scaleTo(Transform& t, float uniform, float duration) {
        return scaleTo(t, glm::vec3(uniform), duration);
    }
    Tween& scaleFromTo(Transform& t, glm::vec3 from, glm::vec3 to, float duration);
    // Straight segments from the current position through the points, world or local space.
    Tween& pathTo(Transform& t, std::vector<glm::vec3> points, float duration,
                  PathSpace space = PathSpace::World, int resolution = 10);

    // Fades and colours: any object with a float `alpha` or a glm::vec4 `color` ------------------
    template <HasAlpha T>
    Tween& fadeTo(T& target, float alpha, float duration) {
        auto& tw = to<float>([&target] { return target.alpha; },
                             [&target](const float& a) { target.alpha = a; }, alpha, duration);
        return linkIfObject(tw, target);
    }
    template <HasColor T>
    requires(!HasAlpha<T>) Tween& fadeTo(T& target, float alpha, float duration) {
        auto& tw = to<float>([&target] { return target.color.a; },
                             [&target](const float& a) { target.color.a = a; }, alpha, duration);
        return linkIfObject(tw, target);
    }
    template <HasColor T>
    Tween& colorTo(T& target, glm::vec4 color, float duration) {
        auto& tw = to<glm::vec4>([&target] { return target.color; },
                                 [&target](const glm::vec4& c) { target.color = c; }, color, duration);
        return linkIfObject(tw, target);
    }

    // Values ------------------------------------------------------------------------------------
    // Runs from `from` to `to`, calling onStep with each value (the count-up of a cash display).
    Tween& value(float from, float to, float duration, std::function<void(float)> onStep);
    // Any float, vec2, vec3, vec4 or quat reached through a getter and a setter.
    template <class T>
    PropertyTween<T>& to(typename PropertyTween<T>::Getter get, typename PropertyTween<T>::Setter set,
                         T target, float duration) {
        return add(std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), target, duration));
    }
    template <class T>
    PropertyTween<T>& fromTo(typename PropertyTween<T>::Getter get, typename PropertyTween<T>::Setter set,
                             T from, T target, float duration) {
        return add(
            std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), target, duration, from));
    }
    Tween& path(PathTween::Getter get, PathTween::Setter set, std::vector<glm::vec3> points, float duration,
                int resolution = 10);

    // Timelines -----------------------------------------------------------------------------------
    Sequence& sequence();
    // Calls fn after `seconds` (an empty tween with a completion).
    Tween& delayedCall(float seconds, std::function<void()> fn);

    // Control -------------------------------------------------------------------------------------
    // Kills every top-level tween linked to target / with that id; returns how many.
    int kill(const Object& target, bool complete = false);
    int kill(std::string_view id, bool complete = false);
    void killAll(bool complete = false);
    bool isTweening(const Object& target) const;
    size_t activeCount() const;

    void update(float dt) override;

private:
    template <class P>
    P& add(std::shared_ptr<P> t) {
        P& ref = *t;
        t->createdFrame_ = currentFrame();
        tweens_.push_back(std::move(t));
        return ref;
    }
    template <class T>
    static Tween& linkIfObject(Tween& tw, T& target) {
        if constexpr (std::is_base_of_v<Object, T>) tw.setLink(target);
        return tw;
    }
    Tween& linked(Tween& tw, Transform& t);
    long currentFrame() const;

    Engine& engine_;
    std::vector<std::shared_ptr<Tween>> tweens_;  // top-level tweens, in creation order
};

}  // namespace qm
