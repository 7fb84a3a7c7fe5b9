/*
 * Answers from the local interface list alone and sends nothing over the network. The
 * forced-offline flag is atomic and checked first, so it overrides whatever the system reports.
 */
#include "platform/device/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace device {
namespace {
std::atomic<bool> g_offline{false};
}

void SetForcedOffline(bool offline) {
    g_offline.store(offline);
}

bool forcedOffline() {
    return g_offline.load();
}

NetworkReachability InternetReachability() {
    if (g_offline.load()) return NetworkReachability::NotReachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
        // An entry may have no address, so that is tested before its family is read below.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING))
            continue;
        const int family = a->ifa_addr->sa_family;
        // Entries of other families, such as link-layer ones, do not count; the first IPv4 or IPv6
        // one ends the loop.
        reachable = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                     : NetworkReachability::NotReachable;
}

}  // namespace device
