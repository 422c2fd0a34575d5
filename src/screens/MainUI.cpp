/*
 * Keeps the in-game HUD's state as plain strings and numbers and passes its taps on. The label and
 * progress setters only write fields; HudTree::Sync later copies those into the interface nodes,
 * so nothing here touches a label node. Taps go the other way, to the booster control, the theme
 * manager or the board, and a missing booster control or board is skipped. BuildButtons has to run
 * before HudTree::Build for that layout pass to find the two buttons and move them.
 */
#include "screens/MainUI.h"

#include <charconv>
#include <string>

#include "board/Board.h"
#include "boosters/UpgradeControl.h"
#include "bridges/AdsModify.h"
#include "engine/Log.h"
#include "presentation/Local.h"
#include "presentation/ThemeManager.h"
#include "screens/ScreenParts.h"
#include "screens/SplashScreenUI.h"

namespace tilerise {

MainUI* MainUI::Instance = nullptr;

// A second object logs an error and leaves Instance on the first, so callers going through
// Instance keep reaching the one that was registered.
MainUI::MainUI() {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

MainUI::~MainUI() {
    // A rejected duplicate must not clear the pointer to the registered object when it goes.
    if (Instance == this) Instance = nullptr;
}

void MainUI::SetModeText(GameBoardLevel mode) {
    switch (mode) {
        case GameBoardLevel::Easy:
            modeText = Local::Localize("简单模式");
            break;
        case GameBoardLevel::Normal:
            modeText = Local::Localize("正常模式");
            break;
        case GameBoardLevel::Hard:
            modeText = Local::Localize("困难模式");
            break;
        case GameBoardLevel::Challenge:
        case GameBoardLevel::PureChallenge:
            modeText = Local::Localize("挑战模式");
            break;
        default:
            break;
    }
}

// Takes a zero-based index and shows it one higher: index 0 gives "01" after the localized word.
void MainUI::SetLevelNumberLabel(int levelIndex) {
    const int number = levelIndex + 1;
    // Sixteen characters hold any 32-bit int with its sign (11 at most), so the conversion's error
    // code needs no check.
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    levelNumberLabel.assign(levelWord_.Get());
    // Index 8 is level 9 and still needs the zero ("09"); index 9 already gives "10".
    if (levelIndex <= 8) levelNumberLabel.push_back('0');
    levelNumberLabel.append(digits, end);
}

void MainUI::SetLevelDoneLabel() {
    levelNumberLabel = Local::Localize("Done!");
}

void MainUI::SetLevelProgress(float amount) {
    levelProgressBar = amount;
}

void MainUI::OnUpgradeClick(UpgradeType type) {
    UpgradeControl* control = UpgradeControl::Instance;
    if (!control) return;
    switch (type) {
        case UpgradeType::PauseTime:
            control->OnTimePauseClick();
            break;
        case UpgradeType::WildCard:
            control->OnWildCardClick();
            break;
        case UpgradeType::DeleteRow:
            control->OnDeleteRowClick();
            break;
        case UpgradeType::ChangeCard:
            control->OnChangeCardClick();
            break;
    }
}

// HudTree::Build looks both buttons up by these exact names, so a rename here must be made there
// too. The click handlers capture this object.
void MainUI::BuildButtons(engine::ui::Node& gameInterface) {
    parts_ = std::make_unique<ScreenParts>();
    // Top right of the reference screen; the window moves it with the rest of the HUD.
    auto& pause = parts_->Button(
        gameInterface, "MainUI.PauseBTN_OnClick", {910, 1760, 120, 120}, "",
        [this] { PauseBTN_OnClick(); }, ScreenStyle::Panel);
    auto& icon = pause.Add<engine::ui::Image>("MainUI.PauseBTN_OnClick.Icon", "icon.pause");
    // Centred in the 120-unit button: (120 - 44) / 2 = 38 and (120 - 52) / 2 = 34.
    icon.rect = {38, 34, 44, 52};
    icon.color = ScreenStyle::Text;
    icon.style = "Icon";
    auto& theme = parts_->Button(
        gameInterface, "MainUI.OnDarkModeBTN", {770, 1760, 120, 120}, "",
        [this] { OnDarkModeBTN(); }, ScreenStyle::Panel);
    auto& themeIcon = theme.Add<engine::ui::Image>("MainUI.OnDarkModeBTN.Icon");
    themeIcon.rect = {35, 35, 50, 50};
    // Half of the 50-unit side, which rounds the square into a disc.
    themeIcon.cornerRadius = 25.0f;
    themeIcon.color = ScreenStyle::Text;
    themeIcon.style = "Icon";
}

void MainUI::OnDarkModeBTN() {
    // Brown and Pink are not in the button's cycle: there it does nothing.
    if (auto next = ThemeManager::NextOnThemeButton(ThemeManager::CurrentThemeType))
        ThemeManager::ChangeTheme(*next);
}

void MainUI::PauseBTN_OnClick() {
    // The pause comes first so that the game is already held when the ad is requested; without a
    // board the ad is still requested.
    if (Board::Instance) Board::Instance->EnsurePaused(true);
    AdsModify::ShowInterstitial();
}

void MainUI::ShowSplashScreen() {
    if (SplashScreenUI::Instance) SplashScreenUI::Instance->ShowSplashScreen();
}

}  // namespace tilerise
