// libFuzzer target for picture decoding with its size checks (ad creatives, promotion pictures,
// cached files): any bytes are refused with a reason or give a sprite within the side limit whose
// pixels are all there.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <string>

#include "engine/ui/Sprite.h"
#include "fuzz/FuzzData.h"

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    ui::SpritePtr s = ui::Sprite::decode("fuzz", data, size, &error);
    if (!s) {
        fuzz::check(!error.empty());
        return 0;
    }
    fuzz::check(s->width() > 0 && s->height() > 0 && s->width() <= 8192 && s->height() <= 8192);
    fuzz::check(s->pixels().size() == std::size_t(s->width()) * std::size_t(s->height()) * 4);
    return 0;
}
