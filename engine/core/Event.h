#pragma once
// Scene events: persistent bindings made by a scene builder, plus run-time listeners that can be
// removed all at once ("replace its click bindings" is removeAllListeners + addListener).
#include <functional>
#include <utility>
#include <vector>

namespace qm {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;
    using ListenerId = int;

    // Wiring done when the scene is built; never removed by removeAllListeners.
    void bindPersistent(Fn fn) { persistent_.push_back(std::move(fn)); }
    ListenerId addListener(Fn fn) {
        runtime_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void removeListener(ListenerId id) {
        std::erase_if(runtime_, [id](const auto& l) { return l.first == id; });
    }
    void removeAllListeners() { runtime_.clear(); }
    // Persistent bindings first, then run-time listeners in the order added. Listeners added or
    // removed while invoking take effect from the next invocation.
    void invoke(Args... args) const {
        auto p = persistent_;
        auto r = runtime_;
        for (auto& f : p) f(args...);
        for (auto& [id, f] : r) f(args...);
    }
    size_t persistentCount() const { return persistent_.size(); }
    size_t listenerCount() const { return runtime_.size(); }

private:
    std::vector<Fn> persistent_;
    std::vector<std::pair<ListenerId, Fn>> runtime_;
    ListenerId nextId_ = 0;
};

}  // namespace qm
