#pragma once
// The controls panel of the settings: every action with its key and pad button. Pressing an
// action's key (or pad) button waits for the next key (or pad button) the player presses and
// binds it (Esc or Start gives up); RESET brings the shipped keys back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace qm {

class ControlsPanel : public Component {
public:
    static constexpr const char* kWaitingTerm = "Press a key...";

    struct Row {
        std::string action;
        Ref<ui::Text> keyText, padText;
    };
    Ref<GameObject> panel;
    std::vector<Row> rows;

    void Open();
    void Close();
    void CaptureKey(const std::string& action);
    void CapturePad(const std::string& action);
    void Reset();

protected:
    void update() override;

private:
    static void Click();
    std::string padCapture_;  // the pad column waits (the map's capture serves keys and pads)
    int shownRevision_ = -1;  // what the texts show: the map's revision and the waits then
    std::string shownCapture_, shownPad_;
};

}  // namespace qm
