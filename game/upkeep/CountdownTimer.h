#pragma once
// The delivery countdown: after an order of card products a HUD panel slides in and a clock
// ticks down 15 to 26 seconds (or ends at its next tick once the player asks for fast
// delivery); then it reads "Product Arrived", slides out and fires timerCompletedAction, which
// spawns the delivery boxes. While it runs the store stays closed.
//
// idle (nothing ordered) -> waiting (isPurchased) -> running (StartCountDown) -> idle.
// None of it is saved.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qm {

class CountdownTimer : public Component {
public:
    static CountdownTimer* Instance();

    bool isPurchased = false;     // a paid card order waits for its countdown
    bool isTimerStarted = false;  // the countdown is running
    bool fastDelivery = false;    // the running countdown ends at its next tick

    Ref<ui::Text> statusText;
    // The sliding panel; InValue / OutValue are its local X (canvas units from its parent's
    // pivot) when shown and when hidden, so the slide holds at every window size.
    Ref<GameObject> timerPanel;
    float InValue = 0, OutValue = 0;
    Ref<GameObject> timerPrompt;  // shown when the store is asked for during a countdown
    Ref<ui::Button> videoBtn;     // fast delivery
    Ref<GameObject> videoIcon;    // the video marker on it (after the tutorial only)
    Event<> timerCompletedAction;

    static constexpr float kMinSeconds = 15, kMaxSeconds = 26;
    static constexpr float kSlideInDelay = 0.5f, kSlideInSeconds = 0.35f;
    static constexpr float kSlideOutDelay = 0.35f, kSlideOutSeconds = 0.25f;

    // Starts the countdown if an order waits and none is running.
    void StartCountDown();
    // The fast-delivery button: the countdown ends at its next tick, video or not.
    void FastDeliveryAds();

protected:
    void awake() override;

private:
    Routine Countdown();
};

}  // namespace qm
