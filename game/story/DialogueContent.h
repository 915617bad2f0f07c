#pragma once
// Reads the story's conversations (content/story/dialogues.json): named chains of cinematic
// lines, and the shop purchase conversation (terms, with who speaks). A malformed file yields
// nothing and one error line.
#include <map>
#include <string>
#include <vector>

#include "game/story/DialogueManager.h"
#include "game/story/ShopUnlock.h"

namespace qm {

struct DialogueContent {
    std::map<std::string, DialogueLine> conversations;  // name -> first line
    std::vector<ShopPurchaseDialogues> shopPurchase;

    static bool Parse(const std::string& jsonText, DialogueContent& out, std::string* error = nullptr);
    static bool Load(const std::string& path, DialogueContent& out, std::string* error = nullptr);
    static std::string DefaultPath();
    // A chain of lines from (person, line) pairs; empty for none.
    static DialogueLine Chain(const std::vector<std::pair<std::string, std::string>>& lines);
};

}  // namespace qm
