#pragma once
// A fault planted on purpose, for proving that the chaos player catches a consistency fault and
// that its failure replay shows it again: with QM_PLANTED_FAULT=hud-cash in the environment the
// HUD shows the cash a cent high once the tutorial is done (the save and the game are untouched,
// so a replay of the same run without it runs clean). Never set in a player's game.
#include <cstdlib>
#include <string_view>

#include "game/data/PrefKeys.h"

namespace qm {

inline float plantedHudCashSlip() {
    static const bool planted = [] {
        const char* v = std::getenv("QM_PLANTED_FAULT");
        return v && std::string_view(v) == "hud-cash";
    }();
    return planted && PrefKeys::tutorialDone() ? 0.01f : 0.0f;
}

}  // namespace qm
