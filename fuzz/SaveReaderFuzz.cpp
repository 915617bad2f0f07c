// libFuzzer target for the save reader: any bytes either fail with a message or give a game
// that writes, reads back and writes again to the very same bytes (and survives JSON).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/GameData.h"
#include "game/data/GameDataJson.h"
#include "game/data/nrbf/NrbfWriter.h"
#include "game/data/SaveReader.h"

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
    return 0;
}
