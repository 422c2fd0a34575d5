#pragma once

#include "engine/ui/Node.h"

namespace tilerise {

enum class PretendDeviceType { Off = 0, IphoneX = 1, Iphone8 = 2, Ipad = 3 };

// Keeps an element clear of what the screen takes at its top and bottom edges (a notch, a
// status bar): the element is inset from its parent's top and bottom edges by the screen's
// own insets, or by the pretend device's when that is more, so a layout can be viewed as if
// the screen had a notch.
struct NotchResizer {
    PretendDeviceType pretendDevice = PretendDeviceType::Off;

    // The pretend device's inset in interface units (0 when it is off).
    static float Inset(PretendDeviceType device);
    // `top` and `bottom` are the screen's insets in interface units.
    void Apply(engine::ui::Node& node, float top = 0.0f, float bottom = 0.0f) const;
};

}  // namespace tilerise
