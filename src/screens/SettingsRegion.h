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

    // Black for a setting that is on, the page's disabled colour for one that is off.
    static void ColourSettingLabel(engine::ui::Label& label, bool on);
    // A switch button of the pause and settings regions; returns its label.
    static engine::ui::Label& SettingButton(ScreenParts& parts, engine::ui::Node& card,
                                            const std::string& name, float x, float y,
                                            const std::string& caption,
                                            std::function<void()> onClick);

    engine::ui::Label* soundLabel;
    engine::ui::Label* musicLabel;
    engine::ui::Label* hapticLabel;
};

}  // namespace tilerise
