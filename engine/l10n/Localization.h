#pragma once
// The localisation service. Every player-facing text is a term whose English wording is the term
// itself; other languages come from content/l10n/<code>.json:
//
//   { "name": "French", "nativeName": "Français", "code": "fr", "order": 1,
//     "terms": { "STORE LEVEL": "NIVEAU DU MAGASIN", ... } }
//
// translate() gives the term's text in the current language; a term the language lacks shows as
// the term itself and is logged once. The current language is kept across runs in the data
// folder ("language.txt"). languageChanged fires after each switch (Localize components listen).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/System.h"

namespace qm {

class Engine;

struct LanguageInfo {
    std::string name;        // English name, what selectors name: "French"
    std::string nativeName;  // as the language writes itself: "Français"
    std::string code;        // "fr"
    int order = 0;
};

class Localization : public System {
public:
    explicit Localization(Engine& engine);

    // Loads every language file in `folder` (replacing what was loaded) and restores the stored
    // language. Bad files are skipped with one error each. The default folder is
    // the content folder's l10n/ (see ContentFolder).
    void load(const std::string& folder);
    static std::string defaultFolder();

    std::string translate(std::string_view term);
    bool hasTerm(std::string_view term) const;

    // English first, then by `order`.
    const std::vector<LanguageInfo>& languages() const { return languages_; }
    // By English name, native name or code, any letter case.
    bool hasLanguage(std::string_view language) const;
    // Switches and stores the choice; false (and no change) for an unknown language.
    bool setLanguage(std::string_view language);
    const LanguageInfo& current() const { return languages_[current_]; }
    const std::string& currentLanguage() const { return current().name; }

    Event<> languageChanged;

    static constexpr const char* kStoreFile = "language.txt";

private:
    int find(std::string_view language) const;
    void restoreStored();

    std::vector<LanguageInfo> languages_;
    std::map<std::string, std::map<std::string, std::string, std::less<>>> terms_;  // by code
    std::set<std::pair<std::string, std::string>> reportedMissing_;
    size_t current_ = 0;
};

// The term in the current language of the running engine.
std::string tr(std::string_view term);

}  // namespace qm
