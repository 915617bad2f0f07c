// Every launch seeds the random generator anew (the same cards and countdowns each time, before),
// unless --seed asks for a run to be replayed; the seed in use is logged.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/RunCommand.h"

namespace qm::testing {
namespace {

std::string launchSeed(const std::string& extra) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("qm-seed-" + std::to_string(::getpid()));
    CommandResult r = runCommand("timeout 60 " + shellQuote(QM_GAME_BIN) +
                                 " --headless --seconds 0.05 --data-dir " + shellQuote(data) + " " + extra);
    fs::remove_all(data);
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string key = "random seed ";
    const size_t at = r.out.find(key);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no seed logged: " << r.out;
        return "";
    }
    return r.out.substr(at + key.size(), r.out.find('\n', at) - at - key.size());
}

TEST(LaunchSeed, EachLaunchDrawsFromItsOwnSeedUnlessOneIsGiven) {
    const std::string first = launchSeed(""), second = launchSeed("");
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(launchSeed("--seed 42"), "42");
}

}  // namespace
}  // namespace qm::testing
