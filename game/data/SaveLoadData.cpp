#include "game/data/SaveLoadData.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "game/data/DefaultData.h"
#include "game/data/GameDataCheck.h"
#include "game/data/SaveReader.h"
#include "game/data/SaveWriter.h"
#include "game/data/nrbf/NrbfWriter.h"

namespace fs = std::filesystem;

namespace {
std::atomic<SaveLoadData::LoadOutcome> lastOutcome{SaveLoadData::LoadOutcome::NoFile};

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Reads a save and makes sure the game can play it: mends from the defaults what they can supply
// (logged), refuses the rest like an unreadable file.
std::shared_ptr<GameData> parse(const std::string& bytes, SaveError& error) {
    auto data = std::make_shared<GameData>();
    if (!SaveReader::read(bytes, *data, error)) return nullptr;
    GameDataCheck check = GameDataCheck::makePlayable(*data, DefaultData::shared().Get_Default_Data());
    if (!check.playable()) {
        error.kind = SaveError::Kind::Unplayable;
        error.message = "the game cannot play it: " + check.refusal;
        error.offset = 0;
        return nullptr;
    }
    for (const std::string& r : check.repairs) qm::Log::warning("save", "repaired the save: " + r);
    return data;
}
}  // namespace

std::string SaveLoadData::filePath() {
    return qm::DataFolder::path() + "/" + fileName;
}
std::string SaveLoadData::backupPath() {
    return filePath() + ".bak";
}

bool SaveLoadData::FileCheck() {
    std::string path = filePath();
    return SaveWriter::instance().hasPending(path) || exists(path);
}

bool SaveLoadData::BackupCheck() {
    return exists(backupPath());
}

bool SaveLoadData::SaveData(const GameData& data) {
    std::string bytes = NrbfWriter::write(data);
    SaveWriter& w = SaveWriter::instance();
    std::string path = filePath();
    w.submit(path, path + ".bak", std::move(bytes));
    std::string err = w.lastError();
    if (!err.empty()) {
        qm::Log::error("save", "the save file is not up to date on disk: " + err);
        return false;
    }
    return true;
}

std::shared_ptr<GameData> SaveLoadData::SaveAndReadBack(const GameData& data) {
    // Serialising and parsing stay on this thread; only the disk work goes to the writer.
    thread_local std::string bytes;
    NrbfWriter::write(data, bytes);
    SaveError error;
    auto copy = parse(bytes, error);
    if (!copy) {
        // Our own bytes must always read back; if not, keep the disk untouched.
        qm::Log::error("save",
                       "a save did not read back (" + error.describe() + "); the file was not replaced");
        return nullptr;
    }
    SaveWriter& w = SaveWriter::instance();
    std::string path = filePath();  // resolving the folder costs a stat: once per save
    w.submit(path, path + ".bak", bytes);
    std::string err = w.lastError();
    if (!err.empty()) qm::Log::error("save", "the save file is not up to date on disk: " + err);
    return copy;
}

std::shared_ptr<GameData> SaveLoadData::LoadData() {
    std::string path = filePath();
    SaveError error;
    if (auto queued = SaveWriter::instance().pending(path)) {
        if (auto data = parse(*queued, error)) {
            lastOutcome = LoadOutcome::Loaded;
            return data;
        }
    }
    std::string bak = backupPath(), bytes, problem;
    // The file can be gone while its backup is there: deleted by hand, or moved aside by a
    // recovery that was stopped before the good copy was put back. Starting a new game then
    // would let its second save push the player's game out of the backup.
    bool missing = !exists(path);
    if (missing && !exists(bak)) {
        qm::Log::error("save", "No File Found");
        lastOutcome = LoadOutcome::NoFile;
        return nullptr;
    }
    if (missing) {
        problem = "the save " + path + " is missing";
    } else if (!SaveReader::readFile(path, bytes, problem)) {
        // Left in place, the next save would make this file the backup and the one after would
        // drop it, so an I/O error or an oversized file is kept aside like a corrupt one.
        problem = "the save " + path + " cannot be read (" + problem + ")";
    } else if (auto data = parse(bytes, error)) {
        lastOutcome = LoadOutcome::Loaded;
        return data;
    } else {
        problem = "the save " + path +
                  (error.kind == SaveError::Kind::Unplayable ? " cannot be played (" : " cannot be read (") +
                  error.describe() + ")";
    }
    std::string backupBytes, backupProblem;
    std::shared_ptr<GameData> backup;
    bool haveBackup = exists(bak);
    if (!haveBackup) {
        // nothing to fall back on
    } else if (!SaveReader::readFile(bak, backupBytes, backupProblem)) {
        // reported below
    } else if (!(backup = parse(backupBytes, error))) {
        backupProblem = error.describe();
    }
    std::string aside = missing ? std::string() : SaveLoadData::SetAside(path, backup != nullptr);
    qm::Log::error("save", problem + (aside.empty() ? std::string() : "; kept as " + aside));
    if (backup) {
        // Put the good copy back in place so the next start finds it. The writer does the disk
        // work, and with no backup path: the backup stays as it is.
        SaveWriter::instance().submit(path, {}, std::move(backupBytes));
        qm::Log::warning("save", "loaded the backup " + bak);
        lastOutcome = LoadOutcome::RecoveredFromBackup;
        return backup;
    }
    if (haveBackup) {
        std::string bakAside = SaveLoadData::SetAside(bak, false);
        qm::Log::error("save", "the backup " + bak + " cannot be read either (" + backupProblem + ")" +
                                   (bakAside.empty() ? std::string() : "; kept as " + bakAside));
    }
    lastOutcome = LoadOutcome::Unreadable;
    return nullptr;
}

void SaveLoadData::ClearAllData() {
    std::string path = filePath();
    SaveWriter& w = SaveWriter::instance();
    bool queued = w.hasPending(path);
    w.cancel(path);  // a write still under way would bring the file back
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    if (ec) qm::Log::error("save", "cannot delete " + path + ": " + ec.message());
    // A deleted game must not come back from its backup.
    fs::remove(backupPath(), ec);
    if (!removed && !queued) qm::Log::error("save", "No File Found");
}

void SaveLoadData::flush() {
    SaveWriter::instance().flush();
}

SaveLoadData::LoadOutcome SaveLoadData::lastLoadOutcome() {
    return lastOutcome;
}

// Keeps an unreadable file under a new name, never overwriting an earlier one. With keepInPlace
// the file also stays where it is (a hard link) until the good copy replaces it atomically, so a
// kill in between still leaves a file to recover from instead of none, which would start a new
// game and let its saves push the good backup out.
std::string SaveLoadData::SetAside(const std::string& path, bool keepInPlace) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string base = path + ".corrupt-" + stamp;
    std::string target = base;
    for (int i = 1; exists(target); ++i) target = base + "-" + std::to_string(i);
    if (keepInPlace && SaveWriter::hardLink.load()(path.c_str(), target.c_str()) == 0) return target;
    // No hard links here: move it. Until the good copy lands, only the backup is left, which
    // is what a later load falls back on when the file is missing.
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        qm::Log::error("save", "cannot move " + path + " aside: " + ec.message());
        return {};
    }
    return target;
}
