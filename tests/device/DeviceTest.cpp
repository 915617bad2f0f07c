/*
 * Checks the device services that an Engine hands out, along with the static parsing functions
 * behind two of them. Route tables and addresses are passed in as plain text, so those cases do
 * not depend on the machine's network or browser. Tests that touch files first create a TempDir,
 * which points DataFolder at a private directory, and only then the Engine, so the engine is gone
 * before the directory is removed. Overrides and counters stand in for hardware that a test run
 * cannot rely on.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/device/InstalledApps.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/Vibration.h"
#include "tests/support/HangGuard.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {
// The process id in the name keeps test processes running at the same time apart. An id can be
// reused, so the constructor clears leftovers before creating the directory.
struct TempDir {
    fs::path dir = fs::temp_directory_path() / ("qm-device-" + std::to_string(::getpid()));
    TempDir() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        DataFolder::setOverride(dir);
    }
    ~TempDir() {
        // The override goes first, so DataFolder never points at a directory that has been
        // deleted.
        DataFolder::clearOverride();
        fs::remove_all(dir);
    }
};
}  // namespace

TEST(Device, MemorySizeComesFromTheSystem) {
    Engine engine;
    auto& info = engine.service<SystemInfo>();
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long kb = 0;
    meminfo >> key >> kb;
    ASSERT_EQ(key, "MemTotal:");
    // The file gives kilobytes and the service megabytes: 16384000 kB becomes 16000. The tolerance
    // of 2 absorbs rounding.
    EXPECT_NEAR(info.systemMemorySize(), kb / 1024, 2);
    info.overrideSystemMemorySize(3199);
    EXPECT_EQ(info.systemMemorySize(), 3199);
}

TEST(Device, ReachabilityNeedsADefaultRouteOnAnInterfaceThatIsUp) {
    const std::string header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // A default route has an all-zero destination and mask. The LAN-only row below has neither, so
    // it covers just its own subnet.
    const std::string v4Default = header + "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    const std::string v4LanOnly = header + "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const std::string zeros(32, '0');
    const std::string v6Default =
        zeros + " 00 " + zeros +
        " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n";
    // The destination is all zeros here too, yet the case below expects false even with "lo"
    // listed as up, so a zero destination alone is not enough.
    const std::string v6Unreachable =
        zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200 lo\n";
    struct Case {
        std::string v4, v6;
        std::set<std::string> up;
        bool want;
    };
    const Case cases[] = {
        {v4Default, "", {"eth0"}, true},
        {v4Default, "", {}, false},  // cable unplugged: the interface is down
        {v4LanOnly, "", {"eth0"}, false},
        {header, v6Default, {"wlan0"}, true},
        {header, v6Unreachable, {"lo"}, false},
        {"", "", {"eth0"}, false},
        {"garbage\nnot a table", "x y z", {"eth0"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(NetworkReachability::hasDefaultRoute(c.v4, c.v6, c.up), c.want);

    Engine engine;
    auto& net = engine.service<NetworkReachability>();
    // Compares with a fresh check instead of a fixed answer, so the test passes both online and
    // offline.
    EXPECT_EQ(net.reachability(), NetworkReachability::check());
    net.setOverride(Reachability::NotReachable);
    EXPECT_FALSE(net.reachable());
}

TEST(Device, OnlyWebAndStoreAddressesOpen) {
    struct Case {
        std::string url;
        std::optional<std::string> opened;
    };
    // Store schemes become web pages, while an accepted web address keeps its exact spelling,
    // capitals included. Refused are other schemes, a space, a missing host, an option-like word,
    // empty text and an address of 3020 characters.
    const Case cases[] = {
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"market://details?id=com.tallwick.cards",
         "https://play.google.com/store/apps/details?id=com.tallwick.cards"},
        {"amzn://apps/android?p=com.tallwick.cards",
         "https://www.amazon.com/gp/mas/dl/android?p=com.tallwick.cards"},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"https://example.com/a b", std::nullopt},
        {"https://", std::nullopt},
        {"--help", std::nullopt},
        {"", std::nullopt},
        {"https://example.com/" + std::string(3000, 'a'), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::normalise(c.url), c.opened) << c.url;
}

TEST(Device, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    TempDir tmp;
    fs::path script = tmp.dir / "opener.sh";
    fs::path out = tmp.dir / "args.txt";
    {
        // The enclosing block closes the stream, so the script is completely written before it is
        // made executable and run.
        std::ofstream s(script);
        // Written aside, then renamed: the file appears whole, so its presence is the event.
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
          << ".part' && mv '" << out.string() << ".part' '" << out.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    Engine engine;
    auto& opener = engine.service<UrlOpener>();
    EXPECT_TRUE(opener.open("https://example.com/x"));
    EXPECT_FALSE(fs::exists(out)) << "headless runs launch nothing by default";

    opener.setOpener(script.string());
    // Has no spaces, so it passes normalisation, but a shell would split it at the semicolon and
    // expand the dollar parts.
    const std::string tricky = "https://example.com/a;touch$IFS'pwned'&b=$(id)";
    ASSERT_TRUE(opener.open(tricky));
    // Not a timing check: the deadline only keeps a broken opener from hanging the suite.
    const auto deadline = std::chrono::steady_clock::now() + qm::testing::kHangGuard;
    // The script may still be running when open() returns, so its output file is polled for. If
    // the deadline passes, the read below fails the test.
    while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::string args;
    ASSERT_TRUE(readWholeFile(out.string(), args));
    // The script prints one line per argument, so a single line equal to the address proves it
    // arrived whole.
    EXPECT_EQ(args, tricky + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    // Counts both accepted addresses, including the first, for which nothing was launched; the
    // refused one is left out.
    EXPECT_EQ(opener.opened().size(), 2u);
}

TEST(Device, NothingIsInstalledUnlessTheSettingsFileListsIt) {
    TempDir tmp;
    Engine engine;
    auto& apps = engine.service<InstalledApps>();
    EXPECT_FALSE(apps.isInstalled("com.tallwick.cards"));
    // Written after the first query answered false, so the service must notice a list that appears
    // later. The text also covers trailing spaces, a blank line and notes after "#".
    writeFileAtomically((tmp.dir / InstalledApps::kListFile).string(),
                        "# promoted apps present\ncom.tallwick.cards  \n\ncom.other # note\n");
    EXPECT_TRUE(apps.isInstalled("com.tallwick.cards"));
    EXPECT_TRUE(apps.isInstalled("com.other"));
    // Identifiers must match whole; a prefix of a listed one does not count.
    EXPECT_FALSE(apps.isInstalled("com.tallwick"));
    EXPECT_FALSE(apps.isInstalled(""));
}

TEST(Device, ScreenAndVibration) {
    Engine engine;
    auto& screen = engine.service<Screen>();
    screen.setSize(1080, 2340);
    EXPECT_TRUE(screen.isPortrait());
    // Starts at 98 and is 2115 high, so it ends at 2213 and leaves 127 of the 2340 outside at the
    // other end.
    screen.setSafeArea({0, 98, 1080, 2115});
    EXPECT_EQ(screen.safeArea().y, 98);
    screen.setSize(2340, 1080);  // rotated: the notch area set for portrait no longer applies
    EXPECT_FALSE(screen.isPortrait());
    EXPECT_EQ(screen.safeArea(), (ScreenArea{0, 0, 2340, 1080}));
    // A size that is not positive is ignored, and the previous width stays.
    screen.setSize(0, -5);
    EXPECT_EQ(screen.width(), 2340);

    auto& vib = engine.service<Vibration>();
    vib.initialize();
    vib.vibrate();
    vib.vibratePop();
    vib.vibratePop();
    // Pops are counted apart from standard vibrations, so the two pops leave this count at 1.
    EXPECT_EQ(vib.standardCount(), 1);
    EXPECT_EQ(vib.popCount(), 2);
}
