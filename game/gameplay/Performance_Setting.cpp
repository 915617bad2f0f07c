/*
 * Applies the settings panel's choices to the running game and stores them in two places: the
 * graphics preset and interface scale in the preferences, the mouse sensitivity in the save. Start
 * restores what was stored, or picks a preset from the device's memory on the first run, and then
 * brings sliders and labels into line. The music and sound switches work directly on their
 * sources' mute flags. Labels are drawn from the live state, so the show functions can be called
 * again whenever that state may have changed.
 */
#include "game/gameplay/Performance_Setting.h"

#include <algorithm>
#include <cmath>

#include "engine/analytics/AnalyticsService.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Prefs.h"
#include "engine/device/SystemInfo.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Texts.h"

namespace qm {

namespace {
// The scene name is checked first, so a manager that is still registered does not count once
// another scene is active. Callers treat null as "store the value, steer nothing".
FirstPersonController* playerController(Engine& engine) {
    if (engine.activeSceneName() != "Gameplay") return nullptr;
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->player.get() : nullptr;
    return player ? player->getComponent<FirstPersonController>() : nullptr;
}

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
    // The authored knob positions are the starting targets that Toggle adds its moves to.
    if (GameObject* d = musicDot.get()) dotTargetX_[0] = d->transform().localPosition.x;
    if (GameObject* d = soundDot.get()) dotTargetX_[1] = d->transform().localPosition.x;
    if (Prefs::getInt(PrefKeys::FirstRun) != 0) {
        Apply_Graphics_Settings(Prefs::getInt(PrefKeys::Graphics_Setting));
    } else {
        Prefs::setInt(PrefKeys::FirstRun, 1);
        Apply_Auto_Settings();
    }
    // The switches show the sources' authored mute states: neither is stored.
    ShowSwitch(true);
    ShowSwitch(false);
    ApplyStoredSensitivity();
    ShowAnalytics();
    const int stored = Prefs::getInt(PrefKeys::UiScale);
    // Set without notifying, so that restoring the slider is not taken for a change by the player.
    // A stored 0 means no choice yet and shows as 100.
    if (ui::Slider* s = uiScale.get()) s->setValueWithoutNotify(stored > 0 ? float(stored) : 100.0f);
    ShowUiScale();
}

void Performance_Setting::UiScale(float percent) {
    // Limits the value to 75 to 150 and rounds it to the nearest 5: 92 gives 18.4, so 18 steps and
    // 90 percent, while 93 gives 18.6, so 19 steps and 95 percent.
    const int steps = int(std::lround(std::clamp(percent, 75.0f, 150.0f) / 5.0f));
    Prefs::setInt(PrefKeys::UiScale, steps * 5);
    ShowUiScale();
}

// Returns the percentage really applied, which the label then shows: a stored 60 is raised to 75,
// and nothing stored gives 100.
int Performance_Setting::ApplyStoredUiScale() {
    const int stored = Prefs::getInt(PrefKeys::UiScale);
    const int percent = stored > 0 ? std::clamp(stored, 75, 150) : 100;
    ui::Canvas::setUserScale(float(percent) / 100.0f);
    return percent;
}

void Performance_Setting::ShowUiScale() {
    Texts::Set(uiScaleText, std::to_string(ApplyStoredUiScale()) + "%");
}

void Performance_Setting::AnalyticsSwitch() {
    const bool granted = AnalyticsService::consent() == AnalyticsConsent::Granted;
    // Whatever is not Granted counts as off, so a press before the player has answered grants
    // consent.
    engine().service<AnalyticsService>().setConsent(!granted);
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    ShowAnalytics();
}

void Performance_Setting::ShowAnalytics() {
    const bool on = AnalyticsService::consent() == AnalyticsConsent::Granted;
    Texts::Set(analyticsText, Texts::Translate(on ? "On" : "Off"));
    if (ui::Image* img = analyticsImg.get()) img->color = on ? kSwitchOn : kSwitchOff;
}

int Performance_Setting::AutoPreset(int memoryMB) {
    // The higher threshold is tested first, and memory exactly at a threshold gets the higher
    // preset.
    return memoryMB >= kHighFromMB ? 2 : memoryMB >= kMediumFromMB ? 1 : 0;
}

void Performance_Setting::Apply_Auto_Settings() {
    const int preset = AutoPreset(engine().service<SystemInfo>().systemMemorySize());
    Prefs::setInt(PrefKeys::Graphics_Setting, preset);
    Apply_Graphics_Settings(preset);
}

void Performance_Setting::Apply_Graphics_Settings(int index) {
    // A stored value from elsewhere could be anything: keep to the presets there are.
    index = std::clamp(index, 0, RenderSettings::kQualityLevels - 1);
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    for (auto& h : graphics_highlighters)
        if (GameObject* o = h.get()) o->setActive(false);
    Prefs::setInt(PrefKeys::Graphics_Setting, index);
    // The highlighter and asset lists may be shorter than the number of presets, so each is
    // checked by itself; the quality level is set in either case.
    if (size_t(index) < graphics_highlighters.size())
        if (GameObject* o = graphics_highlighters[size_t(index)].get()) o->setActive(true);
    RenderSettings& rs = engine().service<RenderSystem>().settings();
    rs.setQualityLevel(index);
    if (size_t(index) < asset.size()) {
        // The render scale belongs to the screen (AppSettings), not to the preset.
        RenderPipelineAsset a = asset[size_t(index)];
        // Changed on a copy, so the asset in the list keeps its authored scale.
        a.renderScale = rs.renderScale();
        rs.setPipeline(a);
    }
}

// The saved sensitivity acts from the start of the scene, not only once the slider moves; the
// controller keeps it as its default so every freeze and release returns to it. A save without
// one (0) leaves the controller's own speed.
void Performance_Setting::ApplyStoredSensitivity() {
    GameData* d = LiveGame::Data();
    // Written as a negated comparison so that NaN is turned away as well, which a test for `<= 0`
    // would let through.
    if (!d || !(d->mouseValue > 0)) return;
    if (ui::Slider* s = mouseSensitivity.get()) s->setValueWithoutNotify(d->mouseValue);
    if (FirstPersonController* fp = playerController(engine())) {
        fp->RotationSpeed = d->mouseValue;
        fp->defaultRotationSpeed = d->mouseValue;
    }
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
    // Flipped before the click is played. As the click uses the music source, switching the music
    // off silences its own click, while switching it on lets the click be heard.
    src->mute = !src->mute;
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    if (GameObject* dot = (music ? musicDot : soundDot).get()) {
        // Moves add up from where the last move ends, so quick presses never drift the knob.
        float& x = dotTargetX_[music ? 0 : 1];
        // The target moves at once, though the knob is still sliding. With steps of +20 and -20
        // and a knob at 10, muting aims at 30, and a second press halfway there aims at 10 again,
        // not at 0.
        x += src->mute ? dotRightTransition : dotLeftTransition;
        auto& tw = engine().service<Tweens>();
        // The running slide is ended first, or two tweens would pull the same knob towards
        // different places.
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

// Without game data nothing changes, the controller's speed included. The save comes last because
// `d` is out of date once it has run.
void Performance_Setting::MouseSensitivity(float val) {
    GameData* d = LiveGame::Data();
    if (!d) return;
    d->mouseValue = val;
    if (FirstPersonController* fp = playerController(engine())) {
        fp->RotationSpeed = val;
        // A freeze and release (every panel does one) restores the default: keep the choice.
        fp->defaultRotationSpeed = val;
    }
    LiveGame::SaveAndLoad();
}

}  // namespace qm
