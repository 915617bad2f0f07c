// quillmart-pngcheck FILE WIDTH HEIGHT: exits 0 when the PNG has that size and real content —
// not one flat colour: many distinct colours and a spread of brightness (a blank window, an
// all-black failed draw or a clear-colour-only frame all fail).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <stb_image.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: quillmart-pngcheck FILE WIDTH HEIGHT\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "pngcheck: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
    std::set<unsigned> colours;
    double sum = 0, sum2 = 0;
    for (long i = 0; i < long(w) * h; ++i) {
        unsigned char* p = px + i * 3;
        colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
        double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += l;
        sum2 += l * l;
    }
    stbi_image_free(px);
    double count = double(w) * h, mean = sum / count, var = sum2 / count - mean * mean;
    std::printf("pngcheck: %s %dx%d, %zu colours, mean brightness %.1f, deviation %.1f\n", argv[1], w, h,
                colours.size(), mean, var > 0 ? std::sqrt(var) : 0.0);
    if (w != wantW || h != wantH) {
        std::fprintf(stderr, "pngcheck: expected %dx%d\n", wantW, wantH);
        return 1;
    }
    if (colours.size() < 256 || var < 100) {
        std::fprintf(stderr, "pngcheck: the picture is (nearly) flat\n");
        return 1;
    }
    return 0;
}
