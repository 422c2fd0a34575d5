#pragma once

#include "bridges/Application/NetworkReachability.h"

namespace tilerise::platform {

// Reachability from the device's network interfaces: a carrier's data interface that is up
// gives carrier data, any other interface that is up (not the loopback) a local network.
NetworkReachability InterfaceReachability();

}  // namespace tilerise::platform
