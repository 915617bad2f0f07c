#pragma once
// Local notifications on the Linux desktop: a reminder is a transient systemd user timer
// ("quillmart-reminder.timer") whose service hands the notification to the desktop's
// notification service (org.freedesktop.Notifications on the session bus) through gdbus, so it
// fires even after the game has quit. Cancelling stops the timer.
//
// Every program is started with an argument vector, never through a shell, and is not waited
// for: the steps (is there a notification service? stop the old timer, start the new one) run
// one after another from update, and the destructor lets a last schedule finish (at most
// kQuitWaitSeconds). Without a session bus, the tools or a notification service, one log line
// and nothing else. Headless runs only log what they would do unless the tools were set
// explicitly (tests point them at fakes).
//
// Needs at run time: systemd (systemd-run, systemctl) and gdbus (Debian package libglib2.0-bin).
#include <deque>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace qm {

class Engine;

class LocalNotifications : public System {
public:
    explicit LocalNotifications(Engine& engine) : engine_(engine) {}
    ~LocalNotifications() override;

    // With cancelPending, every reminder scheduled earlier is removed.
    void initialize(bool cancelPending);
    // One notification `delaySeconds` from now (a later one replaces it).
    void send(const std::string& title, const std::string& text, long delaySeconds);

    void setTools(std::string systemdRun, std::string systemctl, std::string gdbus);
    // Whether the session bus can be reached: its address in the environment, or the usual
    // socket under $XDG_RUNTIME_DIR.
    static bool hasSessionBus();
    // `s` as a GVariant text string, for gdbus's arguments.
    static std::string gvariantString(const std::string& s);
    // The timer's calendar time: `unixSeconds` as "YYYY-MM-DD HH:MM:SS UTC".
    static std::string calendarTime(long long unixSeconds);

    bool busy() const { return child_ > 0 || !steps_.empty(); }
    void update(float dt) override;

    static constexpr const char* kUnit = "quillmart-reminder";
    static constexpr double kQuitWaitSeconds = 5;

private:
    enum class Step { Probe, Stop, Start };
    struct Job {
        Step step;
        std::vector<std::string> argv;
    };
    bool ready(const char* what);
    void startNext();
    void finished(int status);

    Engine& engine_;
    std::string systemdRun_ = "systemd-run", systemctl_ = "systemctl", gdbus_ = "gdbus";
    bool explicitTools_ = false;
    std::deque<Job> steps_;
    int child_ = 0;
    Step childStep_ = Step::Probe;
};

}  // namespace qm
