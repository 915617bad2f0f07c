/*
 * Builds the JSON list of promotion videos and draws, scores and encodes one short clip per app.
 * writeVideo() fills a GeneratedClip with a size, a drawing callback and audio samples, then hands
 * it to the engine's encoder, which asks the callback for the pictures. The app's index picks
 * colours and the starting note, so the same index gives the same clip.
 */
#include "app/quillmart-adserver/PromoVideos.h"

#include <cmath>
#include <cstring>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoWriter.h"

namespace qm::promo {

std::string videoDescriptor() {
    std::string items;
    for (const PromotedApp& a : apps()) {
        if (!items.empty()) items += ",\n";
        items += std::string("    {\"AppTitle\": \"") + a.title + "\", \"IconUrl\": \"/promo/" + a.id +
                 ".mp4\", \"Id\": \"" + a.id + "\"}";
    }
    return "{\n  \"AppsList-Android\": [\n" + items + "\n  ],\n  \"AppsList-iOS\": []\n}\n";
}

bool writeVideo(const PromotedApp& app, std::size_t index, const std::filesystem::path& file,
                std::string* error) {
    static const glm::vec4 hues[] = {
        {0.45f, 0.26f, 0.14f, 1}, {0.16f, 0.44f, 0.36f, 1}, {0.3f, 0.18f, 0.5f, 1}};
    const glm::vec4 base = hues[index % 3];
    const int w = kVideoWidth, h = kVideoHeight;
    // 3 seconds at 25 frames give 75 frames.
    const int frames = int(kVideoSeconds * kVideoFps);
    GeneratedClip clip;
    clip.width = w;
    clip.height = h;
    clip.frameRate = kVideoFps;
    clip.frameCount = frames;
    clip.bitRate = 300'000;
    clip.draw = [&](int i, std::vector<std::uint8_t>& rgba) {
        // Dividing by frames - 1 makes the last frame reach exactly 1, so the progress strip ends
        // at full width.
        const float t = float(i) / float(frames - 1);
        Texture tex(w, h);
        const float pulse = 1.0f + 0.15f * std::sin(t * 6.2832f * 1.5f);
        tex.verticalGradient({0, 0}, {w, h}, base * 1.4f * pulse, base * 0.5f);
        // Three cards fan in from the left, one after another, then the title settles.
        for (int c = 0; c < 3; ++c) {
            // Each card starts 0.25 / 2.2, about 0.11 of the clip, after the one before. The first
            // arrives at about t = 0.45 and the third at about 0.68.
            const float k = std::clamp(t * 2.2f - float(c) * 0.25f, 0.0f, 1.0f);
            const float ease = 1 - (1 - k) * (1 - k);
            // Cards are 56 wide, so -70 puts them wholly off screen. They come to rest at x = 40,
            // 86 and 132.
            const int x = int(-70 + ease * (110 + c * 46));
            const int y = 26 + c * 6;
            tex.rect({x, y}, {x + 56, y + 80}, {0.96f, 0.94f, 0.88f, 1});
            tex.frame({x, y}, {x + 56, y + 80}, 2, {0.2f, 0.2f, 0.25f, 1});
            tex.circle(glm::vec2(x + 28, y + 34), 14, hues[(index + std::size_t(c) + 1) % 3] * 1.3f);
        }
        if (const Font* f = Font::defaultFont()) {
            // The text is invisible until t = 0.2 and fully shown from about 0.53.
            const float a = std::clamp(t * 3 - 0.6f, 0.0f, 1.0f);
            f->draw(tex, app.title, {w * 0.5f, h * 0.66f}, h * 0.12f, {1, 1, 1, a}, TextAlign::Center);
            f->draw(tex, app.tagline, {w * 0.5f, h * 0.8f}, h * 0.065f, {1, 1, 1, a * 0.85f},
                    TextAlign::Center);
        }
        tex.rect({0, h - 4}, {int(float(w) * t), h}, {1, 0.85f, 0.4f, 1});  // progress strip
        // Copies as many bytes as rgba holds, so it must come sized for one frame of w * h * 4
        // bytes.
        std::memcpy(rgba.data(), tex.pixels().data(), rgba.size());
    };
    // A three-note jingle, one note a second, fading out.
    const float notes[] = {523.25f, 659.25f, 783.99f};
    clip.audio.resize(std::size_t(kVideoSeconds * float(clip.audioRate)));
    for (std::size_t s = 0; s < clip.audio.size(); ++s) {
        const float time = float(s) / float(clip.audioRate);
        const int n = std::min(2, int(time));
        const float local = time - float(n);
        // The decay uses the time within the note, so each note starts loud again. index rotates
        // the order: app 1 begins with the second note.
        clip.audio[s] = 0.25f * std::exp(-local * 3) * std::sin(6.2832f * notes[(n + index) % 3] * time);
    }
    // The qualifier selects the engine's encoder, which shares its name with this function.
    return qm::writeVideo(file.string(), clip, error);
}

}  // namespace qm::promo
