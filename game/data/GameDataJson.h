#pragma once
// GameData as JSON, for the save inspector and the authored default data. Keys are the field
// names, enumerations integers, floats in their shortest round-trip form (non-finite values as
// the strings "NaN", "Infinity", "-Infinity"), absent values null. Reading requires every key
// and rejects unknown ones, naming the JSON path of the first problem. Lists read from JSON get
// the capacity and modification count that appending their elements one by one would give.
#include <string>

struct GameData;

class GameDataJson {
public:
    static std::string write(const GameData& data);  // pretty-printed, ends with a newline
    static bool read(const std::string& json, GameData& out, std::string& error);
};
