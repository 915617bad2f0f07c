// The development views' tools: quillmart --view refuses what it cannot take, and
// quillmart-viewsheet lays each view's before and after side by side, shrunk by averaging.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include "tests/support/RunCommand.h"

namespace fs = std::filesystem;
using qm::testing::runCommand;
using qm::testing::shellQuote;

namespace {

using Rgb = std::array<unsigned char, 3>;

struct Scratch {
    fs::path dir;
    Scratch() {
        // mkdtemp writes the generated name over the six X's in place, so it needs a writable
        // string of its own. Every Scratch thus gets a separate folder, and one case cannot see
        // another's sheet.
        std::string tpl = (fs::temp_directory_path() / "qm-viewsheet-XXXXXX").string();
        dir = ::mkdtemp(tpl.data());
        fs::create_directories(dir / "before");
        fs::create_directories(dir / "after");
    }
    ~Scratch() {
        // With an error code remove_all reports a failed cleanup instead of throwing, which would
        // end the process from inside a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A width x height picture, each pixel colour(x, y).
    template <class F>
    void write(const std::string& side, const std::string& name, int width, int height, F colour) const {
        // Pixels go in row by row, three bytes each with no padding, which is why the row stride
        // handed to the PNG writer is width * 3.
        std::vector<unsigned char> px;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (unsigned char c : colour(x, y)) px.push_back(c);
        ASSERT_TRUE(stbi_write_png((dir / side / (name + ".png")).c_str(), width, height, 3, px.data(), width * 3));
    }
    qm::testing::CommandResult sheet(const std::string& names) const {
        // The paths are quoted but the names are not: the shell splits "door store" into two view
        // arguments. A name must therefore be a plain word.
        return runCommand(std::string(QM_VIEWSHEET_BIN) + " " + shellQuote(dir / "sheet.png") + " " +
                          shellQuote(dir / "before") + " " + shellQuote(dir / "after") + " " + names);
    }
};

// Reads a pixel from tightly packed RGB rows without a bounds check, so x and y must lie inside
// the picture. In a sheet 28 wide, (9, 8) starts at byte (8 * 28 + 9) * 3 = 699.
Rgb at(const std::vector<unsigned char>& px, int width, int x, int y) {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return {px[i], px[i + 1], px[i + 2]};
}

TEST(ViewSheet, RowsOfBeforeAndAfterShrunkByAveraging) {
    Scratch s;
    // 4x2 pictures: shrunk twice, each is two cells' worth of 2x1 pixels. The "door" before has a
    // left half of black and white columns (averaging to grey) and a red right half.
    s.write("before", "door", 4, 2, [](int x, int) { return x < 2 ? Rgb{(unsigned char)(x == 0 ? 0 : 254), 0, 0} : Rgb{200, 0, 0}; });
    s.write("after", "door", 4, 2, [](int, int) { return Rgb{0, 200, 0}; });
    s.write("before", "store", 4, 2, [](int, int y) { return y == 0 ? Rgb{0, 0, 100} : Rgb{0, 0, 200}; });
    s.write("after", "store", 4, 2, [](int, int) { return Rgb{10, 20, 30}; });
    const auto r = s.sheet("door store");
    ASSERT_EQ(r.status, 0) << r.out;

    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the file holds, as at() expects; n only
    // receives the file's own count. The pixels are copied and the buffer freed before the size
    // assertions, which may leave the test early.
    unsigned char* raw = stbi_load((s.dir / "sheet.png").c_str(), &w, &h, &n, 3);
    ASSERT_TRUE(raw);
    std::vector<unsigned char> px(raw, raw + std::size_t(w) * std::size_t(h) * 3);
    stbi_image_free(raw);
    // Two 2x1 cells a row, two rows, 8 pixels of ground around and between them.
    ASSERT_EQ(w, 2 * 2 + 3 * 8);
    // Here the height comes to 26 and the width above to 28. The size is asserted, not just
    // expected, because the reads below would leave the buffer in a smaller sheet.
    ASSERT_EQ(h, 2 * 1 + 3 * 8);
    EXPECT_EQ(at(px, w, 0, 0), (Rgb{24, 24, 28}));
    EXPECT_EQ(at(px, w, 8, 8), (Rgb{127, 0, 0}));  // (0 + 254 + 0 + 254) / 4
    EXPECT_EQ(at(px, w, 9, 8), (Rgb{200, 0, 0}));
    EXPECT_EQ(at(px, w, 10, 8), (Rgb{24, 24, 28}));  // the margin between before and after
    // The after cell starts at x = 8 + 2 + 8 = 18: the left margin, the before cell and the gap.
    EXPECT_EQ(at(px, w, 18, 8), (Rgb{0, 200, 0}));
    // The second row starts at y = 8 + 1 + 8 = 17. The store's blue rows of 100 and 200 average to
    // 150, so the shrinking works down the picture as well as across.
    EXPECT_EQ(at(px, w, 8, 17), (Rgb{0, 0, 150}));
    EXPECT_EQ(at(px, w, 19, 17), (Rgb{10, 20, 30}));
}

TEST(ViewSheet, RefusesMissingOrMismatchedPicturesAndWritesNothing) {
    struct Case {
        const char* what;
        int afterWidth;  // 0: no after picture
        const char* says;
    };
    // The before picture is present and 4x2 in both cases, and the colours agree, so only the
    // absent file or the different width can cause the refusal.
    for (const Case& c : {Case{"a missing after", 0, "cannot read"}, Case{"a bigger after", 6, "is 6x2"}}) {
        Scratch s;
        s.write("before", "inside", 4, 2, [](int, int) { return Rgb{1, 2, 3}; });
        if (c.afterWidth) s.write("after", "inside", c.afterWidth, 2, [](int, int) { return Rgb{1, 2, 3}; });
        const auto r = s.sheet("inside");
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << ": " << r.out;
        EXPECT_NE(r.out.find("inside.png"), std::string::npos) << c.what << ": " << r.out;
        // A refusal must not leave a sheet behind, not even one holding only the before side.
        EXPECT_FALSE(fs::exists(s.dir / "sheet.png")) << c.what;
    }
}

TEST(ViewOption, RefusesAnUnknownViewOrAMissingPlaceForItsPicture) {
    const Scratch s;
    // The data folder is named here but never created, so finding it after a run would mean the
    // game had started preparing it. The second case leaves this string out to go without
    // --data-dir, and so names its own screenshot.
    const std::string data = " --data-dir " + shellQuote(s.dir / "data") + " --screenshot " + shellQuote(s.dir / "v.png");
    struct Case {
        std::string args;
        const char* says;
    };
    for (const Case& c : std::vector<Case>{
             {"--view nowhere" + data,
              "quillmart: no view named 'nowhere' (the views: street, door, inside, shelves, counter, "
              "card-table, pack-opening, store, ledger)"},
             {"--view street --screenshot " + shellQuote(s.dir / "v.png"), "--view needs a window, --data-dir DIR"},
             {"--view street --headless" + data, "--view needs a window, --data-dir DIR"},
         }) {
        const auto r = runCommand(std::string(QM_GAME_BIN) + " " + c.args);
        // A refused command line exits with 2, unlike the sheet tool's 1 for pictures it cannot
        // use.
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
        EXPECT_FALSE(fs::exists(s.dir / "data")) << c.args << ": nothing is prepared for a refused view";
    }
}

}  // namespace
