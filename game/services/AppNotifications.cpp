/*
 * Reads reminder texts from a JSON content file: Load fetches the whole file and Parse filters its
 * list, and both report failure only as an empty result plus a warning.
 */
#include "game/services/AppNotifications.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace qm {

namespace {
constexpr std::size_t kMaxMessageChars = 500;
}

AppNotifications AppNotifications::Parse(const std::string& text) {
    AppNotifications out;
    std::string error;
    auto doc = JsonReader::parse(text, &error);
    // A failed parse and a root that is no object both end as null, so the one test below covers
    // them.
    const JsonReader::Json* list =
        doc && doc->is_object() ? JsonReader::array(*doc, "Notifications") : nullptr;
    if (!list || !list->is_array()) {
        Log::warning("notifications",
                     "notification texts unreadable: " + (doc ? "no \"Notifications\" list" : error));
        return out;
    }
    // Unusable entries are dropped singly and the rest keep their order. size() counts bytes, so
    // 500 pass and 501 do not.
    for (const auto& m : *list)
        if (m.is_string() && !m.get<std::string>().empty() && m.get<std::string>().size() <= kMaxMessageChars)
            out.Notifications.push_back(m.get<std::string>());
    return out;
}

AppNotifications AppNotifications::Load(const std::string& name) {
    std::string text, error;
    if (!readWholeFile(ContentFolder::file("services/" + name + ".json"), text, &error)) {
        Log::warning("notifications", "notification texts \"" + name + "\" missing: " + error);
        return {};
    }
    return Parse(text);
}

}  // namespace qm
