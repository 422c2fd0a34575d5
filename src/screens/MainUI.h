#pragma once

#include <string>

#include "board/GameBoardLevel.h"

namespace tilerise {

class ScoresRegion;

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

    ScoresRegion* scoresRegion = nullptr;
};

}  // namespace tilerise
