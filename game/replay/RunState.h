#pragma once
// What a replay needs of the game itself: the digests of its state each game minute, and the
// data folder's files (read as a start point, written back for a replay).
#include <string>
#include <vector>

#include "engine/replay/ReplayEvents.h"
#include "engine/replay/ReplayFile.h"

namespace qm {
class Engine;

namespace replay {

// The save's bytes, the cash, where the customers and the loose objects are, the generator.
StateHash hashState(Engine& engine, std::int64_t minute);

// The data folder's top-level files (the save and its backup, prefs, settings, keys, the ledger);
// folders (analytics, promotion cache, replays) and replay files stay out.
std::vector<DataFile> readDataFolder();
// Makes the data folder hold exactly these top-level files (others removed); false with the
// reason.
bool writeDataFolder(const std::vector<DataFile>& files, std::string& error);
// Why the folder's save would not load, empty when it loads (or there is none).
std::string saveProblem(const std::vector<DataFile>& files);

}  // namespace replay
}  // namespace qm
