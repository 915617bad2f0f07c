#pragma once
// The splash scene's timer: after `delay` seconds it loads "MainMenu" directly.
#include "engine/core/Component.h"

namespace qm {

class Splash : public Component {
public:
    float delay = 10;

protected:
    void start() override;

private:
    Routine Wait();
};

}  // namespace qm
