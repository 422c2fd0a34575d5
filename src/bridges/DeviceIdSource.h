#pragma once

#include <string>

namespace tilerise {

// The device identifier that the event reports carry as their unique id and device id. On a
// phone it is the analytics service's identifier; on desktop a random one made per install.
class DeviceIdSource {
  public:
    virtual ~DeviceIdSource() = default;
    // Empty when the host has none to give.
    virtual std::string DeviceId() = 0;
};

}  // namespace tilerise
