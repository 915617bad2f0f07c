#pragma once
// Put on a panel that covers nearly the whole view (the books, the album, the store): while it is
// shown the 3D scene behind it is drawn at RenderSettings::kBackdropScale a side. Only its margins
// show, softened as a menu's backdrop, and the frame stays as quick as the shop without it
// (drawing both at full size cost a panel's whole area of fill again on a software rasteriser).
#include "engine/core/Component.h"

namespace qm {

class SceneBackdrop : public Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace qm
