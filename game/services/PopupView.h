#pragma once
// The rate-us prompt and the no-network message, in the game's own dialog box (GameDialogs): a
// native box would stop the frame while it is open. The rate dialog is offered from the second
// start of the scene on, 3 s after it starts, at the first quiet moment after that; the
// "No Internet!" message at most once per run, at a quiet moment too. Its "Rate now" opens this
// app's store page through the device's address opener.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/services/GameDialogs.h"

namespace qm {

enum class MessageState { OK = 0, YES = 1, NO = 2, RATED = 3, REMIND = 4, DECLINED = 5, CLOSED = 6 };

// The dialogs the prompt uses, with their completion events.
struct NativePopups {
    static Event<MessageState>& onRateUsComplete();
    static Event<MessageState>& onDialogComplete();
    static Event<MessageState>& onMessageComplete();

    // Buttons "Rate now" (RATED: opens `storeLink`), "Later" (REMIND), "No, thanks" (DECLINED).
    static void ShowRate(const std::string& title, const std::string& message, const std::string& storeLink);
    static void ShowDialog(const std::string& title, const std::string& message);   // "Yes" / "No"
    static void ShowMessage(const std::string& title, const std::string& message);  // "OK"
    // In the scene's dialog box; without one, answered at once as closed.
    static void Show(DialogRequest request);
};

class PopupView : public Component {
public:
    static PopupView* Instance();  // the first instance created keeps it
    // True at app start: the no-network message may still be shown in this run.
    static inline bool internet = true;

    static constexpr float kRateDelaySeconds = 3;
    // When a question may interrupt the player (set by the scene: not during the tutorial, a
    // cut-scene, a conversation or an open panel); unset, always.
    std::function<bool()> quietMoment;

    void ShowRNow();
    void ShowNativeRating();
    void OnRatePopUp();
    void OnMessagePopUp();
    // The store page of this app: Amazon's when "AmazonAds" is 1, else Google Play's.
    static std::string StoreLink();

    void OnRateUSPopupComplete(MessageState state);
    void OnDialogPopupComplete(MessageState state);
    void OnMessagePopupComplete(MessageState state);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    Routine RateLater();
    bool Quiet() const;
    int subscriptions_[3] = {0, 0, 0};
};

}  // namespace qm
