/*
 * Lays out the settings card with its three switches and keeps their look in step with the save.
 * The constructor only builds the nodes, so Setup has to run before the card shows real values. A
 * press goes to PopupPage first, and the switch is then redrawn from the save. SettingButton and
 * ShowSetting are static and rely on the same child names, so other regions can use them as a
 * pair.
 */
#include "screens/SettingsRegion.h"

#include "presentation/Local.h"
#include "screens/PopupPage.h"
#include "state/SaveManager.h"

namespace tilerise {

namespace {
// The switches keep their own colours in every theme: a light face in a dark rim stands out
// on any card, and a switched-off one goes grey with its picture struck through.
constexpr engine::Color SwitchRim = engine::Color::FromRgb8(72, 66, 60);
constexpr engine::Color SwitchFace = engine::Color::FromRgb8(244, 240, 230);
constexpr engine::Color SwitchFaceOff = engine::Color::FromRgb8(176, 172, 166);
constexpr float SwitchW = 260.0f, SwitchH = 130.0f, Rim = 5.0f;
constexpr const char* OffSuffix = ".off";
}  // namespace

// Takes only the label and reaches the rest of the switch through its parent, so it works for
// switches built by SettingButton, whose children end in ".Face" and ".Icon".
void SettingsRegion::ShowSetting(engine::ui::Label& label, bool on) {
    // Without a popup page to ask for its disabled colour, an off label turns plain red.
    label.color = on ? engine::Color::Black()
                     : (PopupPage::Instance ? PopupPage::Instance->DisabledSettingColor()
                                            : engine::Color{1, 0, 0, 1});
    // A label that stands alone gets its colour and nothing more.
    engine::ui::Node* button = label.Parent();
    if (!button) return;
    if (auto* face = button->FindAs<engine::ui::Image>(button->Name() + ".Face"))
        face->color = on ? SwitchFace : SwitchFaceOff;
    if (auto* icon = button->FindAs<engine::ui::Image>(button->Name() + ".Icon")) {
        std::string& sprite = icon->sprite;
        const std::string suffix = OffSuffix;
        // The state is read from the sprite name, so repeated calls are harmless: "icon.sound"
        // becomes "icon.sound.off" once, a second off call leaves it, and an on call cuts the four
        // characters again.
        const bool struck = sprite.size() > suffix.size() && sprite.ends_with(suffix);
        if (struck && on) sprite.resize(sprite.size() - suffix.size());
        if (!struck && !on) sprite += suffix;
        icon->color = label.color;
    }
}

engine::ui::Label& SettingsRegion::SettingButton(ScreenParts& parts, engine::ui::Node& card,
                                                 const std::string& name, float x, float y,
                                                 const std::string& caption,
                                                 const std::string& icon,
                                                 std::function<void()> onClick) {
    // The caption is left empty so that Button adds no centred label; the one below takes the
    // ".Label" name and sits beside the picture.
    auto& button =
        parts.Button(card, name, {x, y, SwitchW, SwitchH}, "", std::move(onClick), SwitchRim);
    // Inset by the rim on every side: 250 by 120 inside 260 by 130, which leaves 5 of the dark
    // button showing all round.
    parts.Panel(button, name + ".Face", {Rim, Rim, SwitchW - 2 * Rim, SwitchH - 2 * Rim},
                SwitchFace, 40.0f);
    // A square of 60 centred in the height, as (130 - 60) / 2 is 35.
    auto& picture = parts.Panel(button, name + ".Icon", {16, 35, 60, 60}, engine::Color::Black());
    picture.sprite = icon;
    auto& label = parts.Caption(button, name + ".Label", {80, 10, SwitchW - 80 - 14, SwitchH - 20},
                                caption, 40.0f);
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
    // Three switches 260 wide at 40, 320 and 600 leave gaps of 20 and end at 860, so the 900 wide
    // card keeps 40 on both sides.
    soundLabel = &SettingButton(parts, card, "SettingsRegion.SoundBTN_OnClick", 40, 600, "SOUND",
                                "icon.sound", [this] { SoundBTN_OnClick(); });
    musicLabel = &SettingButton(parts, card, "SettingsRegion.MusicBTN_OnClick", 320, 600, "MUSIC",
                                "icon.music", [this] { MusicBTN_OnClick(); });
    hapticLabel = &SettingButton(parts, card, "SettingsRegion.HapticBTN_OnClick", 600, 600,
                                 "HAPTICS", "icon.haptic", [this] { HapticBTN_OnClick(); });
    parts.Button(
        card, "SettingsRegion.CloseBTN_OnClick", {250, 120, 400, 140}, "BACK",
        [this] { CloseBTN_OnClick(); }, ScreenStyle::SecondaryButton);
}

// Run it each time the region is shown, since settings may have changed elsewhere since the last
// time.
void SettingsRegion::Setup() {
    soundLabel->text = Local::Localize("SOUND");
    musicLabel->text = Local::Localize("MUSIC");
    const GameSave& save = SaveManager::LoadedSave();
    ShowSetting(*soundLabel, save.SoundsOn);
    ShowSetting(*musicLabel, save.MusicOn);
    ShowSetting(*hapticLabel, save.HapticOn);
}

void SettingsRegion::SoundBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->OnSoundSettingClick();
    // Read back after the page has handled the press, not flipped here, so the switch shows what
    // is stored. Without a page it simply redraws the same state.
    ShowSetting(*soundLabel, SaveManager::LoadedSave().SoundsOn);
}

void SettingsRegion::MusicBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->OnMusicSettingClick();
    ShowSetting(*musicLabel, SaveManager::LoadedSave().MusicOn);
}

void SettingsRegion::HapticBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->OnHapticSettingClick();
    ShowSetting(*hapticLabel, SaveManager::LoadedSave().HapticOn);
}

void SettingsRegion::CloseBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->SettingsRegion_Close();
}

}  // namespace tilerise
