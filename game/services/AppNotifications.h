#pragma once
// The reminder texts (English terms, translated when scheduled), from the content file
// "services/<name>.json": {"Notifications": ["...", ...]}. A missing or malformed file, or a
// member that is not a list of strings, gives no messages (one log line): nothing is scheduled.
#include <string>
#include <vector>

namespace qm {

struct AppNotifications {
    std::vector<std::string> Notifications;

    static AppNotifications Load(const std::string& name);
    static AppNotifications Parse(const std::string& text);
};

}  // namespace qm
