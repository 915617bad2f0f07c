/*
 * Reads the default framebuffer's back buffer as RGBA, flips the rows, drops alpha and hands the
 * RGB bytes to stb. It needs a current GL context, and the read binding and pack alignment it sets
 * stay set.
 */
#include "engine/render/gl/Screenshot.h"

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace qm {

bool saveScreenshot(const std::string& path, glm::ivec2 size) {
    // Checked before the size_t casts, which would turn a negative side into a huge allocation.
    if (size.x <= 0 || size.y <= 0) return false;
    std::vector<std::uint8_t> px(size_t(size.x) * size_t(size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // The copy below assumes unpadded rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows run bottom-up; PNG rows top-down. Alpha is forced opaque.
    std::vector<std::uint8_t> rgb(size_t(size.x) * size_t(size.y) * 3);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(size_t(size.y - 1 - y) * size_t(size.x) + size_t(x)) * 3 + size_t(c)] =
                    px[(size_t(y) * size_t(size.x) + size_t(x)) * 4 + size_t(c)];
    if (!stbi_write_png(path.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3)) {
        Log::error("render", "could not write the screenshot '" + path + "'");
        return false;
    }
    Log::info("render", "screenshot saved to " + path);
    return true;
}

}  // namespace qm
