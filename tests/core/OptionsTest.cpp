/*
 * Feeds argument lists to parseOptions and checks the options or the single error line it returns.
 */
#include <gtest/gtest.h>

#include "app/quillmart/Options.h"

TEST(Options, ParsesTheDocumentedFlags) {
    auto r = parseOptions({"--headless", "--data-dir", "/tmp/x", "--seed", "9", "--seconds", "2.5", "--scene",
                           "Gameplay", "--report"});
    // An error ends the test here, before the optional seed and seconds are dereferenced below.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.seed, 9u);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.scene, "Gameplay");
    EXPECT_TRUE(r.options.report);
}

TEST(Options, RejectsBadInputWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A flag at the end of the list has no value to take. "nan" has its own case because
    // floating-point parsers such as strtod accept it, and a plain `< 0` test lets it through.
    for (const Case& c :
         std::vector<Case>{{{"--frobnicate"}, "unknown option '--frobnicate'"},
                           {{"--seed"}, "--seed needs a value"},
                           {{"--seed", "-3"}, "--seed takes a whole number, not '-3'"},
                           {{"--seconds", "soon"}, "--seconds takes a number of seconds >= 0, not 'soon'"},
                           {{"--seconds", "nan"}, "--seconds takes a number of seconds >= 0, not 'nan'"}}) {
        EXPECT_EQ(parseOptions(c.args).error, c.error);
    }
}
