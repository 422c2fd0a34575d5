#pragma once

#include "screens/PopupPageRegion.h"

namespace tilerise {

// The settings popup reached from the game-over region.
class SettingsRegion : public PopupPageRegion {
  public:
    explicit SettingsRegion(engine::ui::Node& page);

    void Setup();
    void SoundBTN_OnClick();
    void MusicBTN_OnClick();
    void HapticBTN_OnClick();
    void CloseBTN_OnClick();

    // Shows a switch on or off: the label black or in the page's disabled colour, and, in the
    // same colours whatever the theme, a light or a grey face and its picture whole or struck
    // through.
    static void ShowSetting(engine::ui::Label& label, bool on);
    // A switch button of the pause and settings regions with its picture ("icon.sound", ...);
    // returns its label.
    static engine::ui::Label& SettingButton(ScreenParts& parts, engine::ui::Node& card,
                                            const std::string& name, float x, float y,
                                            const std::string& caption, const std::string& icon,
                                            std::function<void()> onClick);

    engine::ui::Label* soundLabel;
    engine::ui::Label* musicLabel;
    engine::ui::Label* hapticLabel;
};

}  // namespace tilerise
