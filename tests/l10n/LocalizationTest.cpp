/*
 * Checks term lookup, language choice, live labels and tolerance of bad files, against the shipped
 * l10n folder and one written by hand. Each test makes a TempDataFolder, then an Engine, loads a
 * folder into the Localization service and reads text through tr(). The data folder is declared
 * before the engine, so it is destroyed after it and the override still stands while the engine
 * shuts down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/l10n/LanguageSelector.h"
#include "engine/l10n/Localization.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Text.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

// The process id keeps test processes running side by side apart. Tests within one process share
// the path, so the constructor empties it first.
struct TempDataFolder {
    fs::path dir = fs::temp_directory_path() / ("qm-l10n-" + std::to_string(::getpid()));
    TempDataFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        DataFolder::setOverride(dir);
    }
    ~TempDataFolder() {
        DataFolder::clearOverride();
        fs::remove_all(dir);
    }
};

const std::string kShipped = std::string(QM_CONTENT_DIR) + "/l10n";

}  // namespace

TEST(Localization, EnglishIsTheTermAndAMissingTermShowsItselfLoggedOnce) {
    TempDataFolder data;
    Engine engine;
    auto& l10n = engine.service<Localization>();
    l10n.load(kShipped);
    EXPECT_EQ(l10n.currentLanguage(), "English");
    EXPECT_EQ(tr("Product Arrived"), "Product Arrived");

    ASSERT_TRUE(l10n.setLanguage("French"));
    EXPECT_EQ(tr("Product Arrived"), "Produit arrivé");
    // Capturing starts after loading and switching, so the count covers just the two lookups
    // below: a missing term is reported on its first use and then remembered.
    LogCapture log;
    EXPECT_EQ(tr("Frobnicate the widget"), "Frobnicate the widget");
    EXPECT_EQ(tr("Frobnicate the widget"), "Frobnicate the widget");
    EXPECT_EQ(log.count("Frobnicate the widget"), 1);
    EXPECT_FALSE(l10n.hasTerm("Frobnicate the widget"));

    EXPECT_FALSE(l10n.setLanguage("Klingon"));
    EXPECT_EQ(l10n.currentLanguage(), "French");
}

TEST(Localization, ChosenLanguageIsKeptAcrossRuns) {
    TempDataFolder data;
    {
        // The inner scope ends the first engine, so the second can know German only from the data
        // folder. The language is set by its code and read back by its name.
        Engine first;
        auto& l10n = first.service<Localization>();
        l10n.load(kShipped);
        ASSERT_TRUE(l10n.setLanguage("de"));
    }
    Engine second;
    auto& l10n = second.service<Localization>();
    l10n.load(kShipped);
    EXPECT_EQ(l10n.currentLanguage(), "German");
    EXPECT_EQ(tr("CONTINUE"), "WEITER");
}

TEST(Localization, SelectorAppliesALanguageAndLabelsFollow) {
    TempDataFolder data;
    Engine engine;
    engine.service<Localization>().load(kShipped);
    ui::Text* label = nullptr;
    LanguageSelector* spanish = nullptr;
    engine.registerScene("Menu", [&](Scene& s) {
        GameObject& sign = s.createObject("SignText");
        label = &sign.addComponent<ui::Text>();
        sign.addComponent<Localize>().term = "Open";
        spanish = &s.createObject("SpanishBtn").addComponent<LanguageSelector>();
        spanish->language = "Español";
    });
    engine.boot("Menu");
    EXPECT_EQ(label->text, "Open");
    EXPECT_TRUE(spanish->apply());
    EXPECT_EQ(label->text, "Abierto");
    EXPECT_EQ(engine.service<Localization>().languages().front().name, "English");
    EXPECT_EQ(engine.service<Localization>().languages().size(), 4u);
}

TEST(Localization, EveryShippedLanguageTranslatesEveryListedTerm) {
    TempDataFolder data;
    Engine engine;
    auto& l10n = engine.service<Localization>();
    l10n.load(kShipped);
    // Blank lines and lines starting with # are not terms. The size check below makes an
    // unreadable list fail instead of passing with nothing to compare.
    std::ifstream list(kShipped + "/terms.txt");
    std::vector<std::string> terms;
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') terms.push_back(line);
    ASSERT_GT(terms.size(), 30u);
    for (const LanguageInfo& lang : l10n.languages()) {
        // English needs no entries, since a term is its own English text.
        if (lang.code == "en") continue;
        l10n.setLanguage(lang.code);
        for (const std::string& term : terms)
            EXPECT_TRUE(l10n.hasTerm(term)) << lang.name << " lacks \"" << term << "\"";
    }
}

TEST(Localization, BrokenLanguageFilesAreSkippedWithOneErrorEach) {
    TempDataFolder data;
    fs::path folder = data.dir / "l10n";
    fs::create_directories(folder);
    // The first file is cut off mid-JSON, the second parses but has no terms.
    writeFileAtomically((folder / "bad.json").string(), "{\"name\": \"Broken\", \"terms\": ");
    writeFileAtomically((folder / "noterms.json").string(), "{\"name\": \"Empty\", \"code\": \"xx\"}");
    writeFileAtomically(
        (folder / "it.json").string(),
        "{\"name\": \"Italian\", \"code\": \"it\", \"terms\": {\"Open\": \"Aperto\", \"n\": 5}}");
    Engine engine;
    auto& l10n = engine.service<Localization>();
    LogCapture log;
    l10n.load(folder.string());
    EXPECT_EQ(log.count("skipped"), 2);
    // English, which has no file here, plus Italian.
    ASSERT_EQ(l10n.languages().size(), 2u);
    l10n.setLanguage("Italian");
    EXPECT_EQ(tr("Open"), "Aperto");
    // A number as a translation is read as its text.
    EXPECT_EQ(tr("n"), "5");
}
