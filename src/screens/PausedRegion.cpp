#include "screens/PausedRegion.h"

#include "presentation/Local.h"
#include "screens/PopupPage.h"
#include "screens/RetryGate.h"
#include "screens/SettingsRegion.h"
#include "state/SaveManager.h"

namespace tilerise {

PausedRegion::PausedRegion(engine::ui::Node& page) : PopupPageRegion(page, "PausedRegion") {
    auto& card = Card();
    pausedText = &parts.Text(card, "PausedRegion.pausedText", {0, 880, 900, 110}, 84.0f);
    pausedText->bold = true;
    parts.Button(card, "PausedRegion.CloseBTN_OnClick", {150, 640, 600, 160}, "RESUME",
                 [this] { CloseBTN_OnClick(); });
    auto& retry = parts.Button(
        card, "PausedRegion.RetryBTN_OnClick", {150, 450, 285, 140}, "",
        [this] { RetryBTN_OnClick(); }, ScreenStyle::SecondaryButton);
    retryText = &parts.Text(retry, "PausedRegion.retryText", ScreenParts::CaptionRect(285, 140),
                            48.0f, ScreenStyle::ButtonText);
    retryText->bold = true;
    parts.Button(
        card, "PausedRegion.HomeBTN_OnClick", {465, 450, 285, 140}, "HOME",
        [this] { HomeBTN_OnClick(); }, ScreenStyle::SecondaryButton, 48.0f);
    soundLabel =
        &SettingsRegion::SettingButton(parts, card, "PausedRegion.SoundBTN_OnClick", 40, 200,
                                       "SOUND", "icon.sound", [this] { SoundBTN_OnClick(); });
    musicLabel =
        &SettingsRegion::SettingButton(parts, card, "PausedRegion.MusicBTN_OnClick", 320, 200,
                                       "MUSIC", "icon.music", [this] { MusicBTN_OnClick(); });
    hapticLabel =
        &SettingsRegion::SettingButton(parts, card, "PausedRegion.HapticBTN_OnClick", 600, 200,
                                       "HAPTICS", "icon.haptic", [this] { HapticBTN_OnClick(); });
    auto& tutorial = parts.Button(
        card, "PausedRegion.TutorialBTN_OnClick", {150, 40, 285, 130}, "",
        [this] { TutorialBTN_OnClick(); }, ScreenStyle::SecondaryButton);
    tutorialText = &parts.Text(tutorial, "PausedRegion.tutorialText",
                               ScreenParts::CaptionRect(285, 130), 44.0f, ScreenStyle::ButtonText);
    tutorialText->bold = true;
    auto& leaderboard = parts.Button(
        card, "PausedRegion.OnGameCenterClick", {465, 40, 285, 130}, "",
        [this] { OnGameCenterClick(); }, ScreenStyle::SecondaryButton);
    gameCenterText =
        &parts.Text(leaderboard, "PausedRegion.gameCenterText", ScreenParts::CaptionRect(285, 130),
                    40.0f, ScreenStyle::ButtonText);
    gameCenterText->bold = true;
}

// The second argument is dropped: whatever the caller passes, the base class gets false.
void PausedRegion::SetShow(bool show, bool) {
    PopupPageRegion::SetShow(show, false);
}

void PausedRegion::Setup() {
    pausedText->text = Local::Localize("PAUSED");
    soundLabel->text = Local::Localize("SOUND");
    musicLabel->text = Local::Localize("MUSIC");
    gameCenterText->text = Local::Localize("LEADERBOARD");
    tutorialText->text = Local::Localize("TUTORIAL");
    retryText->text = Local::Localize("RETRY");
    const GameSave& save = SaveManager::LoadedSave();
    SettingsRegion::ShowSetting(*soundLabel, save.SoundsOn);
    SettingsRegion::ShowSetting(*musicLabel, save.MusicOn);
    SettingsRegion::ShowSetting(*hapticLabel, save.HapticOn);
}

// The page flips and stores the setting first; the label then reads the save again, so it shows
// the stored value. Without a page nothing flips and the label is redrawn unchanged.
void PausedRegion::SoundBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->OnSoundSettingClick();
    SettingsRegion::ShowSetting(*soundLabel, SaveManager::LoadedSave().SoundsOn);
}

void PausedRegion::MusicBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->OnMusicSettingClick();
    SettingsRegion::ShowSetting(*musicLabel, SaveManager::LoadedSave().MusicOn);
}

void PausedRegion::HapticBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->OnHapticSettingClick();
    SettingsRegion::ShowSetting(*hapticLabel, SaveManager::LoadedSave().HapticOn);
}

void PausedRegion::RetryBTN_OnClick() {
    // The page is looked up inside the callback, so the null check holds for the moment the gate
    // runs it.
    RetryGate::Press([] {
        if (PopupPage::Instance) PopupPage::Instance->PausedRegion_Retry();
    });
}

// Leaves the board as it is: no new game and no countdown, just a change to the game-over region.
void PausedRegion::HomeBTN_OnClick() {
    if (!PopupPage::Instance) return;
    PopupPage::Instance->HideAllRegions();
    PopupPage::Instance->ShowGameOverRegion();
}

void PausedRegion::CloseBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->PausedRegion_Close();
}

void PausedRegion::TutorialBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->PausedRegion_Tutorial();
}

}  // namespace tilerise
