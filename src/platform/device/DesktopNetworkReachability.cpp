/*
 * Scans the system's interface list for a usable IPv4 or IPv6 address, stopping at the first; a
 * failed listing counts as unreachable.
 */
#include "platform/device/DesktopNetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

bool DesktopNetworkReachability::IsReachable() const {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
        // Entries can come without an address, so that is tested before the family is read.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = i->ifa_addr->sa_family;
        reachable = family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return reachable;
}
