#pragma once

#include <string>

#include "bridges/DeviceIdSource.h"
#include "engine/PreferenceStore.h"

namespace tilerise::platform {

// A random identifier made once per install and kept in the preferences: never taken from
// the hardware, and gone with the data folder.
class DesktopDeviceId : public DeviceIdSource {
  public:
    static constexpr const char* PreferenceKey = "device_id";

    explicit DesktopDeviceId(engine::PreferenceStore& preferences) : preferences_(preferences) {}

    // 32 lower-case hexadecimal digits; made and saved on first use, or when the stored one
    // is not of that form.
    std::string DeviceId() override;

    static bool IsDeviceId(const std::string& text);

  private:
    engine::PreferenceStore& preferences_;
};

}  // namespace tilerise::platform
