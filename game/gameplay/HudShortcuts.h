#pragma once
// Keys and pad buttons of the touch layer (E, F, Q, Esc on a desktop) press the HUD buttons a
// player would tap: the first shown button of a shortcut's list is clicked through the UI's own
// path, so a hidden, faded-out or covered button does nothing, exactly as for a tap. Each button
// shows the key or pad button that presses it (its "KeyHint" label), for the device used last;
// on touch, none.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace qm {

class HudShortcuts : public Component {
public:
    struct Shortcut {
        std::string input;                     // a button name of the touch layer
        std::vector<Ref<ui::Button>> buttons;  // in order of preference
    };
    std::vector<Shortcut> shortcuts;
    static constexpr const char* kHintName = "KeyHint";

protected:
    void update() override;

private:
    void ShowHints();
    int shownDevice_ = -1;
    int shownRevision_ = -1;  // of the key map the hints show
};

}  // namespace qm
