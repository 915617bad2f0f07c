#pragma once
// The ad settings component, as far as gameplay reads it: the card-play switch. The remote
// configuration and the ad identifiers arrive with the advertising package.
#include "engine/core/Component.h"

namespace qm {

class Adds : public Component {
public:
    enum class Status : int { Yes = 0, No = 1 };

    // Null while no settings component is alive (e.g. a build without the ads package).
    static Adds* Instance();

    // Whether the card-play objects may be shown; read once by the gameplay scene at start.
    Status GamblingStatus = Status::Yes;

protected:
    void awake() override;
};

}  // namespace qm
