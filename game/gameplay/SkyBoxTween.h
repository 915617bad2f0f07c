#pragma once
// The sky's fade-in: enabling the object brings the sky material's "_Exposure" up to 0.9 over
// `duration`; disabling it while the tutorial is not done leaves the sky dark at once.
#include "engine/core/Component.h"

namespace qm {

class SkyBoxTween : public Component {
public:
    float duration = 1;
    static constexpr float kExposure = 0.9f;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace qm
