// The window options of the game's command line.
#include <gtest/gtest.h>

#include "app/quillmart/Options.h"

namespace {

// The error text is how a caller learns of a refusal, so a good command line leaves it empty.
TEST(WindowOptions, SizeScreenshotAndQuality) {
    ParseResult r =
        parseOptions({"--size", "640x360", "--screenshot", "out.png", "--quality", "1", "--seconds", "2"});
    // ASSERT ends the test here on a refusal, since the checks below only make sense for accepted
    // options.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.width, 640);
    EXPECT_EQ(r.options.height, 360);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.quality, 1);
    // With no arguments quality stays unset, which differs from 0, a level the user may ask for.
    ParseResult d = parseOptions({});
    EXPECT_EQ(d.options.width, 1280);
    EXPECT_EQ(d.options.height, 720);
    EXPECT_FALSE(d.options.quality.has_value());
}

TEST(WindowOptions, BadValuesAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // "0x10" and "12x99999" have the right shape but numbers out of range, and get the same
    // message as malformed text.
    const Case cases[] = {{{"--size", "640"}, "WIDTHxHEIGHT"},      {{"--size", "0x10"}, "WIDTHxHEIGHT"},
                          {{"--size", "12x99999"}, "WIDTHxHEIGHT"}, {{"--size", "axb"}, "WIDTHxHEIGHT"},
                          {{"--screenshot"}, "needs a value"},      {{"--quality", "3"}, "0, 1 or 2"}};
    for (const Case& c : cases) {
        ParseResult r = parseOptions(c.args);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

}  // namespace
