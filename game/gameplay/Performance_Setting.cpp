#include "game/gameplay/Performance_Setting.h"

#include "engine/analytics/AnalyticsService.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Texts.h"

namespace qm {

namespace {
AudioSource* sourceOf(bool music) {
    MusicManager* m = MusicManager::Instance();
    if (!m) return nullptr;
    return music ? m->musicAudioSource.get() : m->soundAudioSource.get();
}
}  // namespace

Performance_Setting* Performance_Setting::Instance() {
    return InstanceSlot<Performance_Setting>::get();
}

void Performance_Setting::awake() {
    InstanceSlot<Performance_Setting>::set(this);
}

void Performance_Setting::start() {
    if (GameObject* d = musicDot.get()) dotTargetX_[0] = d->transform().localPosition.x;
    if (GameObject* d = soundDot.get()) dotTargetX_[1] = d->transform().localPosition.x;
    // The switches show the sources' authored mute states: neither is stored.
    ShowSwitch(true);
    ShowSwitch(false);
    ShowAnalytics();
}

void Performance_Setting::AnalyticsSwitch() {
    const bool granted = AnalyticsService::consent() == AnalyticsConsent::Granted;
    engine().service<AnalyticsService>().setConsent(!granted);
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    ShowAnalytics();
}

void Performance_Setting::ShowAnalytics() {
    const bool on = AnalyticsService::consent() == AnalyticsConsent::Granted;
    Texts::Set(analyticsText, Texts::Translate(on ? "On" : "Off"));
    if (ui::Image* img = analyticsImg.get()) img->color = on ? kSwitchOn : kSwitchOff;
}

void Performance_Setting::Settings() {
    if (GameObject* p = settingPanel.get()) p->setActive(true);
    ShowAnalytics();  // the consent prompt may have answered since
}

void Performance_Setting::MusicDot() {
    Toggle(true);
}

void Performance_Setting::SoundDot() {
    Toggle(false);
}

void Performance_Setting::Toggle(bool music) {
    AudioSource* src = sourceOf(music);
    if (!src) return;
    src->mute = !src->mute;
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    if (GameObject* dot = (music ? musicDot : soundDot).get()) {
        // Moves add up from where the last move ends, so quick presses never drift the knob.
        float& x = dotTargetX_[music ? 0 : 1];
        x += src->mute ? dotRightTransition : dotLeftTransition;
        auto& tw = engine().service<Tweens>();
        tw.kill(*dot);
        tw.localMoveX(dot->transform(), x, kDotSeconds);
    }
    ShowSwitch(music);
}

void Performance_Setting::ShowSwitch(bool music) {
    AudioSource* src = sourceOf(music);
    if (!src) return;
    Texts::Set(music ? musicText : soundText, Texts::Translate(src->mute ? "Off" : "On"));
    if (ui::Image* img = (music ? musicImg : soundImg).get()) img->color = src->mute ? kSwitchOff : kSwitchOn;
}

void Performance_Setting::MouseSensitivity(float val) {
    GameData* d = LiveGame::Data();
    if (!d) return;
    d->mouseValue = val;
    if (engine().activeSceneName() == "Gameplay") {
        GameManager* gm = GameManager::Instance();
        GameObject* player = gm ? gm->player.get() : nullptr;
        if (auto* fp = player ? player->getComponent<FirstPersonController>() : nullptr) {
            fp->RotationSpeed = val;
            // A freeze and release (every panel does one) restores the default: keep the choice.
            fp->defaultRotationSpeed = val;
        }
    }
    LiveGame::SaveAndLoad();
}

}  // namespace qm
