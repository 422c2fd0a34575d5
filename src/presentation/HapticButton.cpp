/*
 * Raises the ButtonClick moment on each click of a button or toggle; the bridge is reached
 * statically, so nothing is captured.
 */
#include "presentation/HapticButton.h"

#include "presentation/HapticBridge.h"

namespace tilerise {

HapticButton::HapticButton(engine::ui::Button& button)
    : click_(button.OnClick.Subscribe([] { HapticBridge::ButtonClick(); })) {}

HapticButton::HapticButton(engine::ui::Toggle& toggle)
    : click_(toggle.OnClick.Subscribe([] { HapticBridge::ButtonClick(); })) {}

}  // namespace tilerise
