/*
 * Turns a reminder into queued jobs, each with its own argument vector, and runs them as child
 * processes, one at a time. send and initialize append jobs to steps_ and start the first one when
 * no child runs; update polls the child without blocking, passes its exit status to finished and
 * starts the next. The order matters: a probe guards the stop and the start queued after it, and
 * the stop frees the unit name that the start takes. child_ holds the running process's id, or 0
 * when idle, and childStep_ tells what it was started for.
 */
#include "engine/device/LocalNotifications.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern char** environ;

namespace qm {
namespace {

// A program as given (a path) or found on PATH, as an absolute path; empty when not found.
std::string locate(const std::string& program) {
    // With a slash in it the name is a path, relative to the working directory if it doesn't begin
    // with one, and PATH is not searched.
    if (program.find('/') != std::string::npos)
        return ::access(program.c_str(), X_OK) == 0 ? std::filesystem::absolute(program).string() : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty and relative PATH entries are passed over, since the result has to hold in a
        // process with another working directory.
        if (!dir.empty() && dir[0] == '/' && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return dir + "/" + program;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

}  // namespace

LocalNotifications::~LocalNotifications() {
    // A reminder scheduled as the game quits still has to reach the timer.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kQuitWaitSeconds);
    // The loop drives update itself: each pass may reap the child and start the next step, so
    // several queued jobs can still drain. The steady clock keeps a change of the system time from
    // stretching the wait.
    while (busy() && std::chrono::steady_clock::now() < deadline) {
        update(0);
        if (busy()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Past the deadline the child is left to run on and the jobs still queued are dropped; WNOHANG
    // keeps the quit from blocking here.
    if (child_ > 0) {
        Log::warning("notifications", "a notification step did not end before quit");
        ::waitpid(pid_t(child_), nullptr, WNOHANG);
    }
}

// Also lifts the headless block in ready, so from here on even a headless run starts these
// programs.
void LocalNotifications::setTools(std::string systemdRun, std::string systemctl, std::string gdbus) {
    systemdRun_ = std::move(systemdRun);
    systemctl_ = std::move(systemctl);
    gdbus_ = std::move(gdbus);
    explicitTools_ = true;
}

bool LocalNotifications::hasSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A set address counts as it is, with no attempt to connect; the socket is looked for only
    // when the address is unset or empty.
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// gdbus parses its method arguments as GVariant text, so the quotes are part of the result and
// inner ones need a backslash: say "hi" becomes "say \"hi\"".
std::string LocalNotifications::gvariantString(const std::string& s) {
    std::string out = "\"";
    // Unsigned, because as negative chars the bytes of a UTF-8 letter would compare below 0x20 and
    // turn into spaces.
    for (unsigned char c : s) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7f) {
            out += ' ';  // one line; the texts are ours, but a stray control byte breaks the parse
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// 0 gives "1970-01-01 00:00:00 UTC". The zone is written out because systemd reads a calendar time
// without one as local time.
std::string LocalNotifications::calendarTime(long long unixSeconds) {
    std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

// The gate in front of the queue: nothing is appended unless it returns true. `what` completes the
// log line. The headless test comes first, so such a run logs its intent whether or not the
// machine has a bus or the tools.
bool LocalNotifications::ready(const char* what) {
    if (engine_.headless && !explicitTools_) {
        Log::info("notifications", std::string("headless: would ") + what);
        return false;
    }
    if (!hasSessionBus()) {
        Log::info("notifications", std::string("no session bus: cannot ") + what);
        return false;
    }
    for (const std::string* tool : {&systemdRun_, &systemctl_, &gdbus_})
        if (locate(*tool).empty()) {
            Log::info("notifications", "\"" + *tool + "\" not found: cannot " + what);
            return false;
        }
    return true;
}

void LocalNotifications::initialize(bool cancelPending) {
    // Without cancelPending nothing is touched, and a timer set by an earlier run still fires.
    if (!cancelPending || !ready("cancel the reminder")) return;
    // A reminder still waiting to be scheduled is dropped too.
    std::erase_if(steps_, [](const Job& j) { return j.step != Step::Stop; });
    // If a start is running as the child right now, this stop waits its turn behind it and so
    // removes that timer too.
    steps_.push_back({Step::Stop, {systemctl_, "--user", "--quiet", "stop", std::string(kUnit) + ".timer"}});
    if (child_ == 0) startNext();
}

void LocalNotifications::send(const std::string& title, const std::string& text, long delaySeconds) {
    if (!ready("schedule the reminder")) return;
    // Fixed at the call as a wall-clock time, so the steps ahead of the start don't push the
    // reminder back: 3600 s asked for at 12:00:00 UTC gives 13:00:00 UTC however long the probe
    // takes.
    const long long at =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count() +
        delaySeconds;
    // Any answer proves that a notification service is there; on failure finished drops the stop
    // and the start queued below. The 5 s limit keeps a service that hangs from holding up the
    // queue.
    steps_.push_back({Step::Probe,
                      {gdbus_, "call", "--session", "--timeout", "5", "--dest",
                       "org.freedesktop.Notifications", "--object-path", "/org/freedesktop/Notifications",
                       "--method", "org.freedesktop.Notifications.GetServerInformation"}});
    // An earlier timer has the same unit name, and systemd-run refuses a name that is in use. This
    // stop is what lets a later reminder replace the one before.
    steps_.push_back({Step::Stop, {systemctl_, "--user", "--quiet", "stop", std::string(kUnit) + ".timer"}});
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout).
    steps_.push_back({Step::Start,
                      {systemdRun_,
                       "--user",
                       "--quiet",
                       "--collect",
                       "--unit=" + std::string(kUnit),
                       "--on-calendar=" + calendarTime(at),
                       "--timer-property=AccuracySec=1min",
                       "--",
                       locate(gdbus_),  // run later by the timer's service, with its own PATH
                       "call",
                       "--session",
                       "--dest",
                       "org.freedesktop.Notifications",
                       "--object-path",
                       "/org/freedesktop/Notifications",
                       "--method",
                       "org.freedesktop.Notifications.Notify",
                       gvariantString(title),
                       "0",
                       "\"\"",
                       gvariantString(title),
                       gvariantString(text),
                       "[]",
                       "{}",
                       "-1"}});
    // With a child still running the new jobs just wait; update gets to them when it ends.
    if (child_ == 0) startNext();
}

// Leaves either one child running or an empty queue. The loop goes round again only after a failed
// spawn, since a started child sets child_ and ends it.
void LocalNotifications::startNext() {
    while (child_ == 0 && !steps_.empty()) {
        Job job = std::move(steps_.front());
        steps_.pop_front();
        std::vector<char*> argv;
        // These pointers borrow the strings of `job`, which therefore has to live until the spawn
        // has returned. The null added after them marks the end of the vector.
        for (std::string& a : job.argv) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The tools' own output is not the game's console.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // Set before the spawn, because a failed one calls finished in this same pass, and
        // finished goes by childStep_.
        childStep_ = job.step;
        pid_t pid = 0;
        int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (err != 0) {
            Log::warning("notifications", "\"" + job.argv[0] + "\" could not be started");
            // Counts as a failed step. child_ is still 0, so the loop carries on with whatever
            // finished has left in the queue.
            finished(-1);
            continue;
        }
        child_ = int(pid);
    }
}

// `status` is the program's exit code, or -1 when it could not be started, was ended by a signal
// or could not be waited for.
void LocalNotifications::finished(int status) {
    const bool ok = status == 0;
    switch (childStep_) {
        case Step::Probe:
            if (!ok) {
                Log::info("notifications",
                          "no notification service on the session bus: reminder not scheduled");
                // Nothing else of this schedule runs (its stop and its start follow the probe).
                while (!steps_.empty() && steps_.front().step != Step::Probe) {
                    // Read before the pop destroys the job. The start is the last job of a
                    // schedule, so the loop ends with it: from stop, start, probe, stop, start the
                    // first two go and the second schedule still gets its own probe.
                    const bool start = steps_.front().step == Step::Start;
                    steps_.pop_front();
                    if (start) break;
                }
            }
            break;
        case Step::Stop:
            break;  // no timer to stop is the usual case
        case Step::Start:
            Log::write(ok ? LogLevel::Info : LogLevel::Warning, "notifications",
                       ok ? "reminder scheduled" : "the reminder timer could not be created");
            break;
    }
}

void LocalNotifications::update(float) {
    if (child_ > 0) {
        int status = 0;
        pid_t r = ::waitpid(pid_t(child_), &status, WNOHANG);
        // 0 means the child is still running; the next frame asks again.
        if (r == 0) return;
        // Cleared first, since startNext below does nothing while child_ is set.
        child_ = 0;
        finished(r > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    startNext();
}

}  // namespace qm
