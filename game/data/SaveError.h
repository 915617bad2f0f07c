#pragma once
// Why a save could not be read, and where.
#include <cstddef>
#include <string>

struct SaveError {
    enum class Kind {
        None,
        Corrupt,      // not a well-formed stream, or not the save's classes
        NotGameData,  // a well-formed stream whose root is something else
        Unplayable,   // a GameData the game cannot play (GameDataCheck): no offset
    };
    Kind kind = Kind::None;
    std::string message;
    size_t offset = 0;  // byte offset in the file

    explicit operator bool() const { return kind != Kind::None; }
    // "at byte 1234: <message>", or the message alone for an unplayable save
    std::string describe() const {
        if (kind == Kind::Unplayable) return message;
        return "at byte " + std::to_string(offset) + ": " + message;
    }
};
