// libFuzzer target for the save's JSON form (quillmart-save from-json): any text is refused with
// a message or gives a game whose JSON reads back to the very same JSON.
#include <cstdlib>
#include <string>

#include "game/data/GameData.h"
#include "game/data/GameDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameData d;
    std::string error;
    if (!GameDataJson::read(std::string(reinterpret_cast<const char*>(data), size), d, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string once = GameDataJson::write(d);
    GameData back;
    if (!GameDataJson::read(once, back, error) || GameDataJson::write(back) != once) std::abort();
    return 0;
}
