#pragma once
// The reminder: leaving the game (its window sent to the background, or quitting) schedules one
// notification three hours later with a message drawn from "Notifications"; coming back cancels
// every pending one, so at most one is ever waiting.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/services/AppNotifications.h"

namespace qm {

class TWAppNotifications : public Component {
public:
    static constexpr long kDelayMinutes = 180;

    // Focus changes (the app's focus service calls it; tests too).
    void OnApplicationFocus(bool hasFocus);

    const std::string& lastMessage() const { return message; }
    int lastIndex() const { return index; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::optional<AppNotifications> messages;
    std::string message;
    int index = -1;
    bool away_ = false;
    int subscription_ = 0;
};

}  // namespace qm
