#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "progress/LevelsControl.h"
#include "screens/ScreenParts.h"

namespace tilerise {

class PopupPageRegion;
class ContinueRegion;
class GameOverRegion;
class PausedRegion;
class SettingsRegion;
class RateusPopupRegion;
class AboutUsRegion;
class SharePreview;
class TutorialEndRegion;

// The regions whose requests the page records (kept for the scenario runner and tests).
enum class PopupRegion {
    None,
    Pause,
    Continue,
    GameOver,
    Settings,
    RateUs,
    AboutUs,
    News,
    Reward,
    TutorialEnd,
};

const char* PopupRegionName(PopupRegion region);

// The one overlay page above the board and the HUD. It owns every popup region and shows one
// at a time; a request replaces what is shown. Most shows wait for the hold-off the board sets
// while it celebrates, with touches already blocked.
class PopupPage {
  public:
    static PopupPage* Instance;
    // Shared by the pause and game-over retry buttons; counts for the app run.
    int reTryTime = 0;
    static inline engine::Event<bool> OnSoundSettingChanged;
    static inline engine::Event<bool> OnMusicSettingChanged;
    static inline engine::Event<bool> OnHapticSettingChanged;

    // The page builds itself and its regions as the last child of `parent`, so it lies above
    // everything built before it.
    PopupPage(const engine::Clock& clock, engine::RoutineScheduler& scheduler,
              engine::ui::Node& parent);
    // A page on its own, for tests of the parts that call it: it builds into a tree of its
    // own and its Update also runs its frame routines.
    explicit PopupPage(const engine::Clock& clock);
    ~PopupPage();
    PopupPage(const PopupPage&) = delete;
    PopupPage& operator=(const PopupPage&) = delete;

    // --- page mechanics ----------------------------------------------------------------
    // Centres the page in an interface of another size.
    void FitTo(float width, float height);
    // The first frame: hidden at once, banner hidden.
    void Start();
    // The opacity step and the slide clips; once per frame.
    void Update(float dt);
    void FadeIn(bool instant, std::optional<float> speed = std::nullopt);
    void FadeOut(bool instant, std::optional<float> speed = std::nullopt);
    void MoveIn(bool instant);
    void MoveOut(bool instant);
    void HideAllRegions();
    // The hold-off only ever grows.
    void PreventPopupShowingFor(float seconds);
    void DelayPopupShowRoutine(PopupPageRegion& region, std::function<void()> callWhenShow);
    // A popup is up or fading in.
    bool ShowingPopup() const { return targetAlpha == 1.0f; }
    void ClosePopup(bool unpauseGame);

    // --- show entries ------------------------------------------------------------------
    void ShowContinuePopup();
    void ShowGameOverRegion();
    void ShowPausePopup(bool instant);
    void ShowPausePage();
    void ShowAboutUsPopup();
    void ShowRatePopup();
    void ShowGetUpgradePopup(int type);
    void ShowTutorialEndPopup();
    // The news and reward regions come with the features that fill them; until then the
    // requests are recorded and nothing is shown, so the board is never left paused behind
    // an empty popup.
    void ShowNewsPopup(std::optional<LevelsControl::LevelReward> reward = std::nullopt);
    void ShowRewardPopup(int level);

    // --- close and transition entries --------------------------------------------------
    void PausedRegion_Close();
    void PausedRegion_Retry();
    // Replays the tutorial (whoever runs tutorials listens to OnTutorialRequested), then the
    // page leaves.
    void PausedRegion_Tutorial();
    void GameOverRegion_Retry();
    void GameOverRegion_Setings();
    void SettingsRegion_Close();
    void HomeGame();
    void ContinueRegion_DidNotWatch();
    void AboutUsRegion_OnClose();
    void CloseRateUsPopup();
    void SettingsRegion_Restore();

    // --- settings toggles --------------------------------------------------------------
    void OnSoundSettingClick();
    void OnMusicSettingClick();
    void OnHapticSettingClick();
    const engine::Color& DisabledSettingColor() const { return disabledSettingColor; }

    // The game-over popup is about to be set up: the game's reward points are due.
    engine::Event<> OnGameOverShowing;
    // The pause popup asked for the tutorial; the argument is whether it counts as the first.
    engine::Event<bool> OnTutorialRequested;

    // The type name of the region showing ("PausedRegion", ...), or empty.
    std::string ShownRegionTypeName() const;

    float defaultFadeInSpeed = 6.0f;
    float defaultFadeOutSpeed = 6.0f;
    float currentFadeSpeed = 6.0f;
    float targetAlpha = 0.0f;
    double popupDelayedUntil = 0.0;
    engine::Color disabledSettingColor{1, 0, 0, 1};
    engine::ui::FadeGroup* cGroup = nullptr;
    engine::ui::AnimationPlayer anim;

    std::unique_ptr<ContinueRegion> continueRegion;
    std::unique_ptr<GameOverRegion> gameOverRegion;
    std::unique_ptr<PausedRegion> pausedRegion;
    std::unique_ptr<SettingsRegion> settingsRegion;
    std::unique_ptr<RateusPopupRegion> rateusPopup;
    std::unique_ptr<AboutUsRegion> aboutUsRegion;
    std::unique_ptr<SharePreview> sharePreview;
    std::unique_ptr<TutorialEndRegion> tutorialEndRegion;

    // Every show request in order, and the last region asked for.
    std::vector<PopupRegion> requests;
    PopupRegion shownRegion = PopupRegion::None;
    std::optional<int> rewardPopupLevel;

  private:
    std::vector<PopupPageRegion*> Regions() const;
    void Request(PopupRegion region);
    engine::Routine DelayedShow(PopupPageRegion* region, std::function<void()> callWhenShow);
    engine::Routine PopupAppearHaptic();

    PopupPage(const engine::Clock& clock, std::unique_ptr<engine::RoutineScheduler> ownScheduler,
              std::unique_ptr<engine::ui::Node> ownRoot);

    const engine::Clock& clock_;
    std::unique_ptr<engine::RoutineScheduler> ownScheduler_;
    std::unique_ptr<engine::ui::Node> ownRoot_;
    engine::RoutineRunner routines_;
    ScreenParts parts_;
    engine::ui::Node* content_ = nullptr;  // what the slide clips move
    engine::ui::Image* backdrop_ = nullptr;
    int delayedShows_ = 0;
};

}  // namespace tilerise
