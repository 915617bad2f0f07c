#pragma once
// A timeline of tweens and callbacks, itself a tween. Positions are seconds from the
// sequence's start:
//   append(t)       t starts where the timeline currently ends, plus t's own delay
//   join(t)         t starts with the tween added last (its start, delay included), plus t's delay
//   insert(at, t)   t starts at `at`, plus t's delay
//   appendInterval  lengthens the timeline by an empty wait
//   appendCallback / insertCallback   call a function at a point of the timeline
// A nested tween captures its start value when its slot in the timeline is reached. The
// timeline itself runs linearly; each nested tween keeps its own ease.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace qm {

class Sequence : public Tween {
public:
    Sequence() : Tween(0) { ease_ = Ease::Linear; }

    Sequence& append(Tween& t);
    Sequence& join(Tween& t);
    Sequence& insert(float at, Tween& t);
    Sequence& prepend(Tween& t);  // shifts everything already there by t's length
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float at, std::function<void()> fn);

    // Start time of the tween added last (delay included): where join() places the next one.
    float lastInsertTime() const { return lastInsert_; }

protected:
    void render(float loopTime) override;

private:
    struct Item {
        float at = 0;
        std::shared_ptr<Tween> tween;  // or
        std::function<void()> callback;
        bool fired = false;
    };
    void add(float at, Tween& t);
    void shift(float seconds);
    std::vector<Item> items_;  // kept sorted by `at`, insertion order among equals
    float lastInsert_ = 0;
    float lastRender_ = -1;
};

}  // namespace qm
