#pragma once
// The chaos player (--autoplay chaos): a curious newcomer who plays at random, with the player's
// own inputs only (the stick, jumps, look-pad drags, taps on the world, clicks on whatever control
// the screen shows). It walks and jumps anywhere, aims at anything and presses the buttons the HUD
// offers (and presses them again), picks up and drops, opens panels and presses what is in them,
// orders random amounts, sets random prices, opens packs, toggles the sign and the lights, changes
// settings, and now and then asks for the game to be quit or killed and started again.
//
// The money it sees move at its presses goes into the scripted player's ledger (a purchase at the
// store row's shown total, a sale at the counter's shown total, the menus' +100 reward), so the
// consistency check holds both players to what the screen showed.
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace qm {
class ScriptedInput;
class GameObject;
namespace ui {
class Interactive;
}

namespace autoplay {

// What the chaos run keeps across restarts of the game (owned outside the engine).
struct ChaosLog {
    enum class Restart { None, Quit, Kill };
    static constexpr size_t kRecent = 20;

    explicit ChaosLog(std::uint64_t seed) : rng(seed) {}
    std::mt19937_64 rng;
    long actions = 0;
    double clock = 0;                // the run's game seconds, across restarts
    std::deque<std::string> recent;  // the last actions, "12:05 press ActionBtn"
    Restart wanted = Restart::None;  // asked for by the player, done by the game's loop

    void note(const std::string& what);
    std::string recentText() const;  // the last actions, oldest first, "; " between
    // A whole number in [lo, hi] and a chance, from the run's seed.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
};

class ChaosPlayer : public Component {
public:
    static ChaosPlayer* Instance();
    // On a persistent object of the engine, playing from the log's generator.
    static ChaosPlayer& Create(Engine& engine, ChaosLog& log);

    // One restart in this many actions, on average.
    static constexpr int kActionsPerRestart = 300;

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Routine Run();
    Routine Walk();
    Routine Look();
    Routine PressSomething();
    Routine AimAndUse();
    Routine TapSomewhere();
    Routine OrderSomething();
    Routine PriceSomething();
    Routine LookAt(glm::vec3 point, int frames);

    // Clicks a control as the pointer would and books the money it moved; false when it took no
    // click.
    bool press(ui::Interactive& control);
    bool pressNamed(const std::string& name);
    bool shown(const std::string& name) const;
    void releaseInputs();

    ChaosLog* log_ = nullptr;
    std::unique_ptr<ScriptedInput> script_;
    std::string lastPressed_;
    bool playing_ = false;
};

}  // namespace autoplay
}  // namespace qm
