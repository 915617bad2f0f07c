// quillmart-save: the save inspector.
//
//   quillmart-save to-json FILE                 the save as JSON on stdout
//   quillmart-save from-json JSON_FILE OUT_FILE writes a save from such JSON
//   quillmart-save check FILE                   exit 0 for a save the game loads, else 1 and what is wrong
//   quillmart-save bench FILE --repeat N        N SaveAndLoad cycles in a scratch data folder
//   quillmart-save stress DIR                   saves a changing game into DIR until killed
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultData.h"
#include "game/data/GameDataCheck.h"
#include "game/data/GameDataJson.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/data/SaveReader.h"
#include "game/data/nrbf/NrbfWriter.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kUsage =
    "usage: quillmart-save to-json FILE\n"
    "       quillmart-save from-json JSON_FILE OUT_FILE\n"
    "       quillmart-save check FILE\n"
    "       quillmart-save bench FILE --repeat N\n"
    "       quillmart-save stress DIR\n"
    "       quillmart-save --version | --help";

// --help: what each command does, and the content folder the defaults come from.
void help() {
    std::printf(
        "%s\n"
        "Inspects and writes Quillmart save files.\n"
        "\n"
        "  to-json FILE                  print the save as JSON\n"
        "  from-json JSON_FILE OUT_FILE  write a save from such JSON, only one the game would load\n"
        "  check FILE                    exit 0 for a save the game loads, else 1 and what is wrong\n"
        "  bench FILE --repeat N         N save-and-load cycles in a scratch data folder\n"
        "  stress DIR                    save a changing game into DIR until killed\n"
        "  --version                     print the version and exit\n"
        "  -h, --help                    print this help and exit\n"
        "\n",
        kUsage);
    const qm::ContentFolder::Found content = qm::ContentFolder::locate();
    std::printf("content folder: %s\n", content.found
                                            ? content.path.c_str()
                                            : ("none found (looked in " + content.lookedIn() + ")").c_str());
}

int usage() {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
}

bool readSave(const std::string& path, GameData& out, FILE* report = stderr) {
    std::string bytes, error;
    if (!SaveReader::readFile(path, bytes, error)) {
        std::fprintf(report, "%s\n", error.c_str());
        return false;
    }
    SaveError err;
    if (!SaveReader::read(bytes, out, err)) {
        std::fprintf(report, "%s: %s\n", path.c_str(), err.describe().c_str());
        return false;
    }
    return true;
}

// Writes the result to stdout; a result that does not reach it (full disk, closed pipe) is a
// failure, not a success with nothing printed.
int emit(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

const GameData& defaults() {
    return DefaultData::shared().Get_Default_Data();
}

int toJson(const std::string& path) {
    GameData d;
    if (!readSave(path, d)) return 1;
    return emit(GameDataJson::write(d));
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Writes the save as the JSON gives it, but only a save the game would load: one it can play
// (what the game mends on load is reported, not refused) and one its reader reads back.
int fromJson(const std::string& in, const std::string& out) {
    for (const std::string* p : {&in, &out})
        if (isFolder(*p)) {
            std::fprintf(stderr, "%s is a folder, not a %s\n", p->c_str(),
                         p == &in ? "JSON file" : "save file");
            return 1;
        }
    std::string text, error;
    if (!qm::readWholeFile(in, text, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    GameData d;
    if (!GameDataJson::read(text, d, error)) {
        std::fprintf(stderr, "%s: %s\n", in.c_str(), error.c_str());
        return 1;
    }
    GameData mended = d;
    GameDataCheck check = GameDataCheck::makePlayable(mended, defaults());
    if (!check.playable()) {
        std::fprintf(stderr, "%s: the game would refuse this save: %s\n", in.c_str(), check.refusal.c_str());
        return 1;
    }
    std::string bytes = NrbfWriter::write(d);
    SaveError readBack;
    if (int64_t(bytes.size()) > SaveReader::kMaxFileBytes) {
        std::fprintf(stderr, "%s: the save would have %zu bytes, more than the game reads (%lld)\n",
                     in.c_str(), bytes.size(), static_cast<long long>(SaveReader::kMaxFileBytes));
        return 1;
    }
    GameData back;
    if (!SaveReader::read(bytes, back, readBack)) {
        std::fprintf(stderr, "%s: the game would refuse this save: %s\n", in.c_str(),
                     readBack.message.c_str());
        return 1;
    }
    for (const std::string& r : check.repairs)
        std::fprintf(stderr, "%s: the game will mend this on load: %s\n", in.c_str(), r.c_str());
    error = qm::writeFileAtomically(out, bytes, {.sync = true});
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

// A save is valid when the game loads it: it reads, and the game can play it. What the game
// mends on load is listed and still valid.
int check(const std::string& path) {
    GameData d;
    if (!readSave(path, d, stdout)) return 1;
    GameDataCheck c = GameDataCheck::makePlayable(d, defaults());
    if (!c.playable()) {
        std::printf("%s: the game cannot play it: %s\n", path.c_str(), c.refusal.c_str());
        return 1;
    }
    for (const std::string& r : c.repairs)
        std::printf("%s: the game will mend this on load: %s\n", path.c_str(), r.c_str());
    return 0;
}

// A data folder of our own that is removed on exit.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string tpl = (fs::temp_directory_path() / "quillmart-save-XXXXXX").string();
        if (::mkdtemp(tpl.data())) path = tpl;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

int bench(const std::string& path, long repeat) {
    GameData d;
    if (!readSave(path, d)) return 1;
    ScratchFolder scratch;
    if (scratch.path.empty()) {
        std::fprintf(stderr, "cannot create a scratch folder\n");
        return 1;
    }
    qm::DataFolder::setOverride(scratch.path);
    qm::Engine engine;
    registerDataStartup(engine);
    SaveLoadData::SaveData(d);
    Resources_Loader::Execute(engine);
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->Data) return std::fprintf(stderr, "the data manager did not start\n"), 1;

    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration t) { return std::chrono::duration<double, std::micro>(t).count(); };
    double saveAndLoad = 0, write = 0, read = 0;
    std::string bytes;
    for (long i = 0; i < repeat; ++i) {
        dm->Data->Cash += 0.25f;  // a change per cycle, as a price-slider step makes
        auto t0 = Clock::now();
        dm->SaveAndLoad();
        auto t1 = Clock::now();
        saveAndLoad += micros(t1 - t0);
        if (i % 64 == 63) engine.step(1.0f / 60.0f);  // frames end: replaced copies are released
    }
    for (long i = 0; i < repeat; ++i) {
        auto t0 = Clock::now();
        SaveLoadData::SaveData(*dm->Data);
        auto t1 = Clock::now();
        write += micros(t1 - t0);
    }
    NrbfWriter::write(*dm->Data, bytes);
    for (long i = 0; i < repeat; ++i) {
        GameData back;
        SaveError err;
        auto t0 = Clock::now();
        if (!SaveReader::read(bytes, back, err))
            return std::fprintf(stderr, "the save does not read back: %s\n", err.describe().c_str()), 1;
        auto t1 = Clock::now();
        read += micros(t1 - t0);
    }
    SaveLoadData::flush();
    double n = double(repeat);
    char line[160];
    std::snprintf(line, sizeof line, "{\"save_and_load_us\":%.2f,\"write_us\":%.2f,\"read_us\":%.2f}\n",
                  saveAndLoad / n, write / n, read / n);
    return emit(line);
}

// Plays the part of a busy game that is killed at an arbitrary moment: it changes the state
// and saves as fast as it can, forever. Used by the crash-safety test.
int stress(const std::string& dir) {
    qm::Log::setCategoryEnabled("save", false);
    qm::DataFolder::setOverride(dir);
    qm::Engine engine;
    registerDataStartup(engine);
    Resources_Loader::Execute(engine);
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->Data) return 1;
    for (long i = 0;; ++i) {
        GameData& d = *dm->Data;
        d.Cash += 1;
        d.counter += 1;
        if (!d.itemBoxMain) d.itemBoxMain.emplace();
        if (d.itemBoxMain->size() > 30) d.itemBoxMain->removeAt(0);
        d.itemBoxMain->push_back({ProductType::CARD_BOX_1, d.counter, 8, float(i % 7), 1, float(i % 5)});
        dm->SaveAndLoad();
        if (i % 32 == 31) engine.step(1.0f / 60.0f);
    }
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 2 && a[0] == "to-json") return toJson(a[1]);
    if (a.size() == 3 && a[0] == "from-json") return fromJson(a[1], a[2]);
    if (a.size() == 2 && a[0] == "check") return check(a[1]);
    if (a.size() == 4 && a[0] == "bench" && a[2] == "--repeat") {
        char* end = nullptr;
        long n = std::strtol(a[3].c_str(), &end, 10);
        if (!end || *end || n <= 0) return usage();
        return bench(a[1], n);
    }
    if (a.size() == 2 && a[0] == "stress") return stress(a[1]);
    if (a.size() == 1 && (a[0] == "--help" || a[0] == "-h")) return help(), 0;
    if (a.size() == 1 && a[0] == "--version") return std::printf("quillmart-save %s\n", QM_VERSION), 0;
    return usage();
}
