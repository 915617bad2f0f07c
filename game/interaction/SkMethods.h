#pragma once
// Component lookup used for highlights and rack targets: the object itself, else its parents,
// else its children (inactive ones included), else null.
#include "engine/core/GameObject.h"

namespace qm {

struct SkMethods {
    template <class T>
    static T* FindComponent(GameObject& obj) {
        if (T* c = obj.getComponentInParent<T>()) return c;
        return obj.getComponentInChildren<T>(true);
    }
};

}  // namespace qm
