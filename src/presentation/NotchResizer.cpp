/*
 * Shortens an element from top and bottom by a fixed inset for the chosen pretend device, leaving
 * its x and width alone.
 */
#include "presentation/NotchResizer.h"

#include "engine/Log.h"

namespace tilerise {

float NotchResizer::Inset(PretendDeviceType device) {
    switch (device) {
        case PretendDeviceType::IphoneX:
            return 100.0f;
        case PretendDeviceType::Iphone8:
            return 30.0f;
        case PretendDeviceType::Ipad:
            return 15.0f;
        case PretendDeviceType::Off:
            break;
    }
    return 0.0f;
}

void NotchResizer::Apply(engine::ui::Node& node) const {
    if (pretendDevice == PretendDeviceType::Off) return;
    const float d = Inset(pretendDevice);
    // A parent height of 1920 with IphoneX gives y = 100 and h = 1720, however often it is
    // applied. Without a parent the element's own rect shrinks, so each call cuts further.
    if (node.Parent()) {
        node.rect.y = d;
        node.rect.h = node.Parent()->rect.h - 2.0f * d;
    } else {
        node.rect.y += d;
        node.rect.h -= 2.0f * d;
    }
    engine::Log::Info("Pretend device is turned on");
}

}  // namespace tilerise
