#pragma once

#include <string>

namespace tilerise {

// How the device reaches the network, as the platform tells it.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// The reports' network type: "WIFI" on a local network, "" otherwise (carrier data too).
inline std::string NetworkType(NetworkReachability reachability) {
    return reachability == NetworkReachability::ReachableViaLocalAreaNetwork ? "WIFI" : "";
}

}  // namespace tilerise
