// Writes the seed corpus for fuzz_save_reader: saves made by our writer.
#include <cstdio>
#include <string>

#include "engine/core/AtomicFile.h"
#include "game/data/DefaultData.h"
#include "game/data/nrbf/NrbfWriter.h"
#include "tests/data/SaveFixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_save_seeds DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    // The third entry is a game as its constructor leaves it, while the fourth is the default game
    // held by the shared data.
    const std::pair<const char*, GameData> saves[] = {
        {"midgame", fixtures::midGameSave()},
        {"corners", fixtures::cornerCaseSave()},
        {"constructor", GameData()},
        {"defaults", DefaultData::shared().Get_Default_Data()},
    };
    for (auto& [name, d] : saves) {
        // Each name becomes DIR/<name>.Data, for example DIR/midgame.Data. The first failed write
        // ends the run with status 1, leaving the later saves unwritten.
        std::string err = qm::writeFileAtomically(dir + "/" + name + ".Data", NrbfWriter::write(d));
        if (!err.empty()) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
    }
    return 0;
}
