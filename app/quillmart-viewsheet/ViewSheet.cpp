// quillmart-viewsheet [--shrink N] SHEET.png LEFT RIGHT NAME...: one row per NAME, LEFT/NAME.png
// beside RIGHT/NAME.png (before | after), each shrunk N times (default 2: 1280x720 views become
// 640x360 cells) by averaging N x N pixels, on a dark ground with a margin around every cell.
// Every picture must be readable and of one size; otherwise nothing is written and it exits 1.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

namespace {
constexpr int kMargin = 8;  // pixels of ground around and between the cells
constexpr unsigned char kGround[3] = {24, 24, 28};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

bool load(const std::string& file, Picture& out, std::string& error) {
    int n = 0;
    unsigned char* px = stbi_load(file.c_str(), &out.width, &out.height, &n, 3);
    if (!px) return error = "cannot read " + file + ": " + stbi_failure_reason(), false;
    out.rgb.assign(px, px + std::size_t(out.width) * std::size_t(out.height) * 3);
    stbi_image_free(px);
    return true;
}

// Averages each shrink x shrink block of `p` into the sheet at (x0, y0).
void paste(const Picture& p, int shrink, std::vector<unsigned char>& sheet, int sheetWidth, int x0, int y0) {
    const int w = p.width / shrink, h = p.height / shrink;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < shrink; ++dy)
                    for (int dx = 0; dx < shrink; ++dx)
                        sum += p.rgb[(std::size_t(y * shrink + dy) * std::size_t(p.width) + std::size_t(x * shrink + dx)) * 3 + std::size_t(c)];
                sheet[(std::size_t(y0 + y) * std::size_t(sheetWidth) + std::size_t(x0 + x)) * 3 + std::size_t(c)] =
                    static_cast<unsigned char>((sum + shrink * shrink / 2) / (shrink * shrink));
            }
}

int usage() {
    std::fprintf(stderr, "usage: quillmart-viewsheet [--shrink N] SHEET.png LEFT_DIR RIGHT_DIR NAME...\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int shrink = 2;
    if (args.size() >= 2 && args[0] == "--shrink") {
        shrink = std::atoi(args[1].c_str());
        if (shrink < 1 || shrink > 16) return usage();
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 4) return usage();
    const std::string sheetFile = args[0];
    const std::string dirs[2] = {args[1], args[2]};
    const std::vector<std::string> names(args.begin() + 3, args.end());

    std::vector<Picture> pictures;  // row by row, left then right
    for (const std::string& name : names)
        for (const std::string& dir : dirs) {
            Picture p;
            std::string error;
            if (!load(dir + "/" + name + ".png", p, error)) {
                std::fprintf(stderr, "quillmart-viewsheet: %s\n", error.c_str());
                return 1;
            }
            if (!pictures.empty() && (p.width != pictures[0].width || p.height != pictures[0].height)) {
                std::fprintf(stderr, "quillmart-viewsheet: %s/%s.png is %dx%d, the first picture %dx%d\n",
                             dir.c_str(), name.c_str(), p.width, p.height, pictures[0].width, pictures[0].height);
                return 1;
            }
            pictures.push_back(std::move(p));
        }
    const int cellW = pictures[0].width / shrink, cellH = pictures[0].height / shrink;
    if (cellW < 1 || cellH < 1) {
        std::fprintf(stderr, "quillmart-viewsheet: the pictures are smaller than --shrink %d\n", shrink);
        return 1;
    }
    const int rows = int(names.size());
    const int width = 2 * cellW + 3 * kMargin, height = rows * cellH + (rows + 1) * kMargin;
    std::vector<unsigned char> sheet(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < sheet.size(); ++i) sheet[i] = kGround[i % 3];
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < 2; ++col)
            paste(pictures[std::size_t(r * 2 + col)], shrink, sheet, width, kMargin + col * (cellW + kMargin),
                  kMargin + r * (cellH + kMargin));
    if (!stbi_write_png(sheetFile.c_str(), width, height, 3, sheet.data(), width * 3)) {
        std::fprintf(stderr, "quillmart-viewsheet: cannot write %s\n", sheetFile.c_str());
        return 1;
    }
    return 0;
}
