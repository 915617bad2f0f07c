// Video: what a promotion clip costs. The worker's decode per frame (it must stay under the
// clip's frame time), the whole-file check a download gets, and the main thread's share of a
// game frame while a 720p clip plays (handing a decoded frame to the surface).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoWriter.h"

using namespace qm;

namespace {

// A moving gradient, so the encoder has real work and the decoder real motion.
std::string clip(int w, int h, int fps, int frames) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("qm-bench-" + std::to_string(w) + "x" + std::to_string(h) + ".mp4"))
                           .string();
    if (std::filesystem::exists(path)) return path;
    GeneratedClip s;
    s.width = w;
    s.height = h;
    s.frameRate = fps;
    s.frameCount = frames;
    s.bitRate = w * h * 3;
    s.draw = [w, h](int i, std::vector<std::uint8_t>& px) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
                p[0] = std::uint8_t(x + i * 4), p[1] = std::uint8_t(y + i * 2),
                p[2] = std::uint8_t((x ^ y) + i);
                p[3] = 255;
            }
    };
    std::string error;
    if (!writeVideo(path, s, &error)) return "";
    return path;
}

}  // namespace

static void video_decode_frame_720p(benchmark::State& state) {
    std::string path = clip(1280, 720, 30, 60);
    std::string error;
    auto d = VideoDecoder::open(path, {}, nullptr, &error);
    if (!d) return state.SkipWithError(error.c_str());
    std::vector<std::uint8_t> rgba;
    for (auto _ : state) {
        if (!d->next(rgba)) {
            d->rewind();
            d->next(rgba);
        }
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(video_decode_frame_720p)->Unit(benchmark::kMillisecond);

static void video_check_promo_clip(benchmark::State& state) {
    std::string path = clip(320, 180, 25, 75);
    for (auto _ : state) {
        std::string error;
        auto d = VideoDecoder::open(path, {}, nullptr, &error);
        benchmark::DoNotOptimize(d.get());
    }
}
BENCHMARK(video_check_promo_clip)->Unit(benchmark::kMillisecond);

static void video_main_thread_frame_720p(benchmark::State& state) {
    std::string path = clip(1280, 720, 30, 60);
    Engine engine;
    VideoPlayer* player = nullptr;
    engine.registerScene("V", [&](Scene& s) {
        GameObject& o = s.createObject("Surface");
        o.addComponent<ui::Image>();
        player = &o.addComponent<VideoPlayer>();
    });
    engine.boot("V");
    player->url = path;
    player->isLooping = true;
    player->play();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!player->isPlaying() && std::chrono::steady_clock::now() < end) engine.step(0);
    if (!player->isPlaying()) return state.SkipWithError("the clip did not open");
    for (auto _ : state) {
        // Game frames of 1/30 s, so every frame takes a new picture from the worker.
        engine.step(1.0f / 30.0f);
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(12));  // the worker decodes the next one
        state.ResumeTiming();
    }
}
BENCHMARK(video_main_thread_frame_720p)->Unit(benchmark::kMicrosecond)->Iterations(120);
