#pragma once
// Whether the network can be reached, by a real look at the machine: some interface that is up
// and not the loopback carries a default route (IPv4 or IPv6). Checked at most every 2 s of wall
// time, at the start of a frame, and the frame's answer is every caller's (the engine's clock
// runs far faster in a headless run, and the look costs the same there); a change of the answer
// goes to the replay recorder as an input, and a replay sets the answer (setOverride). A desktop
// has no carrier network, so a reachable network is always the local-area kind.
#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "engine/core/System.h"

namespace qm {

class Engine;

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class NetworkReachability : public System {
public:
    explicit NetworkReachability(Engine& engine) : engine_(engine) {}

    Reachability reachability();
    bool reachable() { return reachability() != Reachability::NotReachable; }
    void setOverride(std::optional<Reachability> r) { override_ = r; }

    // The check itself: route tables as /proc/net/route and /proc/net/ipv6_route give them and
    // the names of the interfaces that are up and running.
    static bool hasDefaultRoute(const std::string& ipv4Routes, const std::string& ipv6Routes,
                                const std::set<std::string>& upInterfaces);
    static std::set<std::string> upInterfaces();
    static Reachability check(const std::string& procNet = "/proc/net");

    static constexpr double kRecheckSeconds = 2.0;

    void earlyUpdate(float dt) override;

private:
    Engine& engine_;
    std::optional<Reachability> override_;
    std::optional<Reachability> cached_;
    std::chrono::steady_clock::time_point checkedAt_;
};

}  // namespace qm
