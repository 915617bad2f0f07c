#pragma once
// Remembers where along its path a cart started, so it can be put back there.
#include "engine/core/Component.h"

namespace qm {

class DollyCartHandler : public Component {
public:
    float defaultDistance = 0;
    void SetToStartPos();

protected:
    void start() override;
};

}  // namespace qm
