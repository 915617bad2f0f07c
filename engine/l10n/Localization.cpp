/*
 * Loads one translation table per language from a folder of JSON files and looks terms up in the
 * current one. English has no table: it sits at index 0 of languages_, and a term is its own
 * English text. load() rebuilds the list and then restores the stored choice; setLanguage()
 * changes the choice, stores its code and tells listeners. current_ is an index into languages_,
 * so it must be set after the list has its final order.
 */
#include "engine/l10n/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace qm {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast is needed because tolower is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

LanguageInfo english() {
    return {"English", "English", "en", 0};
}

}  // namespace

std::string tr(std::string_view term) {
    return Engine::current().service<Localization>().translate(term);
}

Localization::Localization(Engine&) {
    load(defaultFolder());
}

std::string Localization::defaultFolder() {
    return ContentFolder::file("l10n");
}

void Localization::load(const std::string& folder) {
    languages_ = {english()};
    terms_.clear();
    reportedMissing_.clear();
    current_ = 0;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With `ec` passed in, a folder that cannot be opened gives an empty loop, and English remains
    // as the one language.
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) Log::error("l10n", "no translations: cannot read folder '" + folder + "'");
    // Directory order is unspecified. Sorting makes the result repeatable: of two files defining
    // the same language, the first by path is kept.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string text, error;
        if (!readWholeFile(path.string(), text, &error)) {
            Log::error("l10n", "skipped " + path.filename().string() + ": " + error);
            continue;
        }
        auto doc = JsonReader::parse(text, &error);
        const JsonReader::Json* terms = doc ? JsonReader::object(*doc, "terms") : nullptr;
        auto name = doc ? JsonReader::text(*doc, "name") : std::nullopt;
        auto code = doc ? JsonReader::text(*doc, "code") : std::nullopt;
        if (!doc || !terms || !name || !code || name->empty() || code->empty()) {
            Log::error("l10n", "skipped " + path.filename().string() + ": " +
                                   (doc ? "needs \"name\", \"code\" and a \"terms\" object" : error));
            continue;
        }
        if (lower(*code) == "en") continue;  // English is the terms themselves
        // find() compares with names, native names and codes without regard to case, so a clash
        // with any of these in an earlier entry skips the file.
        if (find(*code) >= 0 || find(*name) >= 0) {
            Log::error("l10n",
                       "skipped " + path.filename().string() + ": language '" + *name + "' is defined twice");
            continue;
        }
        // The order is read as text first, so 5 and "5" both work; a missing or unreadable order
        // becomes 100.
        LanguageInfo info{*name, JsonReader::textOr(*doc, "nativeName", *name), *code,
                          JsonReader::toInt(JsonReader::text(*doc, "order"), 100)};
        // The table is keyed by code, taken before `info` is moved into the list below.
        auto& table = terms_[info.code];
        // Values that do not read as text are left out, and translate() then treats those terms as
        // missing.
        for (auto it = terms->begin(); it != terms->end(); ++it)
            if (auto t = JsonReader::text(it.value())) table[it.key()] = *t;
        languages_.push_back(std::move(info));
    }
    // Sorting starts after the first entry to keep English at index 0. Languages of equal order
    // stay in file order.
    std::stable_sort(languages_.begin() + 1, languages_.end(),
                     [](const LanguageInfo& a, const LanguageInfo& b) { return a.order < b.order; });
    restoreStored();
}

int Localization::find(std::string_view language) const {
    std::string l = lower(language);
    for (size_t i = 0; i < languages_.size(); ++i)
        if (lower(languages_[i].name) == l || lower(languages_[i].code) == l ||
            lower(languages_[i].nativeName) == l)
            return int(i);
    return -1;
}

bool Localization::hasLanguage(std::string_view language) const {
    return find(language) >= 0;
}

void Localization::restoreStored() {
    std::string stored;
    // Without a readable stored choice, the language set by load() stays, which is English.
    if (!readWholeFile(DataFolder::path() + "/" + kStoreFile, stored)) return;
    while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back()))) stored.pop_back();
    // A stored code whose language is no longer loaded is ignored in the same way.
    if (int i = find(stored); i >= 0) current_ = size_t(i);
}

bool Localization::setLanguage(std::string_view language) {
    int i = find(language);
    if (i < 0) {
        Log::warning("l10n", "unknown language '" + std::string(language) + "'");
        return false;
    }
    // The switch holds for this run even if storing it fails below; that failure is logged and the
    // call still returns true.
    current_ = size_t(i);
    std::string error = writeFileAtomically(DataFolder::path() + "/" + kStoreFile, current().code + "\n");
    if (!error.empty()) Log::error("l10n", "language choice not stored: " + error);
    // Listeners are called after current_ has changed, so a translate() made from one already
    // gives the new language. Choosing the current language again also calls them.
    languageChanged.invoke();
    return true;
}

bool Localization::hasTerm(std::string_view term) const {
    if (current_ == 0) return true;
    auto t = terms_.find(current().code);
    return t != terms_.end() && t->second.find(term) != t->second.end();
}

std::string Localization::translate(std::string_view term) {
    if (current_ == 0 || term.empty()) return std::string(term);
    auto t = terms_.find(current().code);
    if (t != terms_.end())
        if (auto it = t->second.find(term); it != t->second.end()) return it->second;
    // emplace reports whether the pair is new, so each missing term is logged once per language
    // until the next load(). The caller gets the English term instead.
    if (reportedMissing_.emplace(current().code, std::string(term)).second)
        Log::warning("l10n", "no " + current().name + " text for the term \"" + std::string(term) + "\"");
    return std::string(term);
}

}  // namespace qm
