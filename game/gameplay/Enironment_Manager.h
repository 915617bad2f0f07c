#pragma once
// Brings the scenery around the shop in as a scene of its own, loaded next to the shop when the
// manager is created; it goes whenever the shop's scene is replaced.
#include <string>

#include "engine/core/Component.h"

namespace qm {

class Enironment_Manager : public Component {
public:
    static Enironment_Manager* Instance();

    std::string sceneName = "Environment";

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace qm
