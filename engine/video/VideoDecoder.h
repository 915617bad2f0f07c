#pragma once
// One video file opened with FFmpeg, for a worker thread (every call may take milliseconds).
// Files are outside input (downloads): the file size, picture size, duration and frame rate are
// capped, only local files in a few container formats are opened (no playlists, no network, no
// references to other files), and `open` decodes the whole clip once before it answers, so a
// truncated or corrupt file is refused there with one line of reason instead of failing midway.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

struct VideoLimits {
    std::uintmax_t maxFileBytes = std::uintmax_t(32) << 20;
    int maxWidth = 1920, maxHeight = 1080;
    double maxSeconds = 120;
    double maxFrameRate = 120;
    // Sound track sample rate after resampling (mono float).
    int audioRate = 44100;
};

struct VideoInfo {
    int width = 0, height = 0;
    double frameRate = 0;
    int frameCount = 0;        // frames that decoded
    double length = 0;         // frameCount / frameRate, seconds
    std::vector<float> audio;  // the whole sound track, mono at VideoLimits::audioRate; may be empty
};

class VideoDecoder {
public:
    // Null with `error` set when the file is refused. `cancel` (may be null) aborts at once.
    static std::unique_ptr<VideoDecoder> open(const std::string& path, const VideoLimits& limits,
                                              const std::atomic<bool>* cancel, std::string* error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    const VideoInfo& info() const { return info_; }
    // The next frame as RGBA rows (width * height * 4 bytes, top row first); false at the end of
    // the clip or on an error (then `error()` says what).
    bool next(std::vector<std::uint8_t>& rgba);
    // Back to the first frame.
    bool rewind();
    const std::string& error() const { return error_; }

    struct Impl;

private:
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    VideoInfo info_;
    std::string error_;
};

// A file checked as `open` checks it, on a worker thread of its own: poll `done`, then read
// `ok` (with the clip's length) or `error`. Abandoning the result is fine; the check ends by itself.
struct VideoCheck {
    std::atomic<bool> done{false};
    bool ok = false;
    std::string error;
    double length = 0;
    int width = 0, height = 0;
};
std::shared_ptr<VideoCheck> checkVideoAsync(std::string path, VideoLimits limits);

}  // namespace qm
