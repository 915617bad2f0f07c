#pragma once
// Turns save-file bytes into a GameData: a general MS-NRBF parse (NrbfReader), then a strict
// match against the save's classes (SaveSchema). Members are matched by name, so any member
// order is accepted; a missing or extra member, a wrong type, a wrong class or library, a null
// element inside a list's size, or a size beyond the array is an error with its byte offset.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/SaveError.h"

struct GameData;

class SaveReader {
public:
    static bool read(std::string_view bytes, GameData& out, SaveError& error);
    // Reads a save file into bytes. False with a one-line reason when it cannot be read or is
    // larger than kMaxFileBytes (refused before anything is allocated for it).
    static bool readFile(const std::string& path, std::string& bytes, std::string& error);

    // A file sharing one record among many list slots could otherwise expand into a huge graph.
    static constexpr int kMaxRecords = 1 << 18;
    // Larger `_items` arrays are not a save (and would make the .NET side allocate gigabytes).
    static constexpr int32_t kMaxCapacity = 1 << 24;
    // A save is kilobytes; a file this large is not one, and is refused before it is read.
    static constexpr int64_t kMaxFileBytes = int64_t(64) << 20;
};
