#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "progress/LevelsControl.h"

namespace tilerise {

// The regions the page can show, one at a time.
enum class PopupRegion { None, Pause, Continue, GameOver, News, Reward };

const char* PopupRegionName(PopupRegion region);

// The one popup page. Headless there is nothing to draw: it keeps which region it was asked
// to show (and every request in order), pauses the board where the region would, and keeps
// the progress it was handed for the daily missions and achievements.
class PopupPage {
  public:
    static PopupPage* Instance;

    explicit PopupPage(const engine::Clock& clock);
    ~PopupPage();
    PopupPage(const PopupPage&) = delete;
    PopupPage& operator=(const PopupPage&) = delete;

    // A popup is up or fading in.
    bool ShowingPopup() const { return targetAlpha == 1.0f; }

    void ShowPausePopup(bool instant);
    void ShowContinuePopup();
    void ShowGameOverRegion();
    // Not shown while the board is paused.
    void ShowNewsPopup(std::optional<LevelsControl::LevelReward> reward = std::nullopt);
    // Does nothing while the board is paused; otherwise pauses it (without the pause popup).
    void ShowRewardPopup(int level);
    // Hides the page; with `unpauseGame` the board resumes after the countdown (0.5 s delay).
    void ClosePopup(bool unpauseGame);
    // New popups wait at least this long; the hold-off only ever grows.
    void PreventPopupShowingFor(float seconds);

    void UpdateDailyMission(int slot, int amount) { dailyMissionProgress[slot] += amount; }
    void SetAchievement(const std::string& key, int amount) { achievementProgress[key] += amount; }

    float targetAlpha = 0.0f;
    PopupRegion shownRegion = PopupRegion::None;
    std::vector<PopupRegion> requests;
    std::optional<int> rewardPopupLevel;
    double popupDelayedUntil = 0.0;
    std::map<int, int> dailyMissionProgress;
    std::map<std::string, int> achievementProgress;

  private:
    void Show(PopupRegion region);
    const engine::Clock& clock_;
};

}  // namespace tilerise
