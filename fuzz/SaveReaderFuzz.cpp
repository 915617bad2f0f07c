// libFuzzer target for the save reader: any bytes either fail with a message or give a game
// that writes, reads back and writes again to the very same bytes (and survives JSON). A game the
// usability check accepts is mended once for all: it writes, reads back, and needs no more mending.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/GameData.h"
#include "game/data/GameDataCheck.h"
#include "game/data/GameDataJson.h"
#include "game/data/SaveReader.h"
#include "game/data/nrbf/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameData d;
    SaveError e;
    std::string_view in(reinterpret_cast<const char*>(data), size);
    if (!SaveReader::read(in, d, e)) {
        if (e.message.empty() || e.offset > size) std::abort();
        return 0;
    }
    std::string once = NrbfWriter::write(d);
    GameData back;
    if (!SaveReader::read(once, back, e)) std::abort();
    if (NrbfWriter::write(back) != once) std::abort();
    std::string error;
    GameData fromJson;
    if (!GameDataJson::read(GameDataJson::write(d), fromJson, error)) std::abort();

    const GameData defaults;  // no catalogue groups: the check makes its own
    GameDataCheck check = GameDataCheck::makePlayable(d, defaults);
    if (!check.playable()) return 0;
    GameData mended;
    if (!SaveReader::read(NrbfWriter::write(d), mended, e)) {
        // The lists and groups put in add records: only the record limit may stop the re-read.
        if (e.message.find("records") == std::string::npos) std::abort();
        return 0;
    }
    GameDataCheck again = GameDataCheck::makePlayable(mended, defaults);
    if (!again.playable() || !again.repairs.empty()) std::abort();
    return 0;
}
