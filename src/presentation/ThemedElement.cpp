/*
 * Subscribes an element to theme changes while it is enabled and applies the current theme on the
 * first Start.
 */
#include "presentation/ThemedElement.h"

#include "presentation/ThemeManager.h"

namespace tilerise {

void ThemedElement::Start() {
    if (started_) return;
    started_ = true;
    SetTheme(ThemeManager::CurrentThemeType);
}

void ThemedElement::OnEnable() {
    subscription_ =
        ThemeManager::OnThemeChanged.Subscribe([this](ThemeType type) { SetTheme(type); });
}

void ThemedElement::OnDisable() {
    subscription_.Reset();
}

// Does nothing, so overriding it is optional.
void ThemedElement::SetTheme(ThemeType /*themeType*/) {}

}  // namespace tilerise
