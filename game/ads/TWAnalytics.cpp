/*
 * Turns screen names into event names and hands them to the engine's analytics service. LogScreen
 * passes its text through Filter, logs the result and records it; start only checks, by way of a
 * routine, that the service is available and logs an error if not. The instance slot is filled in
 * awake, before start runs.
 */
#include "game/ads/TWAnalytics.h"

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"

namespace qm {

TWAnalytics* TWAnalytics::Instance() {
    return InstanceSlot<TWAnalytics>::get();
}

void TWAnalytics::awake() {
    InstanceSlot<TWAnalytics>::setIfEmpty(this);
}

void TWAnalytics::start() {
    startRoutine(StartUp());
}

Routine TWAnalytics::StartUp() {
    InitCrashlytics();
    co_await nextFrame();
}

void TWAnalytics::InitCrashlytics() {
    AnalyticsService& service = engine().service<AnalyticsService>();
    if (!service.available())
        Log::error("analytics",
                   "Analytics dependency status: Unavailable (the data folder cannot be written)");
}

std::string TWAnalytics::Filter(const std::string& str) {
    // A name made only of these characters finds no first position and gives an empty string.
    std::size_t first = str.find_first_not_of(".0123456789 ");
    std::string s = first == std::string::npos ? std::string() : str.substr(first);
    for (char& c : s)
        if (c == ' ') c = '_';
    std::string out;
    out.reserve(s.size());
    bool inRun = false;
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool kept =
            (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        // Underscores are kept one by one and never merged with a replaced run: "a - b" is first
        // "a_-_b" and then "a___b". The bytes of a non-ASCII letter are all outside the kept
        // ranges, so they form one run and give a single "_".
        if (kept) {
            out += c;
            inRun = false;
        } else if (!inRun) {
            out += '_';
            inRun = true;
        }
    }
    return out;
}

void TWAnalytics::LogScreen(const std::string& str) {
    const std::string name = Filter(str);
    Log::info("analytics", name);
    engine().service<AnalyticsService>().logEvent(name);
}

void TWAnalytics::OnTokenReceived(const std::string& token) {
    Log::info("analytics", "Received Registration Token: " + token);
}

void TWAnalytics::OnMessageReceived(const std::string& sender) {
    Log::info("analytics", "Received a new message from: " + sender);
}

}  // namespace qm
