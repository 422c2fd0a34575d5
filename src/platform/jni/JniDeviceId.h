#pragma once

#include "bridges/DeviceIdSource.h"
#include "platform/jni/JniBridge.h"

namespace tilerise::platform {

// The analytics service's device identifier: the first element of the string array that its
// configuration class's static getTestDeviceInfo returns for the current activity.
class JniDeviceId : public DeviceIdSource {
  public:
    explicit JniDeviceId(JniBridge& bridge) : bridge_(bridge) {}
    std::string DeviceId() override;

  private:
    JniBridge& bridge_;
    std::string id_;  // kept once the host gave one
};

}  // namespace tilerise::platform
