// quillmart-icongen: draws the game's icon at the given sizes, at build time, into a hicolor
// icon tree: <out>/<n>x<n>/apps/<name>.png, the name being the application id. Two trading cards
// fanned on a teal tile, the front card with a gold star; every size is drawn from the shapes
// (4x4 samples a pixel), not scaled.
//
//   quillmart-icongen OUT_DIR NAME SIZE...
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

// Signed distance to a rounded rectangle centred at (cx, cy), half sizes (hx, hy), turned by
// `angle` radians; negative inside.
float roundedRect(float x, float y, float cx, float cy, float hx, float hy, float radius, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    float px = c * (x - cx) + s * (y - cy), py = -s * (x - cx) + c * (y - cy);
    float qx = std::fabs(px) - hx + radius, qy = std::fabs(py) - hy + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A five-pointed star centred at (cx, cy) with outer radius r: even-odd test on its ten corners.
bool inStar(float x, float y, float cx, float cy, float r) {
    std::array<float, 20> p;
    for (int i = 0; i < 10; ++i) {
        float a = float(M_PI) / 2 + float(i) * float(M_PI) / 5;
        float rr = (i % 2 == 0) ? r : r * 0.45f;
        p[2 * i] = cx + rr * std::cos(a);
        p[2 * i + 1] = cy - rr * std::sin(a);
    }
    bool in = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

Rgba over(Rgba top, Rgba under) {
    float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// The icon's colour at a point of the unit square (y down).
Rgba sample(float x, float y) {
    Rgba c{0, 0, 0, 0};
    if (roundedRect(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.16f, 0) < 0) {
        float t = y;  // top to bottom: lighter to deeper teal
        c = {0.16f - 0.06f * t, 0.50f - 0.14f * t, 0.54f - 0.12f * t, 1};
    }
    // The back card, fanned to the right.
    const float back = 0.20f, front = -0.18f;
    if (roundedRect(x, y, 0.58f, 0.50f, 0.20f, 0.29f, 0.04f, back) < 0) c = over({0.93f, 0.95f, 0.97f, 1}, c);
    if (roundedRect(x, y, 0.58f, 0.50f, 0.165f, 0.255f, 0.025f, back) < 0) c = over({0.35f, 0.55f, 0.90f, 1}, c);
    // The front card, fanned to the left, with its star.
    if (roundedRect(x, y, 0.43f, 0.52f, 0.20f, 0.29f, 0.04f, front) < 0) c = over({1, 1, 1, 1}, c);
    if (roundedRect(x, y, 0.43f, 0.52f, 0.165f, 0.255f, 0.025f, front) < 0) c = over({0.93f, 0.36f, 0.25f, 1}, c);
    if (inStar(x, y, 0.43f, 0.52f, 0.13f)) c = over({1.0f, 0.82f, 0.22f, 1}, c);
    return c;
}

std::vector<unsigned char> draw(int size) {
    constexpr int kSamples = 4;
    std::vector<unsigned char> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    Rgba c = sample((x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            unsigned char* p = &px[(size_t(y) * size + x) * 4];
            auto byte = [](float v) { return (unsigned char)std::lround(std::clamp(v, 0.0f, 1.0f) * 255); };
            p[0] = a > 0 ? byte(r / a) : 0;
            p[1] = a > 0 ? byte(g / a) : 0;
            p[2] = a > 0 ? byte(b / a) : 0;
            p[3] = byte(a / (kSamples * kSamples));
        }
    return px;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: quillmart-icongen OUT_DIR NAME SIZE...\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        long size = std::strtol(argv[i], &end, 10);
        if (*end || size < 8 || size > 1024) {
            std::fprintf(stderr, "quillmart-icongen: '%s' is not a size from 8 to 1024\n", argv[i]);
            return 2;
        }
        const std::string n = std::to_string(size);
        fs::path dir = fs::path(argv[1]) / (n + "x" + n) / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        const std::string file = (dir / (name + ".png")).string();
        std::vector<unsigned char> px = draw(int(size));
        if (ec || !stbi_write_png(file.c_str(), int(size), int(size), 4, px.data(), int(size) * 4)) {
            std::fprintf(stderr, "quillmart-icongen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
