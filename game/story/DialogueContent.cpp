/*
 * Turns the story's JSON text into linked conversations and a list of shop purchase lines. Load
 * reads the file and hands the text to Parse, which fills a separate object and moves it into
 * `out` only once everything has been read. A parse failure therefore leaves `out` empty, never
 * half filled, while a file that cannot be opened leaves it as it was.
 */
#include "game/story/DialogueContent.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"

namespace qm {

namespace {
// The result is false in every case, so a failing path can report and return in one statement.
bool dialogueError(std::string* error, const std::string& why) {
    Log::error("story", "dialogues: " + why);
    if (error) *error = why;
    return false;
}
}  // namespace

// Built from the back because each line is const and needs its successor when it is created. For
// A, B, C it makes C with no next, then B, then A, which is returned. An empty list gives null.
DialogueLine DialogueContent::Chain(const std::vector<std::pair<std::string, std::string>>& lines) {
    DialogueLine next;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        next = std::make_shared<const DialogueScriptable>(DialogueScriptable{it->first, it->second, next});
    return next;
}

bool DialogueContent::Parse(const std::string& jsonText, DialogueContent& out, std::string* error) {
    out = {};
    // Exceptions are off for this call, so malformed text comes back as a discarded value. The try
    // block below handles missing keys and wrong types. Both sections are optional, but the fields
    // inside an entry are required.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return dialogueError(error, "expected an object");
    DialogueContent c;
    try {
        if (doc.contains("conversations")) {
            for (const auto& [name, lines] : doc.at("conversations").items()) {
                std::vector<std::pair<std::string, std::string>> pairs;
                for (const auto& l : lines)
                    pairs.emplace_back(l.at("person").get<std::string>(), l.at("line").get<std::string>());
                if (pairs.empty()) return dialogueError(error, "conversation " + name + " has no lines");
                c.conversations[name] = Chain(pairs);
            }
        }
        if (doc.contains("shopPurchase")) {
            for (const auto& l : doc.at("shopPurchase")) {
                ShopPurchaseDialogues d;
                d.person = l.at("person").get<std::string>();
                d.dialogueStr = l.at("line").get<std::string>();
                const std::string who = l.at("speaker").get<std::string>();
                if (who == "SELLER")
                    d.chars = Chars::SELLER;
                else if (who == "DUMMY_PLAYER")
                    d.chars = Chars::DUMMY_PLAYER;
                else
                    return dialogueError(error, "unknown speaker " + who);
                c.shopPurchase.push_back(std::move(d));
            }
        }
    } catch (const nlohmann::json::exception& ex) {
        return dialogueError(error, ex.what());
    }
    out = std::move(c);
    return true;
}

bool DialogueContent::Load(const std::string& path, DialogueContent& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return dialogueError(error, "cannot open " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), out, error);
}

std::string DialogueContent::DefaultPath() {
    return ContentFolder::file("story/dialogues.json");
}

}  // namespace qm
