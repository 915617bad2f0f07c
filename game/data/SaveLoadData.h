#pragma once
// The save file "Loomhall.Data" in the persistent data folder: write, read, test, delete.
//
// Saving serialises on the calling thread (a few microseconds) and leaves the disk to the
// background SaveWriter, which replaces the file atomically and durably and keeps the file it
// replaces as "Loomhall.Data.bak". Until the write is done, reads see the queued bytes, so a
// save followed by a load always returns what was saved.
//
// A file that exists but cannot be read (malformed, not a GameData, too large, not a regular
// file, an I/O error) or that the game cannot play (GameDataCheck) is kept as
// "Loomhall.Data.corrupt-<time>", the problem is logged with its byte offset, and the backup is
// read instead and written back in its place by the background writer. A missing file with a
// backup present loads the backup the same way. What GameDataCheck can mend is mended and logged.
#include <memory>
#include <string>

#include "game/data/GameData.h"
#include "game/data/SaveError.h"

class SaveLoadData {
public:
    static constexpr const char* fileName = "Loomhall.Data";

    static std::string filePath();    // data folder + "/" + fileName
    static std::string backupPath();  // filePath() + ".bak"

    static bool FileCheck();
    // Whether "Loomhall.Data.bak" exists: with the file missing, LoadData() loads it.
    static bool BackupCheck();
    // False (and logged) when the data cannot be serialised or an earlier background write is
    // still failing; the bytes are queued either way and the write is retried.
    static bool SaveData(const GameData& data);
    // nullptr when there is no file ("No File Found" is logged) or no readable copy of it.
    static std::shared_ptr<GameData> LoadData();
    static void ClearAllData();

    // Saves data and returns the copy read back from exactly the bytes saved (no disk read).
    static std::shared_ptr<GameData> SaveAndReadBack(const GameData& data);
    // Waits until every save so far is on disk.
    static void flush();

    // What the last LoadData() met.
    enum class LoadOutcome { Loaded, NoFile, RecoveredFromBackup, Unreadable };
    static LoadOutcome lastLoadOutcome();

    // Keeps an unreadable file as "<path>.corrupt-<local time>" (never over an earlier one) and
    // returns that name, or "" (logged) when it cannot be moved.
    static std::string SetAside(const std::string& path, bool keepInPlace = false);
};
