/*
 * Plays the game at random: Run() rolls the dice, waits for one action routine to finish, pauses
 * and rolls again, so actions never overlap and can share one finger and the movement axes. Clicks
 * on controls go through press(), which compares the cash before and after and books a recognised
 * change in the Autoplayer's ledger. Random choices and the action history live in the ChaosLog
 * handed to Create(), and a restart is only requested there, through its wanted field. Routines
 * span many frames, so what they hold can vanish between frames and is looked up again or kept in
 * a Ref.
 */
#include "game/autoplay/ChaosPlayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/PlayerInputs.h"
#include "game/data/GameData.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/interaction/I_NOT_PICKABLE.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/scenes/GameplayScene.h"
#include "game/stock/PriceTag.h"

namespace qm::autoplay {
namespace {

ChaosPlayer* gChaos = nullptr;

// Shared by every touch sent here, drags and taps alike, so releaseInputs() has a single finger to
// lift whichever action was cut short.
constexpr int kChaosFinger = 8;
constexpr float kChaosPixelsPerFrame = 90;
// Ties a store row's controls together: the text before it is the row's name, which also prefixes
// its _Total, _PlusBtn and _MinusBtn.
constexpr const char* kBuySuffix = "_BuyBtn";
constexpr const char* kHandButtons[] = {"ActionBtn", "PickDropBtn", "ItemActionBtn", "OpenCardBtn"};
constexpr const char* kPriceButtons[] = {"PriceMinusBtn",  "PricePlusBtn",  "PriceReduceTenBtn",
                                         "PriceMarketBtn", "PriceRoundBtn", "PriceAddTenBtn"};
constexpr const char* kStoreCloseButton = "StoreCloseBtn";
// The menus' coin buttons: their label says what they give.
constexpr const char* kRewardButtons[] = {"AddCoinsBtn", "LevelAddCoinsBtn"};
// The not-enough-cash warning's button grants what the cart was short of (its rewarded video).
constexpr const char* kAddCashButton = "AddCashBtn";
// A new game throws the shop away: a curious player presses it now and then, not at every prompt.
constexpr const char* kNewGameButton = "PromptNewGameBtn";
// Rolled each time PressSomething() finds the button among the controls; on a failed roll the
// button is left out of that draw altogether.
constexpr double kNewGameChance = 0.15;

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the subtraction is unsigned and would wrap round for a
    // string shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
// Reads 0 while there is no game data, so a press made without any on either side of it shows no
// change and books nothing.
double cash() {
    const GameData* d = LiveGame::Data();
    return d ? double(d->Cash) : 0.0;
}
// Minutes are not carried into hours: 725 seconds gives 12:05 and 3725 gives 62:05.
std::string clockText(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", int(seconds) / 60, int(seconds) % 60);
    return buf;
}
// The things in the shop a curious player goes up to: whatever is used (signs, racks, price
// tags, machines, litter) or carried (boxes).
std::vector<GameObject*> curiosities(Engine& engine) {
    // Raw pointers, good only until the next frame; a caller that waits must wrap its pick in a
    // Ref first. An object with several solid colliders is listed once for each, which makes it
    // likelier to be drawn.
    std::vector<GameObject*> out;
    for (Collider* c : engine.findObjectsOfType<Collider>()) {
        GameObject& o = c->gameObject();
        if (c->isTrigger() || o.scene().name() != kGameplaySceneName) continue;
        const Rigidbody* body = o.getComponent<Rigidbody>();
        // Two kinds qualify: objects marked with I_NOT_PICKABLE, and objects whose body is moved
        // by physics. Plain scenery with neither, or with only a kinematic body, is passed over.
        if (o.getComponent<I_NOT_PICKABLE>() || (body && !body->isKinematic())) out.push_back(&o);
    }
    return out;
}

}  // namespace

void ChaosLog::note(const std::string& what) {
    // Counts every note, including those for walks, taps and restarts, so it keeps growing while
    // the text kept is cut to the newest kRecent entries.
    ++actions;
    recent.push_back(clockText(clock) + " " + what);
    if (std::getenv("QM_AUTOPLAY_DEBUG")) Log::info("chaos", recent.back());
    while (recent.size() > kRecent) recent.pop_front();
}

std::string ChaosLog::recentText() const {
    std::string s;
    for (const std::string& a : recent) s += (s.empty() ? "" : "; ") + a;
    return s;
}

ChaosPlayer* ChaosPlayer::Instance() {
    return gChaos;
}

// The log is borrowed, not owned, and must outlive the player. It is attached only after
// addComponent() returns, so awake() must not touch log_.
ChaosPlayer& ChaosPlayer::Create(Engine& engine, ChaosLog& log) {
    GameObject& o = engine.createObject("ChaosPlayer");
    engine.markPersistent(o);
    ChaosPlayer& p = o.addComponent<ChaosPlayer>();
    p.drivesInput = true;  // the player's hands: a replay gives back their inputs without them
    p.log_ = &log;
    return p;
}

void ChaosPlayer::awake() {
    gChaos = this;
    script_ = std::make_unique<ScriptedInput>(engine().service<TouchInput>());
}
void ChaosPlayer::start() {
    // Set here and nowhere else, so an onEnable() that comes before start() does not launch a loop
    // of its own beside this one.
    playing_ = true;
    startRoutine(Run());
}
void ChaosPlayer::onEnable() {
    if (playing_) startRoutine(Run());
}
void ChaosPlayer::onDisable() {
    releaseInputs();
}
void ChaosPlayer::onDestroy() {
    // Clears the pointer only if it is still this player's, so a late destruction cannot wipe out
    // a newer instance.
    if (gChaos == this) gChaos = nullptr;
}

void ChaosPlayer::releaseInputs() {
    // Disabling can come before awake() has made the script, and then there is nothing to let go
    // of.
    if (!script_) return;
    script_->holdAxis(input::kHorizontal, 0);
    script_->holdAxis(input::kVertical, 0);
    script_->holdButton(input::kSprint, false);
    script_->touchUp(glm::vec2(0), kChaosFinger);
}

bool ChaosPlayer::shown(const std::string& name) const {
    // Means active along with its parents, not that it lies within the screen's edges.
    GameObject* o = engine().find(name);
    return o && o->activeInHierarchy();
}

// Works in a fixed order: sort the button by name and read its amount, note the cash, click, read
// the cash again. The amounts must be read before the click because the click may change or close
// the panel showing them. The name is copied for the same reason, so nothing after the click
// touches the control.
bool ChaosPlayer::press(ui::Interactive& control) {
    const std::string name = control.gameObject().name;
    // What the screen shows before the press is what the money should move by.
    auto labelOf = [&](const std::string& path) {
        GameObject* o = engine().find(path);
        ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
        return t ? t->text : std::string();
    };
    enum class Kind { Other, Purchase, Sale, Reward } kind = Kind::Other;
    double amount = 0;
    if (endsWith(name, kBuySuffix)) {
        kind = Kind::Purchase;
        // The row's total is found by swapping the suffix: Milk_BuyBtn loses its last 7 characters
        // and becomes Milk_Total. A missing label yields an empty string.
        amount = shownMoney(labelOf(name.substr(0, name.size() - std::string(kBuySuffix).size()) + "_Total"));
    } else if (name == "PaymentOkBtn" || name == "AtmOkBtn") {
        kind = Kind::Sale;
        amount = shownMoney(labelOf(kCounterTotalText));
    }
    for (const char* r : kRewardButtons)
        if (name == r) {
            kind = Kind::Reward;
            // The label is looked up under the button itself, by the button's name plus Text, such
            // as AddCoinsBtnText. Without one the reward counts as 0.
            Transform* text = control.transform().find(name + "Text");
            ui::Text* t = text ? text->gameObject().getComponent<ui::Text>() : nullptr;
            amount = t ? shownMoney(t->text) : 0.0;
        }
    // Has to be read before the click, since the test below looks for a warning that was there and
    // then went away.
    const bool warned = shown("CashWarningPanel");
    const double before = cash();
    const bool clicked = click(control);
    const double after = cash();
    // A press over the not-enough-cash warning may land on its add-cash button whatever it aimed
    // at: the warning gone with cash granted is that reward.
    if (name == kAddCashButton ||
        (kind == Kind::Other && warned && !shown("CashWarningPanel") && after > before)) {
        kind = Kind::Reward;
        // There is no label to go by here, so the cash itself is the measure: 40.00 before and
        // 65.00 after books 25.00.
        amount = after - before;
    }
    std::string what = "press " + name + (clicked ? "" : " (no click)");
    // Only a press that moved cash is booked, so a refused purchase or payment leaves the ledger
    // alone even though its label showed an amount.
    if (after != before) {
        char buf[64];
        std::snprintf(buf, sizeof buf, ", cash %.2f -> %.2f", before, after);
        what += buf;
        // Money moved by anything else is left for the cash check to find.
        if (Autoplayer* ap = Autoplayer::Instance()) {
            if (kind == Kind::Purchase) {
                // Books the total shown on the row, not the difference in cash, so that a charge
                // differing from the shown price stays visible to the check.
                ap->ledger.purchases += amount;
                ++ap->stats.orders;
            } else if (kind == Kind::Sale) {
                ap->ledger.sales += amount;
            } else if (kind == Kind::Reward) {
                ap->ledger.rewards += amount;
            }
        }
    }
    // Remembered even when the click did not take, so PressSomething() may try the same control
    // again.
    lastPressed_ = name;
    log_->note(what);
    return clicked;
}

// Returns false alike for a control that is missing, one that is hidden and one that took no
// click, so callers can name buttons freely without checking first.
bool ChaosPlayer::pressNamed(const std::string& name) {
    GameObject* o = engine().find(name);
    ui::Interactive* c = o && o->activeInHierarchy() ? o->getComponent<ui::Interactive>() : nullptr;
    return c && press(*c);
}

// --- the actions ----------------------------------------------------------------------------

Routine ChaosPlayer::Walk() {
    const float angle = float(log_->between(0, 359));
    const int frames = log_->between(10, 150);
    const bool sprint = log_->chance(0.3), jump = log_->chance(0.3);
    // Angles run clockwise from straight ahead: 0 gives (0, 1), full forward, and 90 gives (1, 0),
    // a step to the right.
    const glm::vec2 stick(std::sin(glm::radians(angle)), std::cos(glm::radians(angle)));
    log_->note("walk " + std::to_string(int(angle)) + " deg for " + std::to_string(frames) + " frames" +
               (sprint ? ", sprinting" : "") + (jump ? ", jumping" : ""));
    script_->holdButton(input::kSprint, sprint);
    for (int i = 0; i < frames; ++i) {
        script_->holdAxis(input::kHorizontal, stick.x);
        script_->holdAxis(input::kVertical, stick.y);
        // Jumps on frames 5, 45, 85 and 125. The shortest walk is 10 frames, so a jumping walk has
        // at least one jump and the longest has four.
        if (jump && i % 40 == 5) script_->press(input::kJump);
        co_await nextFrame();
    }
    releaseInputs();
    co_await nextFrame();
}

Routine ChaosPlayer::Look() {
    GameObject* p = playerObject();
    TouchLookPad* pad = p ? p->getComponentInChildren<TouchLookPad>() : nullptr;
    if (!pad) co_return;
    const glm::vec2 screen = engine().service<TouchInput>().screenSize;
    glm::vec2 at = lookPadCentre(*pad, screen);
    const glm::vec2 step(float(log_->between(-40, 40)), float(log_->between(-25, 25)));
    // The drag is the step times the frames: a step of (-10, 5) over 12 frames moves the finger
    // -120 by 60 pixels, which is what the note records.
    const int frames = log_->between(3, 20);
    log_->note("look " + std::to_string(int(step.x * frames)) + "," + std::to_string(int(step.y * frames)) +
               " px");
    script_->touchDown(at, kChaosFinger);
    co_await nextFrame();
    for (int i = 0; i < frames; ++i) {
        at += step;
        script_->touchMove(at, kChaosFinger);
        co_await nextFrame();
    }
    script_->touchUp(at, kChaosFinger);
    co_await nextFrame();
}

// Turns the view towards a point with one look-pad drag (as far as the frames allow).
Routine ChaosPlayer::LookAt(glm::vec3 point, int frames) {
    GameObject* p = playerObject();
    TouchLookPad* pad = p ? p->getComponentInChildren<TouchLookPad>() : nullptr;
    PhysicsPickup* aim = p ? p->getComponent<PhysicsPickup>() : nullptr;
    if (!pad || !aim || !aim->cam) co_return;
    LookDrag drag(*pad, engine().service<TouchInput>().screenSize);
    script_->touchDown(drag.finger(), kChaosFinger);
    co_await nextFrame();
    for (int i = 0; i < frames; ++i) {
        // The player and its camera are fetched afresh after every wait, because the scene can
        // change during the drag.
        p = playerObject();
        aim = p ? p->getComponent<PhysicsPickup>() : nullptr;
        if (!aim || !aim->cam) break;
        script_->touchMove(drag.stepTowards(*aim->cam, point, kChaosPixelsPerFrame), kChaosFinger);
        co_await nextFrame();
        p = playerObject();
        aim = p ? p->getComponent<PhysicsPickup>() : nullptr;
        if (!aim || !aim->cam) break;
        // Called a frame after the finger moved, so the camera it reads has had that frame to
        // turn.
        drag.learn(*aim->cam);
        if (glm::length(angleError(*aim->cam, point)) < 1.5f) break;
    }
    // Every way out of the loop leads here, so the finger does not stay down when the player or
    // camera disappears halfway.
    script_->touchUp(drag.finger(), kChaosFinger);
    co_await nextFrame();
}

// Any control on the screen, or the last one pressed again.
Routine ChaosPlayer::PressSomething() {
    std::vector<ui::Interactive*> controls;
    const glm::vec2 screen = engine().service<TouchInput>().screenSize;
    for (ui::Interactive* c : engine().findObjectsOfType<ui::Interactive>()) {
        if (!c->interactable) continue;
        ui::Element* e = c->gameObject().getComponent<ui::Element>();
        // A control wholly outside the screen is dropped; one without an Element has no rectangle
        // to test and stays in.
        if (e && e->screenRect().intersect(ui::RectF{0, 0, screen.x, screen.y}).empty()) continue;
        if (c->gameObject().name == kNewGameButton && !log_->chance(kNewGameChance)) continue;
        controls.push_back(c);
    }
    ui::Interactive* pick = nullptr;
    if (!lastPressed_.empty() && log_->chance(0.3))
        for (ui::Interactive* c : controls)
            if (c->gameObject().name == lastPressed_) pick = c;
    // Also the fallback when the last pressed control is no longer there. The empty check matters
    // because between() needs its lower bound not to exceed the upper, and an empty list would ask
    // for 0 to -1.
    if (!pick && !controls.empty()) pick = controls[size_t(log_->between(0, int(controls.size()) - 1))];
    if (pick) press(*pick);
    co_await nextFrame();
}

// Goes up to something in the shop, looks at it and presses what the hands offer.
Routine ChaosPlayer::AimAndUse() {
    std::vector<GameObject*> things = curiosities(engine());
    GameObject* p = playerObject();
    if (things.empty() || !p) co_return;
    GameObject* t = things[size_t(log_->between(0, int(things.size()) - 1))];
    // The walk takes up to 240 frames, in which the thing may be destroyed, so it is held by a Ref
    // and tested on each pass and again after the walk.
    Ref<GameObject> target(t);
    log_->note("go to " + t->name);
    for (int i = 0; i < 240 && target && (p = playerObject()); ++i) {
        const glm::vec3 at = p->transform().position(), goal = target->transform().position();
        glm::vec2 d(goal.x - at.x, goal.z - at.z);
        // Distance is measured on the floor, ignoring height. Stopping here also keeps the
        // normalize below from ever seeing a zero vector.
        if (glm::length(d) < 1.4f) break;
        d = glm::normalize(d);
        const glm::vec3 f = p->transform().forward(), r = p->transform().right();
        // Turns the world direction into stick axes by projecting it on the player's right and
        // forward; d.y holds the world z. Facing along +z with the goal straight ahead, d is (0,
        // 1) and the stick reads 0 across and 1 forward. It is worked out again each frame as the
        // player moves.
        script_->holdAxis(input::kHorizontal, d.x * r.x + d.y * r.z);
        script_->holdAxis(input::kVertical, d.x * f.x + d.y * f.z);
        co_await nextFrame();
    }
    releaseInputs();
    if (!target) co_return;
    // Reached also when the frames ran out short of the goal, so the look and the press may happen
    // from a distance.
    co_await LookAt(target->transform().position(), 60);
    if (!log_->chance(0.8)) co_return;
    std::vector<std::string> offered;
    for (const char* b : kHandButtons)
        if (shown(b)) offered.push_back(b);
    // Chooses among the hand buttons showing at this moment, after the look, since the view has
    // just turned.
    if (!offered.empty()) pressNamed(offered[size_t(log_->between(0, int(offered.size()) - 1))]);
    co_await nextFrame();
}

// A tap anywhere on the screen, or on something in sight.
Routine ChaosPlayer::TapSomewhere() {
    const glm::vec2 screen = engine().service<TouchInput>().screenSize;
    // This random spot stands unless a thing in sight replaces it below. On a screen 1920 wide, x
    // runs from 0 to 1919.
    glm::vec2 at(float(log_->between(0, int(screen.x) - 1)), float(log_->between(0, int(screen.y) - 1)));
    std::vector<GameObject*> things = curiosities(engine());
    Camera* cam = Camera::main();
    if (cam && !things.empty() && log_->chance(0.6)) {
        GameObject* t = things[size_t(log_->between(0, int(things.size()) - 1))];
        const glm::vec3 s = screenPoint(*cam, t->transform().position(), screen);
        // A point behind the camera can still project inside the screen, so depth is tested along
        // with the edges.
        if (s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < screen.x && s.y < screen.y) {
            at = glm::vec2(s);
            log_->note("tap on " + t->name);
        } else {
            log_->note("tap at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        }
    } else {
        log_->note("tap at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    }
    script_->tap(at, kChaosFinger);
    co_await nextFrame();
    co_await nextFrame();
}

// In the store: a random row, a random amount, Buy (and sometimes the store closed after). Away
// from it: up to the computer.
Routine ChaosPlayer::OrderSomething() {
    // Only opens the way to the store; ordering waits until a later roll comes here with the panel
    // showing.
    if (!shown("Store_Panel")) {
        if (GameObject* pc = engine().find("Computer")) {
            log_->note("go to the computer");
            co_await LookAt(pc->transform().position(), 60);
            pressNamed("ActionBtn");
        }
        co_await nextFrame();
        co_return;
    }
    std::vector<std::string> rows;
    for (ui::Interactive* c : engine().findObjectsOfType<ui::Interactive>())
        if (endsWith(c->gameObject().name, kBuySuffix)) rows.push_back(c->gameObject().name);
    if (rows.empty()) co_return;
    const std::string buy = rows[size_t(log_->between(0, int(rows.size()) - 1))];
    const std::string product = buy.substr(0, buy.size() - std::string(kBuySuffix).size());
    // From 0 to 12 presses on top of whatever the row already shows, one per frame.
    for (int i = log_->between(0, 12); i > 0; --i) {
        pressNamed(product + "_PlusBtn");
        co_await nextFrame();
    }
    if (log_->chance(0.3)) pressNamed(product + "_MinusBtn");
    pressNamed(buy);
    co_await nextFrame();
    if (log_->chance(0.5)) pressNamed(kStoreCloseButton);
    co_await nextFrame();
}

// At a price panel: a few of its buttons at random, then usually OK. Away from it: a price tag.
Routine ChaosPlayer::PriceSomething() {
    // As with the store, this turn ends after reaching for a tag, and the buttons are used on a
    // later one.
    if (!shown("PriceSetPanel")) {
        std::vector<PriceTag*> tags = engine().findObjectsOfType<PriceTag>();
        if (tags.empty()) co_return;
        PriceTag* tag = tags[size_t(log_->between(0, int(tags.size()) - 1))];
        log_->note("look at a price tag");
        co_await LookAt(tag->transform().position(), 60);
        pressNamed("ActionBtn");
        co_await nextFrame();
        co_return;
    }
    for (int i = log_->between(1, 8); i > 0; --i) {
        pressNamed(kPriceButtons[size_t(log_->between(0, int(std::size(kPriceButtons)) - 1))]);
        co_await nextFrame();
    }
    // One time in five the panel is left open, and whatever action is rolled next has to cope with
    // it.
    if (log_->chance(0.8)) pressNamed("PriceOkBtn");
    co_await nextFrame();
}

Routine ChaosPlayer::Run() {
    for (;;) {
        // While a restart is pending nothing is played. The wait inside keeps this loop giving up
        // the frame, without which it would spin for ever.
        if (log_->wanted != ChaosLog::Restart::None) {  // the game's loop takes it from here
            co_await nextFrame();
            continue;
        }
        const std::string scene = engine().activeSceneName();
        // The scene alone is not enough: without a player object the shop's actions have nobody to
        // move, so the menu's choices are used instead.
        const bool inShop = scene == kGameplaySceneName && playerObject();
        // Rolled once per action and only in the shop; 1 in 300 gives the average, not a fixed
        // spacing, so restarts can come close together.
        if (inShop && log_->chance(1.0 / kActionsPerRestart)) {
            const bool kill = log_->chance(0.5);
            log_->wanted = kill ? ChaosLog::Restart::Kill : ChaosLog::Restart::Quit;
            log_->note(kill ? "kill the game" : "quit the game");
            continue;
        }
        // In the shop the bands are 18 walk, 12 look, 25 press, 22 aim and use, 8 tap, 7 order and
        // 8 price, adding up to 100. A new action needs room taken from these, and the limits must
        // stay in rising order.
        const int roll = log_->between(0, 99);
        if (!inShop) {
            if (roll < 70)
                co_await PressSomething();
            else
                co_await TapSomewhere();
        } else if (roll < 18) {
            co_await Walk();
        } else if (roll < 30) {
            co_await Look();
        } else if (roll < 55) {
            co_await PressSomething();
        } else if (roll < 77) {
            co_await AimAndUse();
        } else if (roll < 85) {
            co_await TapSomewhere();
        } else if (roll < 92) {
            co_await OrderSomething();
        } else {
            co_await PriceSomething();
        }
        // A newcomer looks at what happened before doing the next thing.
        const int pause = log_->between(5, 40);
        // At least 5 frames pass here, so the loop yields even when an action returned at once for
        // want of anything to act on.
        for (int i = 0; i < pause; ++i) co_await nextFrame();
    }
}

}  // namespace qm::autoplay
