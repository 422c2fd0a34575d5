#include "presentation/HapticButton.h"

#include "presentation/HapticBridge.h"

namespace tilerise {

HapticButton::HapticButton(engine::ui::Button& button)
    : click_(button.OnClick.Subscribe([] { HapticBridge::ButtonClick(); })) {}

}  // namespace tilerise
