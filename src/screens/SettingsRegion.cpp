#include "screens/SettingsRegion.h"

#include "presentation/Local.h"
#include "screens/PopupPage.h"
#include "state/SaveManager.h"

namespace tilerise {

namespace {
constexpr engine::Color SwitchFace = engine::Color::FromRgb8(232, 226, 214);
}  // namespace

void SettingsRegion::ColourSettingLabel(engine::ui::Label& label, bool on) {
    label.color = on ? engine::Color::Black()
                     : (PopupPage::Instance ? PopupPage::Instance->DisabledSettingColor()
                                            : engine::Color{1, 0, 0, 1});
}

engine::ui::Label& SettingsRegion::SettingButton(ScreenParts& parts, engine::ui::Node& card,
                                                 const std::string& name, float x, float y,
                                                 const std::string& caption,
                                                 std::function<void()> onClick) {
    auto& button = parts.Button(card, name, {x, y, 260, 130}, "", std::move(onClick), SwitchFace);
    auto& label =
        parts.Caption(button, name + ".Label", ScreenParts::CaptionRect(260, 130), caption, 44.0f);
    label.bold = true;
    // Its colour tells whether the setting is on, whatever the theme.
    label.style.clear();
    return label;
}

SettingsRegion::SettingsRegion(engine::ui::Node& page) : PopupPageRegion(page, "SettingsRegion") {
    auto& card = Card();
    auto& title =
        parts.Caption(card, "SettingsRegion.Title", {0, 880, 900, 110}, "SETTINGS", 84.0f);
    title.bold = true;
    soundLabel = &SettingButton(parts, card, "SettingsRegion.SoundBTN_OnClick", 40, 600, "SOUND",
                                [this] { SoundBTN_OnClick(); });
    musicLabel = &SettingButton(parts, card, "SettingsRegion.MusicBTN_OnClick", 320, 600, "MUSIC",
                                [this] { MusicBTN_OnClick(); });
    hapticLabel = &SettingButton(parts, card, "SettingsRegion.HapticBTN_OnClick", 600, 600,
                                 "HAPTICS", [this] { HapticBTN_OnClick(); });
    parts.Button(
        card, "SettingsRegion.CloseBTN_OnClick", {250, 120, 400, 140}, "BACK",
        [this] { CloseBTN_OnClick(); }, ScreenStyle::SecondaryButton);
}

void SettingsRegion::Setup() {
    soundLabel->text = Local::Localize("SOUND");
    musicLabel->text = Local::Localize("MUSIC");
    const GameSave& save = SaveManager::LoadedSave();
    ColourSettingLabel(*soundLabel, save.SoundsOn);
    ColourSettingLabel(*musicLabel, save.MusicOn);
    ColourSettingLabel(*hapticLabel, save.HapticOn);
}

void SettingsRegion::SoundBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->OnSoundSettingClick();
    ColourSettingLabel(*soundLabel, SaveManager::LoadedSave().SoundsOn);
}

void SettingsRegion::MusicBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->OnMusicSettingClick();
    ColourSettingLabel(*musicLabel, SaveManager::LoadedSave().MusicOn);
}

void SettingsRegion::HapticBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->OnHapticSettingClick();
    ColourSettingLabel(*hapticLabel, SaveManager::LoadedSave().HapticOn);
}

void SettingsRegion::CloseBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->SettingsRegion_Close();
}

}  // namespace tilerise
