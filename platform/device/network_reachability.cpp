/*
 * Judges whether the machine has a network by walking the system's interface list until one entry
 * qualifies. The probe fetches and frees the list, while the judgement only reads it, so it can
 * also be run on a list built by hand.
 */
#include "platform/device/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace hr {

namespace {

// Every IPv6 interface that is up has a link-local address of its own; only other addresses show a
// network.
bool countsAsAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        return reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr != htonl(INADDR_ANY);
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_UNSPECIFIED(&ip);
    }
    return false;
}

}  // namespace

NetworkReachability probeNetworkReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
    NetworkReachability reachability = reachabilityOf(interfaces);
    // The result is a plain enum value that points at nothing in the list, so the list can be
    // freed before returning.
    freeifaddrs(interfaces);
    return reachability;
}

NetworkReachability reachabilityOf(const ifaddrs* interfaces) {
    for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
        unsigned flags = each->ifa_flags;
        // getifaddrs may give an entry without an address, so null is tested before the address
        // family is read. UP means the interface is switched on, RUNNING that it is operational;
        // both are required.
        if (!each->ifa_addr || (flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING))
            continue;
        if (countsAsAddress(each->ifa_addr)) return NetworkReachability::ReachableViaLocalArea;
    }
    return NetworkReachability::NotReachable;
}

}  // namespace hr
