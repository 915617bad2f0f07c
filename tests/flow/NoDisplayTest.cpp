// Started where no window can be shown, the game says so and how to play headless, and exits
// with an error instead of running in a window nobody sees.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "app/quillmart/DisplayCheck.h"

namespace {

TEST(NoDisplay, OnlyAMissingDisplayWithoutADriverStopsTheGame) {
    struct Case {
        std::map<std::string, std::string> env;
        bool stops;
    };
    const Case cases[] = {
        {{}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, true},  // set but empty is no display
        {{{"DISPLAY", ":0"}}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {{{"SDL_VIDEODRIVER", "offscreen"}}, false},
    };
    for (const Case& c : cases) {
        std::string msg = noDisplayMessage([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(!msg.empty(), c.stops) << msg;
    }
}

TEST(NoDisplay, TheGameExitsWithAnErrorAndSaysHowToPlayHeadless) {
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("qm-nodisplay-" + std::to_string(::getpid()));
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 '") +
                      QM_GAME_BIN + "' --data-dir '" + data.string() + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = ::pclose(p);
    fs::remove_all(data);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;  // not 124: it did not hang until the timeout
    EXPECT_NE(out.find("no display was found"), std::string::npos) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

}  // namespace
