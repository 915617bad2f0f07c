// libFuzzer target for the analytics outbox: any file left by an earlier run loads without a
// crash, keeps exactly its readable events, and once rewritten reads back to the same events.
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Engine.h"
#include "fuzz/FuzzData.h"

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::dataFolder();
    static Engine engine;
    const std::string_view file = fuzz::text(data, size);
    std::filesystem::create_directories(fuzz::dataFolder() + "/analytics");
    fuzz::writeFile("analytics/outbox.jsonl", file);
    std::size_t readable = 0;
    std::istringstream in{std::string(file)};
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!line.empty() && !j.is_discarded() && j.is_object()) ++readable;
    }
    std::size_t first = 0;
    {
        AnalyticsService service(engine);
        first = service.pendingCount();
    }
    fuzz::check(first == readable);
    AnalyticsService again(engine);
    fuzz::check(again.pendingCount() == first);
    return 0;
}
