#pragma once
// The settings panel: graphics presets (chosen from the machine's memory on the first run, then
// by the player), music and sound switches, the look sensitivity and (through LanguageMain) the
// language.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <vector>

namespace qm {

class Performance_Setting : public Component {
public:
    static Performance_Setting* Instance();

    Ref<GameObject> settingPanel;
    std::vector<Ref<GameObject>> graphics_highlighters;  // one per preset (0 low, 1 medium, 2 high)
    std::vector<RenderPipelineAsset> asset;              // the render settings of each preset
    Ref<GameObject> musicDot, soundDot;                  // the switches' knobs
    // Relative X moves (canvas units) of a knob when its switch turns on and off.
    float dotLeftTransition = 0, dotRightTransition = 0;
    Ref<ui::Text> musicText, soundText;  // "On" / "Off"
    Ref<ui::Image> musicImg, soundImg;   // the switches' tracks
    Ref<ui::Slider> mouseSensitivity;
    Ref<ui::Slider> uiScale;  // percent
    Ref<ui::Text> uiScaleText;
    Ref<GameObject> languagePanel;
    // Whether usage data may be sent (the analytics consent); "Off" until the player agreed.
    Ref<ui::Text> analyticsText;
    Ref<ui::Image> analyticsImg;

    static constexpr float kDotSeconds = 0.15f;
    // Track colours of a switch that is on and off.
    static inline const glm::vec4 kSwitchOn{0.2f, 0.7f, 0.35f, 1}, kSwitchOff{0.35f, 0.35f, 0.4f, 1};

    // Memory (MB) from which the medium and the high preset are chosen automatically.
    static constexpr int kMediumFromMB = 2500, kHighFromMB = 3200;
    static int AutoPreset(int memoryMB);

    void Settings();
    void Apply_Graphics_Settings(int index);
    void Apply_Auto_Settings();
    void MusicDot();
    void SoundDot();
    void MouseSensitivity(float val);
    // The UI's size in percent, in steps of 5 between 75 and 150; kept in the preferences.
    void UiScale(float percent);
    // Sets every canvas to the stored UI size (the menu does it too); returns it in percent.
    static int ApplyStoredUiScale();
    void AnalyticsSwitch();

protected:
    void awake() override;
    void start() override;

private:
    void Toggle(bool music);
    void ShowSwitch(bool music);
    void ShowUiScale();
    void ApplyStoredSensitivity();
    void ShowAnalytics();
    float dotTargetX_[2] = {0, 0};  // music, sound: where each knob's last move ends
};

}  // namespace qm
