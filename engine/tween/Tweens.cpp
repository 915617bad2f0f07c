/*
 * Builds tweens from getter and setter pairs, keeps them in one list and steps that list once per
 * frame. The factories end in add, which stamps the creation frame and stores the tween, and the
 * transform ones also link it to the game object. Killing only marks a tween; the entry stays in
 * the list until the sweep at the end of update, so loops over the list can run while callbacks
 * add or kill tweens.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qm {

Tweens::~Tweens() = default;

// add stamps this number on a tween and update compares it: one made while frame 10 runs gets a
// zero step in frame 10 and its first real step in frame 11.
long Tweens::currentFrame() const {
    return engine_.time().frameCount;
}

// The getters and setters hold the Transform by reference, so this link is what stops a tween from
// reaching into a destroyed object. A new transform factory must go through it or call setLink
// itself.
Tween& Tweens::linked(Tween& tw, Transform& t) {
    return tw.setLink(t.gameObject());
}

Tween& Tweens::moveTo(Transform& t, glm::vec3 w, float d) {
    return linked(
        to<glm::vec3>([&t] { return t.position(); }, [&t](const glm::vec3& p) { t.setPosition(p); }, w, d),
        t);
}
// Works on the local field directly, so the motion is relative to the parent, while moveTo reads
// and writes the world position.
Tween& Tweens::localMoveTo(Transform& t, glm::vec3 l, float d) {
    return linked(to<glm::vec3>([&t] { return t.localPosition; },
                                [&t](const glm::vec3& p) { t.localPosition = p; }, l, d),
                  t);
}

namespace {
Tween& axisMove(Tweens& tw, Transform& t, int axis, float v, float d, bool local) {
    auto get = [&t, axis, local] { return local ? t.localPosition[axis] : t.position()[axis]; };
    auto set = [&t, axis, local](const float& x) {
        if (local) {
            t.localPosition[axis] = x;
        } else {
            // Reads the whole position again at each step and replaces one component, so a moveX
            // and a moveY on the same transform can run together without undoing each other.
            glm::vec3 p = t.position();
            p[axis] = x;
            t.setPosition(p);
        }
    };
    return tw.to<float>(get, set, v, d).setLink(t.gameObject());
}
}  // namespace

Tween& Tweens::moveX(Transform& t, float v, float d) {
    return axisMove(*this, t, 0, v, d, false);
}
Tween& Tweens::moveY(Transform& t, float v, float d) {
    return axisMove(*this, t, 1, v, d, false);
}
Tween& Tweens::moveZ(Transform& t, float v, float d) {
    return axisMove(*this, t, 2, v, d, false);
}
Tween& Tweens::localMoveX(Transform& t, float v, float d) {
    return axisMove(*this, t, 0, v, d, true);
}
Tween& Tweens::localMoveY(Transform& t, float v, float d) {
    return axisMove(*this, t, 1, v, d, true);
}
Tween& Tweens::localMoveZ(Transform& t, float v, float d) {
    return axisMove(*this, t, 2, v, d, true);
}

Tween& Tweens::rotateTo(Transform& t, glm::quat w, float d) {
    return linked(
        to<glm::quat>([&t] { return t.rotation(); }, [&t](const glm::quat& q) { t.setRotation(q); }, w, d),
        t);
}
// The angles become a single orientation before the tween is made, so whole turns are lost: going
// from 0 to 360 degrees about an axis does not spin. A full turn needs several shorter tweens.
Tween& Tweens::rotateTo(Transform& t, glm::vec3 e, float d) {
    return rotateTo(t, eulerToQuat(e), d);
}
Tween& Tweens::localRotateTo(Transform& t, glm::quat l, float d) {
    return linked(to<glm::quat>([&t] { return t.localRotation; },
                                [&t](const glm::quat& q) { t.localRotation = q; }, l, d),
                  t);
}
Tween& Tweens::localRotateTo(Transform& t, glm::vec3 e, float d) {
    return localRotateTo(t, eulerToQuat(e), d);
}
// The start comes from the caller instead of being read from the transform when the tween begins,
// so the rotation at that moment does not matter.
Tween& Tweens::localRotateFromTo(Transform& t, glm::vec3 from, glm::vec3 e, float d) {
    return linked(
        fromTo<glm::quat>([&t] { return t.localRotation; }, [&t](const glm::quat& q) { t.localRotation = q; },
                          eulerToQuat(from), eulerToQuat(e), d),
        t);
}
Tween& Tweens::scaleTo(Transform& t, glm::vec3 s, float d) {
    return linked(
        to<glm::vec3>([&t] { return t.localScale; }, [&t](const glm::vec3& v) { t.localScale = v; }, s, d),
        t);
}
Tween& Tweens::scaleFromTo(Transform& t, glm::vec3 from, glm::vec3 s, float d) {
    return linked(fromTo<glm::vec3>([&t] { return t.localScale; },
                                    [&t](const glm::vec3& v) { t.localScale = v; }, from, s, d),
                  t);
}

// The space only decides which getter and setter pair the path uses; the points are passed on
// unchanged and must already be in that space.
Tween& Tweens::pathTo(Transform& t, std::vector<glm::vec3> points, float d, PathSpace space, int resolution) {
    PathTween::Getter get;
    PathTween::Setter set;
    if (space == PathSpace::Local) {
        get = [&t] { return t.localPosition; };
        set = [&t](const glm::vec3& p) { t.localPosition = p; };
    } else {
        get = [&t] { return t.position(); };
        set = [&t](const glm::vec3& p) { t.setPosition(p); };
    }
    return linked(path(std::move(get), std::move(set), std::move(points), d, resolution), t);
}

Tween& Tweens::path(PathTween::Getter get, PathTween::Setter set, std::vector<glm::vec3> points, float d,
                    int resolution) {
    return add(std::make_shared<PathTween>(std::move(get), std::move(set), std::move(points), d, resolution));
}

Tween& Tweens::value(float from, float target, float d, std::function<void(float)> onStep) {
    // A property tween needs something to read and write, so both lambdas share this float. It
    // lives as long as they do, and onStep may be empty.
    auto current = std::make_shared<float>(from);
    return fromTo<float>([current] { return *current; },
                         [current, fn = std::move(onStep)](const float& v) {
                             *current = v;
                             if (fn) fn(v);
                         },
                         from, target, d);
}

Sequence& Tweens::sequence() {
    return add(std::make_shared<Sequence>());
}

// The wait is an interval in an otherwise empty sequence, and fn is its completion, so killing it
// with complete set runs fn early and killing it without drops the call. It has no link: if fn
// uses an object that may be destroyed, call setLink on the returned tween.
Tween& Tweens::delayedCall(float seconds, std::function<void()> fn) {
    Sequence& s = sequence();
    s.appendInterval(seconds);
    s.onComplete(std::move(fn));
    return s;
}

// Matches the exact linked object. Transform tweens are linked to the game object, but fadeTo and
// colorTo link to the target itself when it is an Object, so pass that same target to stop them.
int Tweens::kill(const Object& target, bool complete) {
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // Copies the pointer because a completion callback may create a tween and make the vector
        // reallocate. The size is read again on each pass, so such a new tween is visited too and
        // killed if it matches.
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->isActive() && !t->isNested() && t->link() == &target) {
            t->kill(complete);
            ++n;
        }
    }
    return n;
}

int Tweens::kill(std::string_view id, bool complete) {
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->isActive() && !t->isNested() && t->id() == id) {
            t->kill(complete);
            ++n;
        }
    }
    return n;
}

void Tweens::killAll(bool complete) {
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->isActive() && !t->isNested()) t->kill(complete);
    }
}

bool Tweens::isTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
        return t->isActive() && !t->isNested() && t->link() == &target;
    });
}

// Has to filter, because killed and nested tweens remain in the list until the next update sweeps
// them out.
size_t Tweens::activeCount() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) {
        return t->isActive() && !t->isNested();
    }));
}

// The step passed in is ignored, because each tween chooses between game time and real time.
void Tweens::update(float) {
    const Time& time = engine_.time();
    // By index: callbacks create tweens, which join this same pass with a zero step (they show
    // their start value this frame and advance from the next).
    // Engine::step counts the frame before anything runs, so "made during this frame" is
    // createdFrame == frameCount.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        // A nested tween is driven by its sequence, so stepping it here as well would move it
        // twice.
        if (t->isNested() || !t->isActive()) continue;
        float dt = t->usesRealTime() ? time.unscaledDeltaTime : time.deltaTime;
        if (t->createdFrame_ == time.frameCount) dt = 0;  // made during this frame
        t->advance(dt);
    }
    // Erasing waits until the loop is over so that the indices stay valid. References returned by
    // the factories may dangle from here on.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->isNested() || !t->isActive(); });
}

}  // namespace qm
