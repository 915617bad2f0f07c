#pragma once
// The registered single instance of a manager component (`GameManager::Instance()` and the
// like). Held as a `Ref`, so it reads null as soon as its component is destroyed: a scene that
// unloads takes its managers' registrations with it and a reloaded scene starts afresh.
#include "engine/core/Object.h"

namespace qm {

template <class T>
class InstanceSlot {
public:
    static T* get() { return ref().get(); }
    // The newest registration wins: a freshly loaded scene replaces its predecessor's manager.
    static void set(T* instance) { ref() = instance; }
    // The first live registration wins: for components that may appear in several scenes.
    static void setIfEmpty(T* instance) {
        if (!ref()) ref() = instance;
    }

private:
    static Ref<T>& ref() {
        static Ref<T> r;
        return r;
    }
};

}  // namespace qm
