#pragma once

#include <memory>
#include <string>

#include "board/GameBoardLevel.h"
#include "boosters/UpgradeType.h"
#include "engine/ui/Node.h"
#include "presentation/Local.h"
#include "presentation/ThemedSliderBackground.h"

namespace tilerise {

class ScoresRegion;
class UpgradeUI;
class WildCardUpgradeUI;
class DeleteRowUpgradeUI;
class ChangeCardUpgradeUI;

// The in-game HUD: time bar, mode label, score panel and whether the start screen is up.
// Headless it keeps what it was told to show.
class MainUI {
  public:
    static MainUI* Instance;

    MainUI();
    ~MainUI();
    MainUI(const MainUI&) = delete;
    MainUI& operator=(const MainUI&) = delete;

    // Set while a game is on screen (the pause popup and the best-score news set it).
    bool isPlaying = false;
    // Whether the start screen is meant to be up; the start screen sets it.
    bool splashScreenShown = false;
    bool ShowingSplashScren() const { return splashScreenShown; }

    void SetTimeSliderValue(float value) { timeSliderValue = value; }
    float timeSliderValue = 1.0f;

    // "简单模式", "正常模式", "困难模式" or "挑战模式"; any other value leaves the label as it is.
    void SetModeText(GameBoardLevel mode);
    std::string modeText;

    // The player level: the localized "LEVEL -" and the level number in two digits.
    void SetLevelNumberLabel(int levelIndex);
    // Every rung of the ladder is done: the localized "Done!".
    void SetLevelDoneLabel();
    std::string levelNumberLabel;
    // Progress inside the current level, 0 to 1.
    void SetLevelProgress(float amount);
    float levelProgressBar = 0.0f;

    ScoresRegion* scoresRegion = nullptr;

    // The booster bar's buttons; the bar sets them while it exists.
    UpgradeUI* timePauseUI = nullptr;
    WildCardUpgradeUI* wildCardUI = nullptr;
    DeleteRowUpgradeUI* deleteRowUI = nullptr;
    ChangeCardUpgradeUI* changeCardUI = nullptr;
    // A tap on a booster button goes to the booster control's handler for that booster.
    void OnUpgradeClick(UpgradeType type);

    // The time bar's frozen look while a stop-timer runs.
    void SetTimerFrozen() { SetTimerFrozen(true); }
    void SetTimerUnfrozen() { SetTimerFrozen(false); }
    bool timerFrozen = false;
    // The time bar's themed background while the window shows one; it takes the frozen look.
    ThemedSliderBackground* sliderBgVisual = nullptr;

    // The HUD's pause button ("MainUI.PauseBTN_OnClick") in the in-game interface.
    void BuildButtons(engine::ui::Node& gameInterface);
    // Pauses behind the pause popup, then asks for an interstitial.
    void PauseBTN_OnClick();
    // Cycles the colour theme Black, Red, White.
    void OnDarkModeBTN();
    void ShowSplashScreen();

  private:
    void SetTimerFrozen(bool frozen) {
        timerFrozen = frozen;
        if (sliderBgVisual) sliderBgVisual->SetFrozen(frozen);
    }
    std::unique_ptr<class ScreenParts> parts_;
    // The level label's word, looked at after every score change.
    Local::KeptTranslation levelWord_{"LEVEL -"};
};

}  // namespace tilerise
