#pragma once
// Lays an app-open or native promotion picture out for the screen's shape: the native view moves
// into the portrait or the landscape container, the app-open picture takes the position and size
// of its orientation (and device type). Applied when enabled and again every 0.1 s for 2 s, so a
// rotation just after the view opens is followed.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qm {

namespace ui {
class Element;
}

class ScreenOrientation_Handler : public Component {
public:
    enum class InHouseType : int { AppOpen = 0, Native = 1 };

    InHouseType m_Inhouse = InHouseType::AppOpen;
    Ref<GameObject> Landscape_Container;
    Ref<GameObject> Portrait_Container;

    static constexpr float kRepeatSeconds = 2.0f, kRepeatEvery = 0.1f;  // real time

    void SetOrientation();
    static void SetImageTransform(ui::Element& uiElement, glm::vec2 pos, glm::vec2 size);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Routine Repeat();
    RoutineId routine_ = 0;
};

}  // namespace qm
