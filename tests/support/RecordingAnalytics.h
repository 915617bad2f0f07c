#pragma once
// An analytics service that keeps the screens it was told of, in order.
#include <string>
#include <vector>

#include "game/ads/TWAnalytics.h"

class RecordingAnalytics : public qm::TWAnalytics {
public:
    std::vector<std::string> screens;
    void LogScreen(const std::string& s) override { screens.push_back(s); }
};
