#pragma once
// The gameplay systems' one door to the live game data: the data manager's current GameData,
// its save (which swaps in a fresh copy: read Data() again after every save), and the rebuild
// from the defaults. Tests may connect another backend (an in-memory save).
#include <functional>

#include "game/data/GameData.h"

namespace qm {

struct LiveGame {
    struct Backend {
        std::function<GameData*()> data;
        std::function<void()> saveAndLoad;
        std::function<void()> rebuildFromDefaults;  // delete the save, then initialise again
    };
    static void Connect(Backend b) { backend() = std::move(b); }
    static void Disconnect() { backend() = {}; }

    // Null when there is no data manager (a scene started without the persistent data object).
    static GameData* Data();
    static void SaveAndLoad();
    static void RebuildFromDefaults();

private:
    static Backend& backend() {
        static Backend b;
        return b;
    }
};

}  // namespace qm
