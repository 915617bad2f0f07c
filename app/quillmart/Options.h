#pragma once
// Command line of the game: parsed into Options, or a one-line error (exit code 2).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::string dataDir;  // empty: the default data folder
    std::optional<std::uint64_t> seed;
    std::optional<double> seconds;  // game seconds to run, then quit
    std::string scene;              // empty: the game's first scene
    bool report = false;
    bool autoplay = false;           // the autoplay player plays the game through the player's inputs
    bool chaos = false;              // --autoplay chaos: the chaos player, its restarts and stuck checks
    std::string screenshot;          // PNG written from the last frame, then quit
    int width = 1280, height = 720;  // window size
    std::optional<int> quality;      // render quality level 0..2 (default: the settings' own)
    bool adsTest = false;            // the ads test panel open when the shop starts (development builds)
    bool promoVideo = false;         // the app-open promotion opened once its videos are in (measuring)
    std::string view;                // a development view: its picture into --screenshot, then quit
    std::string record;              // --record FILE: the run as a replay file
    std::string recordOnFailure;     // --record-on-failure DIR: a short replay of each failure found
    std::string replay;              // --replay FILE: play a replay file back
    std::optional<double> until;     // --until S: stop the replay after S game seconds
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
const char* usageText();
// --help: the usage, every option, then the data folder in use and the content folder found.
std::string helpText(const std::string& dataFolder, const std::string& contentFolder);
const char* versionText();  // "quillmart <version>"
