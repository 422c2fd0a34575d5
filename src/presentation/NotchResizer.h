#pragma once

#include "engine/ui/Node.h"

namespace tilerise {

enum class PretendDeviceType { Off = 0, IphoneX = 1, Iphone8 = 2, Ipad = 3 };

// Lets a layout be viewed as if the screen had a notch or a status bar: the element is inset
// from its parent's top and bottom edges by the pretend device's inset.
struct NotchResizer {
    PretendDeviceType pretendDevice = PretendDeviceType::Off;

    static float Inset(PretendDeviceType device);
    void Apply(engine::ui::Node& node) const;
};

}  // namespace tilerise
