#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace qm {

namespace {
constexpr float kItemTolerance = 1e-5f;  // seconds, as a tween's own end
}  // namespace

void Sequence::add(float at, Tween& t) {
    if (&t == this || t.parent_) {
        Log::error("tween", "a tween can belong to one sequence only, and not to itself");
        return;
    }
    if (t.loops_ < 0) {
        Log::warning("tween", "endless loops inside a sequence play once");
        t.loops_ = 1;
    }
    at += t.delay_;
    t.delay_ = 0;
    t.parent_ = this;
    lastInsert_ = at;
    duration_ = std::max(duration_, at + t.fullDuration());
    Item item;
    item.at = at;
    item.tween = t.shared_from_this();
    auto pos =
        std::upper_bound(items_.begin(), items_.end(), at, [](float a, const Item& i) { return a < i.at; });
    items_.insert(pos, std::move(item));
}

Sequence& Sequence::append(Tween& t) {
    add(duration_, t);
    return *this;
}
Sequence& Sequence::join(Tween& t) {
    add(lastInsert_, t);
    return *this;
}
Sequence& Sequence::insert(float at, Tween& t) {
    add(std::max(at, 0.0f), t);
    return *this;
}
Sequence& Sequence::prepend(Tween& t) {
    shift(t.delay_ + t.fullDuration());
    add(0, t);
    return *this;
}
void Sequence::shift(float seconds) {
    for (Item& i : items_) i.at += seconds;
    duration_ += seconds;
    lastInsert_ += seconds;
}
Sequence& Sequence::appendInterval(float seconds) {
    duration_ += std::max(seconds, 0.0f);
    return *this;
}
Sequence& Sequence::prependInterval(float seconds) {
    shift(std::max(seconds, 0.0f));
    return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> fn) {
    return insertCallback(duration_, std::move(fn));
}
Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    Item item;
    item.at = std::max(at, 0.0f);
    item.callback = std::move(fn);
    duration_ = std::max(duration_, item.at);
    auto pos = std::upper_bound(items_.begin(), items_.end(), item.at,
                                [](float a, const Item& i) { return a < i.at; });
    items_.insert(pos, std::move(item));
    return *this;
}

void Sequence::render(float loopTime) {
    if (loopTime < lastRender_) {
        // A restarted loop plays every item again from its start value.
        for (Item& i : items_) {
            i.fired = false;
            if (i.tween && !i.tween->killed_) {
                i.tween->completed_ = false;
                i.tween->position_ = 0;
            }
        }
    }
    lastRender_ = loopTime;
    // By index: a callback may add items (placed after this point) or kill the sequence.
    for (size_t k = 0; k < items_.size(); ++k) {
        if (isComplete() || !isActive()) return;
        Item& i = items_[k];
        // Sorted: nothing later has started. Frame steps summed in float fall a hair short of
        // round times (45 x 1/60 s < 0.75 s), which must not hold an item back a whole frame.
        if (loopTime < i.at - kItemTolerance) break;
        if (i.callback) {
            if (!i.fired) {
                i.fired = true;
                auto fn = i.callback;  // the item vector may grow inside
                fn();
            }
            continue;
        }
        std::shared_ptr<Tween> t = i.tween;
        if (!t->killed_ && !t->completed_) t->seek(loopTime - i.at);
    }
}

}  // namespace qm
