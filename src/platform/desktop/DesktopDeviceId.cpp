/*
 * Returns the stored identifier when it is well formed, and otherwise makes a random one and saves
 * it.
 */
#include "platform/desktop/DesktopDeviceId.h"

#include <random>

namespace tilerise::platform {

bool DesktopDeviceId::IsDeviceId(const std::string& text) {
    if (text.size() != 32) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string DesktopDeviceId::DeviceId() {
    std::string id = preferences_.GetString(PreferenceKey);
    if (IsDeviceId(id)) return id;

    std::random_device entropy;
    static constexpr char kDigits[] = "0123456789abcdef";
    id.clear();
    // Each draw supplies 32 bits, used as eight 4-bit digits from the lowest up, so four draws
    // fill the 32 characters.
    while (id.size() < 32) {
        std::uint32_t bits = entropy();
        for (int i = 0; i < 8; ++i, bits >>= 4) id.push_back(kDigits[bits & 0xf]);
    }
    preferences_.SetString(PreferenceKey, id);
    preferences_.Save();
    return id;
}

}  // namespace tilerise::platform
