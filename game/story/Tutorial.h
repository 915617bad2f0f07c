#pragma once
// The control spotlight: lifts one on-screen control above a dimmed overlay (this component's
// own object), disables the other touch controls and waits until the player uses the control
// (a touch-input axis above 0, a drag of some length, a touch-input button, or a click of the
// manual button).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {
class TouchControl;
namespace ui {
class Button;
}

class Tutorial : public Component {
public:
    Ref<GameObject> tutorialObject;  // the control to highlight
    // The dimmed overlay the control is lifted onto; empty: this component's own object. A
    // separate overlay lets the component stay active (and its routines run) while it is hidden.
    Ref<GameObject> overlay;
    std::string AxisInput;  // empty: not used
    // Axes whose moves either way, summed in size since the spotlight showed, end it once they
    // reach DragDistance (a look drag of a real length in any direction, not a first nudge).
    std::vector<std::string> DragAxes;
    float DragDistance = 0;     // in the axes' units (degrees of look at rotation speed 1)
    std::string ButtonInput;    // touch-input button name; empty: not used
    Ref<ui::Button> ManualBtn;  // optional
    std::vector<Ref<TouchControl>> OtherControls;
    float TutorialOffTime = 0.5f;  // game seconds from the player's action to the end
    Event<> OnEventDone;

    void ShowTutorial();
    void ShowTutorial(float delay);         // real seconds
    void ShowTutorialOneTime(float delay);  // game seconds, only while the tutorial runs
    void TutorialSystem();
    void Stop_It();
    void EndTutorial();
    void ManualBtnChk();
    void controlsStatus(bool val);

    bool Showing() const { return ShowingTutorial; }

protected:
    void awake() override;
    void update() override;

private:
    void KeyInputCheck();
    void AxisInputCheck();
    Routine Delayed(float delay, bool real);
    Routine StopRoutine();

    Ref<GameObject> DefaultParent;
    Ref<GameObject> TutorialParent;
    int IndexOrderNo = 0;
    Ref<GameObject> eventSystem;
    bool ShowingTutorial = false;
    bool stopping_ = false;
    float dragged_ = 0;
    int manualBinding_ = -1;
};

}  // namespace qm
