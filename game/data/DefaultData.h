#pragma once
// The default game: the data asset a new game starts from (content/data/DefaultData.json, in
// the save inspector's JSON form).
#include <memory>
#include <string>

#include "game/data/GameData.h"

class DefaultData {
public:
    explicit DefaultData(GameData data) : Default(std::move(data)) {}

    const GameData& Get_Default_Data() const { return Default; }

    // The asset from the content folder, loaded on first use. If it is missing or invalid the
    // error is logged and a minimal playable default stands in.
    static const DefaultData& shared();
    static std::unique_ptr<DefaultData> load(const std::string& path, std::string& error);

private:
    GameData Default;
};
