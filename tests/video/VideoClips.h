#pragma once
// Real clips for tests, encoded with the engine's writer: every frame one flat colour whose red
// channel tells its index, so a test reads which frame is on the surface from one pixel.
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/video/VideoWriter.h"

namespace qm::videotest {

inline int redOfFrame(int i) {
    return 20 + i * 10;
}

inline GeneratedClip numberedClip(int frames, int fps, bool sound = true, std::string container = "mp4") {
    GeneratedClip s;
    s.width = 96;
    s.height = 64;
    s.frameRate = fps;
    s.frameCount = frames;
    s.container = std::move(container);
    s.draw = [](int i, std::vector<std::uint8_t>& px) {
        for (std::size_t p = 0; p < px.size(); p += 4) {
            px[p] = std::uint8_t(redOfFrame(i));
            px[p + 1] = 128;
            px[p + 2] = std::uint8_t(255 - redOfFrame(i));
            px[p + 3] = 255;
        }
    };
    if (sound) {
        s.audio.resize(std::size_t(s.audioRate * frames / fps));
        for (std::size_t k = 0; k < s.audio.size(); ++k)
            s.audio[k] = 0.3f * std::sin(float(k) * 2.0f * 3.14159265f * 440.0f / float(s.audioRate));
    }
    return s;
}

}  // namespace qm::videotest
