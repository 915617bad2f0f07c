// libFuzzer target for the content files: the first byte picks the reader (products, tasks,
// dialogues, tutorial, a translation), the rest is the file. A file is refused with a message or
// read; a translation loads beside nothing else and every language it gives can be chosen.
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/l10n/Localization.h"
#include "fuzz/FuzzData.h"
#include "game/data/ItemLibrary.h"
#include "game/story/DialogueContent.h"
#include "game/story/TaskListContent.h"
#include "game/story/TutorialContent.h"

using namespace qm;

namespace {

void translation(const std::string& file) {
    static Engine engine;
    static Localization& l10n = engine.service<Localization>();
    const std::string folder = fuzz::dataFolder() + "/l10n";
    std::filesystem::create_directories(folder);
    fuzz::writeFile("l10n/xx.json", file);
    l10n.load(folder);
    fuzz::check(!l10n.languages().empty() && l10n.languages().front().code == "en");
    for (const LanguageInfo& info : std::vector<LanguageInfo>(l10n.languages())) {
        fuzz::check(l10n.setLanguage(info.name));
        l10n.translate("STORE LEVEL");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::dataFolder();
    if (size == 0) return 0;
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    switch (data[0] % 5) {
        case 0: {
            auto lib = ItemLibrary::parse(file, error);
            fuzz::check(lib || !error.empty());
            break;
        }
        case 1:
            TaskListContent::Parse(file, &error);
            break;
        case 2: {
            DialogueContent d;
            fuzz::check(DialogueContent::Parse(file, d, &error) || !error.empty());
            break;
        }
        case 3:
            TutorialContent::Parse(file, &error);
            break;
        default:
            translation(file);
    }
    return 0;
}
