#pragma once
// A label whose term depends on the device used last: a way of doing something that differs
// between a finger and a mouse (looking around is a drag on the screen for one, the right button
// held for the other) is told the way the player is about to do it.
#include <string>

#include "engine/core/Component.h"

namespace qm {

class DeviceTerm : public Component {
public:
    std::string touchTerm;  // also for a gamepad
    std::string mouseTerm;  // keyboard and mouse

protected:
    void update() override;

private:
    int shownDevice_ = -1;
};

}  // namespace qm
