#pragma once
// The settings panel: music and sound switches, the look sensitivity and (through LanguageMain)
// the language. The graphics presets join it with the render-quality work; until then the panel
// holds only the controls that act.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace qm {

class Performance_Setting : public Component {
public:
    static Performance_Setting* Instance();

    Ref<GameObject> settingPanel;
    Ref<GameObject> musicDot, soundDot;  // the switches' knobs
    // Relative X moves (canvas units) of a knob when its switch turns on and off.
    float dotLeftTransition = 0, dotRightTransition = 0;
    Ref<ui::Text> musicText, soundText;  // "On" / "Off"
    Ref<ui::Image> musicImg, soundImg;   // the switches' tracks
    Ref<ui::Slider> mouseSensitivity;
    Ref<GameObject> languagePanel;
    // Whether usage data may be sent (the analytics consent); "Off" until the player agreed.
    Ref<ui::Text> analyticsText;
    Ref<ui::Image> analyticsImg;

    static constexpr float kDotSeconds = 0.15f;
    // Track colours of a switch that is on and off.
    static inline const glm::vec4 kSwitchOn{0.2f, 0.7f, 0.35f, 1}, kSwitchOff{0.35f, 0.35f, 0.4f, 1};

    void Settings();
    void MusicDot();
    void SoundDot();
    void MouseSensitivity(float val);
    void AnalyticsSwitch();

protected:
    void awake() override;
    void start() override;

private:
    void Toggle(bool music);
    void ShowSwitch(bool music);
    void ShowAnalytics();
    float dotTargetX_[2] = {0, 0};  // music, sound: where each knob's last move ends
};

}  // namespace qm
