/*
 * Wraps each fragment in braces, parses it and merges its members into one ordered object;
 * fragments that do not parse are collected as raw text. reportText builds such a fragment,
 * leading comma included.
 */
#include "app/quillmart/RunReport.h"

#include <nlohmann/json.hpp>

std::string runReport(const std::vector<std::string>& fragments) {
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    nlohmann::ordered_json errors = nlohmann::ordered_json::array();
    for (const std::string& f : fragments) {
        if (f.empty()) continue;
        // One leading comma goes, so ,"a":1 is parsed as {"a":1}.
        const std::string members = f.front() == ',' ? f.substr(1) : f;
        auto part = nlohmann::ordered_json::parse("{" + members + "}", nullptr, /*allow_exceptions=*/false);
        if (part.is_discarded()) {
            errors.push_back(f);
            continue;
        }
        for (auto& [key, value] : part.items()) report[key] = value;
    }
    if (!errors.empty()) report["report_errors"] = errors;
    return report.dump();
}

std::string reportText(const std::string& key, const std::string& text) {
    return "," + nlohmann::json(key).dump() + ":" + nlohmann::json(text).dump();
}
