/*
 * Credits each sale to the live game data, advances the level counter and keeps the cash display
 * in step. Check_Progress is the entry: it starts the flying plus text, adds the cash, counts the
 * customer, raises the level when the count reaches its target, refreshes the bar and saves. The
 * display works from savedValue, which trails the real cash until a count-up ends. A save can
 * replace the live data, so methods and callbacks fetch it anew instead of keeping a pointer.
 */
#include "game/gameplay/Progress_Manager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/l10n/Localization.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/PlantedFault.h"
#include "game/gameplay/Texts.h"
#include "game/story/TaskManager.h"

namespace qm {

namespace {

GameData* liveData() {
    return LiveGame::Data();
}

// A plain decimal number in its shortest form (5, 10, 2.5).
std::string shortest(float v) {
    // The 1e9 bound keeps the cast in range even where long has 32 bits.
    if (std::floor(v) == v && std::fabs(v) < 1e9f) return std::to_string(long(v));
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Only a bare point is left when all decimals were zeros: 2e9 prints as "2000000000.000000",
    // is cut to "2000000000." and ends here as "2000000000".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

Progress_Manager* Progress_Manager::Instance() {
    return InstanceSlot<Progress_Manager>::get();
}

void Progress_Manager::awake() {
    InstanceSlot<Progress_Manager>::set(this);
}

// The level line joins a term and a number, so it is rebuilt on a language switch.
void Progress_Manager::onEnable() {
    // The id is kept because onDisable needs it to remove exactly this listener.
    languageListener_ =
        engine().service<Localization>().languageChanged.addListener([this] { LoadProgressData(); });
}

void Progress_Manager::onDisable() {
    if (auto* l = engine().findService<Localization>()) l->languageChanged.removeListener(languageListener_);
}

void Progress_Manager::start() {
    // Taken before any flight has moved the label; every later flight starts from this position
    // again.
    if (ui::Text* t = animatedCashText.get()) animatedTextStartPos = t->transform().position();
    LoadProgressData();
    // The cash display starts on the saved cash: nothing else writes it until a sale or an order.
    if (GameData* d = liveData()) savedValue = d->Cash;
    UpdateCashText();
}

void Progress_Manager::LoadProgressData() {
    GameData* d = liveData();
    if (!d || !d->game_Progress) return;
    const Game_Progress& p = *d->game_Progress;
    float value = float(p.customerStart), maximum = float(p.customerEnd);
    // Both numbers are read back from the slider, so the labels show what the bar really holds.
    // Without a slider the saved counts are shown as they are.
    if (ui::Slider* s = progress_Slider.get()) {
        s->setMaxValue(maximum);
        s->setValueWithoutNotify(value);
        value = s->value();
        maximum = s->maxValue();
    }
    Texts::Set(storeLevelText, Texts::Translate("STORE LEVEL") + std::to_string(p.storeLevel));
    Texts::Set(customerStartText, shortest(value));
    Texts::Set(customerEndText, shortest(maximum));
}

void Progress_Manager::UpdateCashText() {
    Texts::Set(coinsText, Texts::Money(savedValue + plantedHudCashSlip()));
}

// Writes the text only: savedValue keeps the amount the count-up began with until its onComplete
// sets it.
void Progress_Manager::AnimateAndUpdateCashText(float val) {
    Texts::Set(coinsText, Texts::Money(val + plantedHudCashSlip()));
}

void Progress_Manager::Check_Progress(float cash) {
    std::string shown = checkoutTotalText ? Texts::Get(checkoutTotalText) : Texts::Money(cash);
    PlusAmountAnimation("+" + shown);

    GameData* d = liveData();
    if (!d || !d->game_Progress) return;
    d->Cash += cash;
    // The count is not reset at a level-up but runs on. With a target of 5, the fifth customer
    // makes it 5 of 10 and the level rises by one; the next rise comes at 10.
    d->game_Progress->customerStart += 1;

    // A completed task saves, which replaces the live data: read it again afterwards.
    if (TaskManager* tm = TaskManager::Instance()) tm->TaskCompletionWithExtraDesc(0);
    d = liveData();
    if (!d || !d->game_Progress) return;

    Game_Progress& p = *d->game_Progress;
    if (p.customerStart >= p.customerEnd) {
        startRoutine(LevelUpPanel());
        MusicManager::Sound(&MusicManager::levelUp);
        // Must precede the raise of customerEnd: the new stretch begins at the old target.
        p.customerStart = p.customerEnd;
        p.customerEnd += kCustomersPerLevel;
        p.storeLevel += 1;
        int level = p.storeLevel;
        if (GameManager* gm = GameManager::Instance()) {
            gm->WaitForCounterAd();
            gm->StartAdIsLoading();
            gm->GoogleAnalytic("LevelUpgraded to " + std::to_string(level));
        }
    }
    LoadProgressData();
    // Kept last, since d and p must not be used once a save has replaced the live data.
    LiveGame::SaveAndLoad();
}

void Progress_Manager::PlusAmountAnimation(const std::string& text) {
    ui::Text* label = animatedCashText.get();
    if (!label) return;
    auto& tw = engine().service<Tweens>();
    Transform& t = label->transform();
    label->gameObject().setActive(true);
    label->text = text;
    t.setPosition(animatedTextStartPos);
    glm::vec3 dest = coinsText ? coinsText->transform().position() : animatedTextStartPos;

    // The callbacks run up to a second or more later, so they hold Refs and check them, as either
    // object may be gone by then.
    Ref<ui::Text> self = label;
    Ref<Progress_Manager> owner = this;
    Sequence& s = tw.sequence();
    s.setLink(label->gameObject());
    s.insert(0.0f, tw.scaleFromTo(t, glm::vec3(0.0f), glm::vec3(1.0f), 0.15f));
    s.insert(0.5f, tw.moveTo(t, dest, 0.25f));
    // Runs as the text lands (0.5 + 0.25 s). Cash is read here, not at the start, because
    // Check_Progress adds the payment only after starting this animation: with 20 shown and a sale
    // of 5.50, it counts from 20 to 25.50.
    s.insertCallback(0.75f, [owner] {
        Progress_Manager* pm = owner.get();
        GameData* d = liveData();
        if (!pm || !d) return;
        float target = d->Cash;
        Tween& up =
            pm->engine().service<Tweens>().value(pm->savedValue, target, kCountUpSeconds, [owner](float v) {
                if (Progress_Manager* p = owner.get()) p->AnimateAndUpdateCashText(v);
            });
        // Linked to the manager, not the label: the count ends at 1.25 s, after the label was
        // hidden at 1.0 s.
        up.setLink(*pm);
        // The cash may have changed while counting (an order paid): end on what it is now, so
        // neither the remembered value nor the display stays on the count-up's target.
        up.onComplete([owner] {
            Progress_Manager* p = owner.get();
            GameData* now = liveData();
            if (!p || !now) return;
            p->savedValue = now->Cash;
            p->AnimateAndUpdateCashText(p->savedValue);
        });
    });
    s.insert(0.85f, tw.scaleTo(t, glm::vec3(0.0f), 0.15f));
    s.insertCallback(1.0f, [self] {
        if (ui::Text* l = self.get()) l->gameObject().setActive(false);
    });
}

void Progress_Manager::ProgressAnimate() {
    startRoutine(LevelUpPanel());
}

Routine Progress_Manager::LevelUpPanel() {
    auto show = [](const Ref<GameObject>& o, bool on) {
        if (GameObject* g = o.get()) g->setActive(on);
    };
    auto moveTo = [this](const Ref<GameObject>& pose) {
        GameObject* panel = progressMainPanel.get();
        GameObject* p = pose.get();
        if (!panel || !p) return;
        auto& tw = engine().service<Tweens>();
        tw.moveTo(panel->transform(), p->transform().position(), kPanelMoveSeconds);
        tw.scaleTo(panel->transform(), p->transform().localScale, kPanelMoveSeconds);
    };
    show(particles, true);
    show(fader, true);
    moveTo(progressIn);
    // The wait starts together with the move in, so the panel rests in place for about 4.15 of the
    // 4.5 seconds.
    co_await wait(kPanelShownSeconds);
    show(particles, false);
    show(fader, false);
    moveTo(progressOut);
}

}  // namespace qm
