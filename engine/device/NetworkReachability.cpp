/*
 * Tells whether the machine has a network by looking for a default route on a running interface;
 * no packet is sent. check reads the two route tables and passes them to hasDefaultRoute with the
 * names from upInterfaces. earlyUpdate renews the cached answer once it is too old and records a
 * change. reachability gives the override first, then the cache, and runs a check itself only when
 * it has neither.
 */
#include "engine/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"

namespace qm {

std::set<std::string> NetworkReachability::upInterfaces() {
    std::set<std::string> up;
    ifaddrs* list = nullptr;
    // On failure the set is empty, so no route can match and the network counts as not reachable.
    if (getifaddrs(&list) != 0) return up;
    // The list has an entry per address, so one interface can come up several times; the set keeps
    // its name once.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_name && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
            !(a->ifa_flags & IFF_LOOPBACK))
            up.insert(a->ifa_name);
    freeifaddrs(list);
    return up;
}

bool NetworkReachability::hasDefaultRoute(const std::string& ipv4Routes, const std::string& ipv6Routes,
                                          const std::set<std::string>& up) {
    // /proc/net/route: "Iface Destination Gateway Flags ..." with hex fields; a default route has
    // destination 00000000 and mask 00000000, flag RTF_UP (1).
    std::istringstream v4(ipv4Routes);
    std::string line;
    std::getline(v4, line);  // header
    while (std::getline(v4, line)) {
        std::istringstream f(line);
        std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
        if (!(f >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
        unsigned long fl = std::strtoul(flags.c_str(), nullptr, 16);
        if (dest == "00000000" && mask == "00000000" && (fl & 1) && up.contains(iface)) return true;
    }
    // /proc/net/ipv6_route: dest, dest prefix length, src, src length, next hop, metric, refcnt,
    // use, flags, iface; the default route is ::/0.
    std::istringstream v6(ipv6Routes);
    while (std::getline(v6, line)) {
        std::istringstream f(line);
        std::string dest, destLen, src, srcLen, hop, metric, refcnt, use, flags, iface;
        if (!(f >> dest >> destLen >> src >> srcLen >> hop >> metric >> refcnt >> use >> flags >> iface))
            continue;
        unsigned long fl = std::strtoul(flags.c_str(), nullptr, 16);
        bool reject = fl & 0x0200;  // RTF_REJECT: the "unreachable" placeholder route
        if (dest == std::string(32, '0') && destLen == "00" && (fl & 1) && !reject && up.contains(iface))
            return true;
    }
    return false;
}

Reachability NetworkReachability::check(const std::string& procNet) {
    std::string v4, v6;
    // The results are not checked, as either table alone is enough for a yes.
    readWholeFile(procNet + "/route", v4);
    readWholeFile(procNet + "/ipv6_route", v6);
    return hasDefaultRoute(v4, v6, upInterfaces()) ? Reachability::ReachableViaLocalAreaNetwork
                                                   : Reachability::NotReachable;
}

Reachability NetworkReachability::reachability() {
    // An override hides the cache but doesn't change it; once cleared, the cached answer counts
    // again until the next check.
    if (override_) return *override_;
    if (!cached_) {
        cached_ = check();
        checkedAt_ = std::chrono::steady_clock::now();
    }
    return *cached_;
}

void NetworkReachability::earlyUpdate(float) {
    if (override_) return;
    const auto now = std::chrono::steady_clock::now();
    if (cached_ && now - checkedAt_ < std::chrono::duration<double>(kRecheckSeconds)) return;
    // Still empty before the first check, and an empty value differs from any answer, so that
    // first result is recorded too.
    const std::optional<Reachability> before = cached_;
    cached_ = check();
    checkedAt_ = now;
    if (cached_ != before) engine_.recordInput({.op = InputOp::Reachability, .i = int(*cached_)});
}

}  // namespace qm
