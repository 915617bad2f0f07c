/*
 * Puts the game's questions into the dialog box and reports the answers as events. The
 * NativePopups functions build a request whose callback turns the pressed index into a
 * MessageState and fires a static event; PopupView listens to those events while enabled and logs
 * the result. It has two triggers, a routine begun in start for the rating and a check in update
 * for the network, and both wait for Quiet().
 */
#include "game/services/PopupView.h"

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/UrlOpener.h"
#include "engine/l10n/Localization.h"
#include "game/ads/AddIds.h"

namespace qm {

namespace {
std::string tr(const char* term) {
    return Engine::current().service<Localization>().translate(term);
}
// The list must follow the order of the button labels: index 1 with RATED, REMIND, DECLINED gives
// REMIND. The -1 of a dialog that could not be shown, or an index past the end, gives CLOSED.
MessageState fromButton(int pressed, std::initializer_list<MessageState> buttons) {
    if (pressed < 0 || pressed >= int(buttons.size())) return MessageState::CLOSED;
    return *(buttons.begin() + pressed);
}
}  // namespace

// A function-local static is built on first use, so a listener can be added at any time and all
// callers share one event.
Event<MessageState>& NativePopups::onRateUsComplete() {
    static Event<MessageState> e;
    return e;
}
Event<MessageState>& NativePopups::onDialogComplete() {
    static Event<MessageState> e;
    return e;
}
Event<MessageState>& NativePopups::onMessageComplete() {
    static Event<MessageState> e;
    return e;
}

void NativePopups::Show(DialogRequest request) {
    if (GameDialogs* box = GameDialogs::Instance()) {
        box->Show(std::move(request));
        return;
    }
    Log::info("services", "dialog \"" + request.title + "\" not shown: no dialog box in this scene");
    if (request.onDone) request.onDone(-1);
}

void NativePopups::ShowRate(const std::string& title, const std::string& message,
                            const std::string& storeLink) {
    // storeLink is captured by value because the press comes in a later frame, when the caller's
    // string may be gone.
    Show({title, message, {tr("Rate now"), tr("Later"), tr("No, thanks")}, [storeLink](int pressed) {
              MessageState s =
                  fromButton(pressed, {MessageState::RATED, MessageState::REMIND, MessageState::DECLINED});
              if (s == MessageState::RATED) Engine::current().service<UrlOpener>().open(storeLink);
              onRateUsComplete().invoke(s);
          }});
}

void NativePopups::ShowDialog(const std::string& title, const std::string& message) {
    Show({title, message, {tr("Yes"), tr("No")}, [](int pressed) {
              onDialogComplete().invoke(fromButton(pressed, {MessageState::YES, MessageState::NO}));
          }});
}

void NativePopups::ShowMessage(const std::string& title, const std::string& message) {
    Show({title, message, {tr("OK")},
          [](int pressed) { onMessageComplete().invoke(fromButton(pressed, {MessageState::OK})); }});
}

PopupView* PopupView::Instance() {
    return InstanceSlot<PopupView>::get();
}

void PopupView::awake() {
    InstanceSlot<PopupView>::setIfEmpty(this);
}

void PopupView::onEnable() {
    // The ids are kept for onDisable: the events are static and outlive this component, so a
    // listener left behind would call through a dangling this.
    subscriptions_[0] =
        NativePopups::onRateUsComplete().addListener([this](MessageState s) { OnRateUSPopupComplete(s); });
    subscriptions_[1] =
        NativePopups::onDialogComplete().addListener([this](MessageState s) { OnDialogPopupComplete(s); });
    subscriptions_[2] =
        NativePopups::onMessageComplete().addListener([this](MessageState s) { OnMessagePopupComplete(s); });
}

void PopupView::onDisable() {
    NativePopups::onRateUsComplete().removeListener(subscriptions_[0]);
    NativePopups::onDialogComplete().removeListener(subscriptions_[1]);
    NativePopups::onMessageComplete().removeListener(subscriptions_[2]);
}

void PopupView::start() {
    startRoutine(RateLater());
}

Routine PopupView::RateLater() {
    co_await wait(kRateDelaySeconds);
    // Quiet is tested only after the delay, so a quiet moment within the first 3 seconds does not
    // count.
    co_await until([this] { return Quiet(); });
    ShowRNow();
}

bool PopupView::Quiet() const {
    return !quietMoment || quietMoment();
}

void PopupView::ShowRNow() {
    // The flag is kept in Prefs: the first call finds 0 and only stores 1, and later calls find 1
    // and ask.
    if (Prefs::getInt("CanShowRate") != 0)
        ShowNativeRating();
    else
        Prefs::setInt("CanShowRate", 1);  // the very first start never asks
}

void PopupView::ShowNativeRating() {
    // An exception from building or queueing the request is dropped here, so it cannot end the
    // RateLater routine.
    try {
        OnRatePopUp();
    } catch (...) {
    }
}

std::string PopupView::StoreLink() {
    AddIds::Use();
    return Prefs::getInt("AmazonAds") == 1 ? "amzn://apps/android?p=" + AddIds::Package
                                           : "market://details?id=" + AddIds::Package;
}

void PopupView::OnRatePopUp() {
    NativePopups::ShowRate(tr("Like this game?"),
                           tr("Please take a moment to rate it. Thanks for your support!"), StoreLink());
}

void PopupView::OnMessagePopUp() {
    NativePopups::ShowMessage(tr("No Internet!"), tr("Please connect to internet and try again."));
}

void PopupView::update() {
    // Once the message has been requested, internet stays false and the network is not queried
    // again. Being static, the flag also outlives a scene reload.
    if (!internet || !Quiet()) return;
    if (engine().service<NetworkReachability>().reachability() == Reachability::NotReachable) {
        OnMessagePopUp();
        internet = false;
    }
}

// CLOSED matches none of these tests, so a rate dialog that could not be shown logs nothing here.
void PopupView::OnRateUSPopupComplete(MessageState state) {
    if (state == MessageState::RATED) Log::info("services", "Rate Button pressed");
    if (state == MessageState::REMIND) Log::info("services", "Remind Button pressed");
    if (state == MessageState::DECLINED) Log::info("services", "Declined Button pressed");
}

void PopupView::OnDialogPopupComplete(MessageState state) {
    if (state == MessageState::NO) Log::info("services", "No button pressed");
    if (state == MessageState::YES) Log::info("services", "Yes button pressed");
}

void PopupView::OnMessagePopupComplete(MessageState) {
    Log::info("services", "Ok button Clicked");
}

}  // namespace qm
