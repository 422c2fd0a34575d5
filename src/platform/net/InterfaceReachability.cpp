/*
 * Goes through the system's interface list once, marks whether a carrier or a local interface is
 * usable, and lets the local one win when both are. Nothing is sent, so the result tells that an
 * interface is up, not that a server can be reached.
 */
#include "platform/net/InterfaceReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>

namespace tilerise::platform {

namespace {
// The names phones give their mobile data interfaces.
bool IsCarrierInterface(std::string_view name) {
    for (std::string_view prefix : {"rmnet", "ccmni", "pdp", "wwan", "rev_rmnet", "v4-rmnet"}) {
        // A name shorter than the prefix simply differs; "rmnet_data0" matches "rmnet".
        if (name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}
}  // namespace

NetworkReachability InterfaceReachability() {
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return NetworkReachability::NotReachable;
    bool carrier = false, local = false;
    for (const ifaddrs* i = all; i; i = i->ifa_next) {
        // The address is null for an interface that has none, and must be checked before its
        // family is read.
        if (!i->ifa_addr || !i->ifa_name) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        (IsCarrierInterface(i->ifa_name) ? carrier : local) = true;
    }
    freeifaddrs(all);
    if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

}  // namespace tilerise::platform
