/*
 * Writes each event as a JSON line to a local log and queues it in pending_, which the outbox file
 * mirrors on disk for the next run. A batch is the first inFlight_ entries of pending_, and they
 * stay queued until onAnswer() removes them. New events join at the back and trimming starts
 * behind the batch, so those positions hold while a request is under way. update() drives it all:
 * it pumps http_, which delivers the answers, and decides when flush() may start the next batch.
 */
#include "engine/analytics/AnalyticsService.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace qm {
namespace {

std::string utcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // gmtime_r fills our own tm rather than a shared static one.
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// A random tag of this run: tells runs apart, says nothing about the player or the machine.
std::string runTag() {
    std::random_device rd;
    std::ostringstream ss;
    ss << std::hex << rd() << rd();
    return ss.str();
}

bool isObjectLine(const std::string& line) {
    // With exceptions turned off, bad JSON gives a discarded value. Valid JSON that is no object,
    // such as a bare number, is refused too, because flush() pastes these lines unparsed into the
    // events array.
    auto j = nlohmann::json::parse(line, nullptr, false);
    return !j.is_discarded() && j.is_object();
}

}  // namespace

AnalyticsService::AnalyticsService(Engine& engine) : engine_(engine), http_(engine), run_(runTag()) {
    http_.defaults.connectTimeoutMs = 5'000;
    http_.defaults.totalTimeoutMs = 15'000;
    http_.defaults.maxBodyBytes = 64 * 1024;  // the collector's answer is not read
    folder_ = DataFolder::path() + "/analytics";
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        // With available_ false, logEvent() writes and queues nothing and sendingAllowed() refuses
        // every batch.
        available_ = false;
        Log::error("analytics", "analytics folder cannot be created: " + ec.message());
        return;
    }
    // Events left by earlier runs; a line cut short by a crash is dropped.
    std::ifstream in(outboxPath());
    std::string line;
    std::size_t bad = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (!isObjectLine(line)) {
            ++bad;
            continue;
        }
        // The extra byte is the newline in the file. The size must be added before the move below
        // empties the line.
        pendingBytes_ += line.size() + 1;
        pending_.push_back(std::move(line));
    }
    if (bad) {
        Log::warning("analytics", "outbox: " + std::to_string(bad) + " unreadable line(s) dropped");
        rewriteOutbox();
    }
    // The refusal may have been written to the settings between runs, so events queued earlier are
    // dropped here as setConsent() would drop them.
    if (consent() == AnalyticsConsent::Refused && !pending_.empty()) {
        pending_.clear();
        pendingBytes_ = 0;
        rewriteOutbox();
    }
}

AnalyticsService::~AnalyticsService() {
    // A batch already under way is waited for instead of starting another. flush() raises
    // inFlight_ only if it really sends, so with nothing to send the destructor returns at once.
    if (inFlight_ == 0) flush();
    if (inFlight_ == 0) return;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kQuitWaitSeconds);
    while (inFlight_ > 0 && std::chrono::steady_clock::now() < deadline) {
        // No more update() calls come at this point, so the answer can reach onAnswer() only
        // through this pump.
        http_.pump();
        if (inFlight_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (inFlight_ > 0)
        Log::info("analytics", "collector did not answer before quit; events kept for the next run");
}

AnalyticsConsent AnalyticsService::consent() {
    const std::string v = Settings::get("AnalyticsConsent");
    // Any text other than "true" or "false" counts as not asked: events are queued but not sent.
    if (v == "true") return AnalyticsConsent::Granted;
    if (v == "false") return AnalyticsConsent::Refused;
    return AnalyticsConsent::NotAsked;
}

void AnalyticsService::setConsent(bool granted) {
    // Stored first, because flush() reads the consent back through sendingAllowed().
    Settings::store("AnalyticsConsent", granted);
    Log::info("analytics", granted ? "consent given" : "consent refused: nothing is sent");
    if (granted) {
        flush();
        return;
    }
    request_.cancel();
    // Reset by hand along with the cancelled request; a count left above zero would block every
    // later flush().
    inFlight_ = 0;
    pending_.clear();
    pendingBytes_ = 0;
    rewriteOutbox();
}

bool AnalyticsService::sendingAllowed() const {
    return available_ && consent() == AnalyticsConsent::Granted && !Settings::get("AnalyticsUrl").empty();
}

void AnalyticsService::append(const std::string& path, const std::string& line) {
    // Binary mode keeps the newline a single byte, as the size sums assume.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    if (!out) Log::warning("analytics", "cannot write " + path);
}

void AnalyticsService::rewriteOutbox() {
    std::string all;
    all.reserve(pendingBytes_);
    for (const std::string& l : pending_) all += l + '\n';
    std::string error = writeFileAtomically(outboxPath(), all);
    if (!error.empty()) Log::warning("analytics", "outbox cannot be written: " + error);
}

void AnalyticsService::logEvent(const std::string& name) {
    nlohmann::json e;
    // The cut counts bytes, so it can split a multi-byte character; the replacing error handler
    // below copes with the broken rest.
    e["event"] = name.substr(0, kMaxNameChars);
    e["id"] = run_ + "-" + std::to_string(++seq_);
    e["time"] = utcNow();
    // Invalid UTF-8 is replaced rather than thrown on: the name is outside text.
    const std::string line = e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!available_) return;

    std::error_code ec;
    auto size = std::filesystem::file_size(logPath(), ec);
    // On the first event there is no log yet, so file_size sets ec and rotation is skipped.
    // Otherwise the log is renamed before the line that would take it past 262,144 bytes,
    // replacing the previous rotated file.
    if (!ec && size + line.size() + 1 > kLogMaxBytes) {
        std::filesystem::rename(logPath(), rotatedLogPath(), ec);
        if (ec) Log::warning("analytics", "event log cannot be rotated: " + ec.message());
    }
    append(logPath(), line);

    if (consent() == AnalyticsConsent::Refused || Settings::get("AnalyticsUrl").empty()) return;
    pending_.push_back(line);
    pendingBytes_ += line.size() + 1;
    if (pendingBytes_ > kOutboxMaxBytes) {
        // Oldest first, but never the batch under way (its answer removes it).
        std::size_t drop = 0, freed = 0;
        // Trims to three quarters of the limit, not just below it, so that a full outbox is not
        // rewritten for every new event. Example: above 1,048,576 bytes, events go until at most
        // 786,432 remain or only the batch under way is left.
        while (pendingBytes_ - freed > kOutboxMaxBytes * 3 / 4 && inFlight_ + drop < pending_.size())
            freed += pending_[inFlight_ + drop++].size() + 1;
        pending_.erase(pending_.begin() + std::ptrdiff_t(inFlight_),
                       pending_.begin() + std::ptrdiff_t(inFlight_ + drop));
        pendingBytes_ -= freed;
        if (!droppedLogged_)
            Log::warning("analytics", "outbox full: " + std::to_string(drop) + " oldest event(s) dropped");
        droppedLogged_ = true;
        rewriteOutbox();
    } else {
        // The usual case adds one line; the whole file is rewritten only when entries are removed.
        append(outboxPath(), line);
    }
}

void AnalyticsService::flush() {
    if (inFlight_ > 0 || pending_.empty() || !sendingAllowed()) return;
    // Set when the attempt starts, so a failed batch is retried about 60 seconds after it was
    // sent, not on the next frame.
    lastAttempt_ = engine_.time().unscaledTime;
    const std::size_t n = std::min(pending_.size(), kBatchMaxEvents);
    std::string body = "{\"events\":[";
    // Each entry is already a serialized object, so joining them with commas gives a valid array.
    for (std::size_t i = 0; i < n; ++i) body += (i ? "," : "") + pending_[i];
    body += "]}";
    inFlight_ = n;
    request_ = http_.post(
        Settings::get("AnalyticsUrl"), std::move(body), "application/json", nullptr,
        [this, n](const HttpResponse& r) { onAnswer(r, n); }, http_.defaults);
}

void AnalyticsService::onAnswer(const HttpResponse& r, std::size_t count) {
    inFlight_ = 0;
    // Only a 2xx answer took the batch: a redirect (not followed for a POST) delivered nothing.
    if (!r.ok() || r.status < 200 || r.status > 299) {
        if (r.ok())
            Log::warning("analytics", "collector answered " + std::to_string(r.status) + "; events kept");
        return;  // Http logged any other failure; the events wait for the next attempt
    }
    // The queue may have been emptied since the batch left, so the count is limited to what is
    // still there.
    count = std::min(count, pending_.size());
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(count));
    pendingBytes_ = 0;
    for (const std::string& l : pending_) pendingBytes_ += l.size() + 1;
    rewriteOutbox();
    Log::info("analytics", std::to_string(count) + " event(s) delivered");
    // A backlog goes out batch after batch rather than one a minute.
    if (!pending_.empty()) lastAttempt_ = -kSendEverySeconds;
}

void AnalyticsService::update(float) {
    http_.pump();
    const double now = engine_.time().unscaledTime;
    // A negative lastAttempt_ means "due now": at start, and after a delivery that left a backlog.
    // If nothing can be sent then, the minute starts counting from now. Once a full minute has
    // passed with an empty queue, lastAttempt_ stays as it is, so the next event goes out on the
    // following update.
    if (lastAttempt_ < 0 || now - lastAttempt_ >= kSendEverySeconds) {
        if (inFlight_ == 0 && !pending_.empty() && sendingAllowed())
            flush();
        else if (lastAttempt_ < 0)
            lastAttempt_ = now;
    }
}

}  // namespace qm
