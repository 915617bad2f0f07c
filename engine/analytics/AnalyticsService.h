#pragma once
// The game's own analytics: every event becomes one JSON line in "analytics/events.jsonl" in the
// data folder (rotated to "events.1.jsonl", so the record never exceeds two files of
// kLogMaxBytes). When settings.json names a collector ("AnalyticsUrl", http or https) and the
// player agreed ("AnalyticsConsent" true), the events are POSTed there in batches, off the main
// loop: at start, at least once a minute and once more at quit. Events not yet delivered wait in
// "analytics/outbox.jsonl" (bounded, oldest dropped first), so a run offline sends them later; a
// batch leaves the outbox only once the collector answered 2xx, so an event is sent once. Each
// event carries an id of its run and number, by which a collector can also drop a repeat whose
// answer was lost on the way.
//
// Until the player has answered, events are kept for sending; a refusal drops the outbox and
// keeps nothing for sending from then on. The local record is kept either way.
//
// Batch body: {"events":[{"event":"In_Gameplay","id":"<run>-<n>","time":"2026-12-24T14:00:00Z"},...]}
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/net/Http.h"

namespace qm {

class Engine;

enum class AnalyticsConsent { NotAsked, Granted, Refused };

class AnalyticsService : public System {
public:
    explicit AnalyticsService(Engine& engine);
    ~AnalyticsService() override;  // the last batch, waiting at most kQuitWaitSeconds

    // Records one event without parameters (the name as given, cut to kMaxNameChars).
    void logEvent(const std::string& name);

    // From settings.json, read each time (a managed install may have answered ahead).
    static AnalyticsConsent consent();
    // Keeps the player's answer in settings.json; a refusal empties the outbox at once.
    void setConsent(bool granted);

    // Starts a batch now when sending is allowed, one is not already under way and events wait.
    void flush();
    void update(float dt) override;

    // Whether the local files could be written (the data folder may be read-only).
    bool available() const { return available_; }
    std::size_t pendingCount() const { return pending_.size(); }
    bool sending() const { return inFlight_ > 0; }

    std::string folder() const { return folder_; }
    std::string logPath() const { return folder_ + "/events.jsonl"; }
    std::string rotatedLogPath() const { return folder_ + "/events.1.jsonl"; }
    std::string outboxPath() const { return folder_ + "/outbox.jsonl"; }

    static constexpr double kSendEverySeconds = 60;  // real time
    static constexpr double kQuitWaitSeconds = 2;
    static constexpr std::size_t kLogMaxBytes = 256 * 1024;
    static constexpr std::size_t kOutboxMaxBytes = 1024 * 1024;
    static constexpr std::size_t kBatchMaxEvents = 200;
    static constexpr std::size_t kMaxNameChars = 100;

private:
    bool sendingAllowed() const;
    void append(const std::string& path, const std::string& line);
    void rewriteOutbox();
    void onAnswer(const HttpResponse& r, std::size_t count);

    Engine& engine_;
    Http http_;  // our own, so the last batch still goes out while the engine shuts down
    std::string folder_;
    std::string run_;
    std::size_t seq_ = 0;
    bool available_ = true;
    std::vector<std::string> pending_;
    std::size_t pendingBytes_ = 0;
    std::size_t inFlight_ = 0;  // events of the batch under way
    HttpRequest request_;
    double lastAttempt_ = -1;
    bool droppedLogged_ = false;
};

}  // namespace qm
