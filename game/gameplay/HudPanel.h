#pragma once
// A panel of the HUD that a button or key opens and closes: `panel` is shown while it is open,
// and what it shows is drawn afresh each time it opens.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {

class HudPanel : public Component {
public:
    Ref<GameObject> panel;

    void Open() {
        if (GameObject* p = panel.get()) p->setActive(true);
        Refresh();
    }
    void Close() {
        if (GameObject* p = panel.get()) p->setActive(false);
    }
    void Toggle() { IsOpen() ? Close() : Open(); }
    bool IsOpen() const {
        const GameObject* p = panel.get();
        return p && p->activeSelf();
    }

protected:
    virtual void Refresh() = 0;
};

}  // namespace qm
