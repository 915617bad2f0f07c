#pragma once
// Writes a short clip from generated pictures (and optionally a generated sound) with FFmpeg's
// encoders: MPEG-4 part 2 pictures and AAC sound in an MP4 (or AVI) file. Used by the local ad server
// for its promotion clips and by tests that need a real video.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm {

struct GeneratedClip {
    int width = 320, height = 180;  // even sizes
    int frameRate = 25;
    int frameCount = 50;
    // Fills frame `index` (RGBA rows, top first, width * height * 4 bytes).
    std::function<void(int index, std::vector<std::uint8_t>& rgba)> draw;
    // Mono samples at `audioRate`; empty for a silent clip.
    std::vector<float> audio;
    int audioRate = 44100;
    int bitRate = 400'000;
    // "mp4" (its index written at the end) or "avi".
    std::string container = "mp4";
    // "mpeg4" (MPEG-4 part 2) or "mjpeg" (a codec the player refuses; for tests).
    std::string videoCodec = "mpeg4";
};

// False with a one-line `error` when the file cannot be written.
bool writeVideo(const std::string& path, const GeneratedClip& clip, std::string* error);

}  // namespace qm
