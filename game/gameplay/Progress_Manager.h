#pragma once
// Store progression and the HUD cash display: each served customer's payment is credited, the
// served counter advances and every time it reaches its target the store level rises (with a
// celebration panel, an ad moment and an analytics report). The plus-amount text flies into the
// cash display while the shown cash counts up.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace qm {

class Progress_Manager : public Component {
public:
    static Progress_Manager* Instance();

    Ref<ui::Text> storeLevelText;
    Ref<ui::Text> customerStartText;
    Ref<ui::Text> customerEndText;
    Ref<ui::Slider> progress_Slider;
    Ref<ui::Text> coinsText;         // the HUD cash display
    Ref<ui::Text> animatedCashText;  // the flying plus-amount text
    glm::vec3 animatedTextStartPos{0.0f};
    float savedValue = 0;  // the cash the HUD shows; lags GameData.Cash during a count-up
    Ref<GameObject> progressMainPanel, progressIn, progressOut;
    Ref<GameObject> particles, fader;
    Ref<GameObject> progress;  // the progress HUD group
    int taskCounterWithoutSave = 0;
    // The checkout's displayed total; the plus text repeats it. Without a checkout the paid
    // amount is shown in the money format.
    Ref<ui::Text> checkoutTotalText;

    static constexpr int kCustomersPerLevel = 5;
    static constexpr float kPanelMoveSeconds = 0.35f;
    static constexpr float kPanelShownSeconds = 4.5f;
    static constexpr float kCountUpSeconds = 0.5f;

    void Check_Progress(float cash);
    void LoadProgressData();
    void UpdateCashText();
    void AnimateAndUpdateCashText(float val);
    void ProgressAnimate();

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    Event<>::ListenerId languageListener_ = 0;
    void PlusAmountAnimation(const std::string& text);
    Routine LevelUpPanel();
};

}  // namespace qm
