/*
 * Shrinks a node's rectangle at its bottom and top, each by the larger of the screen's inset and
 * the pretend device's.
 */
#include "presentation/NotchResizer.h"

#include <algorithm>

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

void NotchResizer::Apply(engine::ui::Node& node, float top, float bottom) const {
    const float d = Inset(pretendDevice);
    top = std::max(top, d);
    bottom = std::max(bottom, d);
    if (top <= 0.0f && bottom <= 0.0f) return;
    // A child is placed afresh from its parent's height, so repeating the call changes nothing; a
    // node without a parent shrinks from its own rectangle, further with each call.
    if (node.Parent()) {
        node.rect.y = bottom;
        node.rect.h = node.Parent()->rect.h - top - bottom;
    } else {
        node.rect.y += bottom;
        node.rect.h -= top + bottom;
    }
    if (pretendDevice != PretendDeviceType::Off) engine::Log::Info("Pretend device is turned on");
}

}  // namespace tilerise
