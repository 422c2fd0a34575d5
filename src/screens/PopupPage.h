#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boosters/Reward.h"
#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "progress/LevelsControl.h"
#include "screens/RewardClaim.h"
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
class DailyMissionList;
class AchievementList;
class DailyMissionRegion;
class AchievementRegion;
class LevelUpRegion;
class RewardRegion;
class ClaimRegion;
class NewsRegion;
class ShopRegion;
class TutorialEndRegion;
class DailyBonusRegion;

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
    DailyMission,
    Achievement,
    LevelUp,
    Claim,
    Shop,
    TutorialEnd,
    DailyBonus,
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
    // The mission and achievement lists, built once the rules they show exist; a row's claim
    // opens the claim popup.
    void BuildMissionLists(DailyMissionRegion& missions, AchievementRegion& achievements);
    PopupPage& operator=(const PopupPage&) = delete;

    // --- page mechanics ----------------------------------------------------------------
    // Puts the page where the reference screen stands; its backdrops cover the rest.
    void FitTo(const engine::ui::Rect& screen);
    // The first frame: hidden at once, banner hidden.
    void Start();
    // The opacity step and the slide clips; once per frame.
    void Update(float dt);
    // `frames` of Update's steps at rest at once: only the pulse of a claimable row counts on.
    void CountRestFrames(float dt, std::uint64_t frames);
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
    // Hidden, done fading out and not moving: a frame's step changes nothing.
    bool AtRest() const {
        return !ShowingPopup() && cGroup->alpha == targetAlpha && !anim.IsPlaying() &&
               !ownScheduler_;
    }
    // A popup is up or a delayed show is waiting.
    bool Busy() const { return ShowingPopup() || pendingShows_ > 0; }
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
    // The caller has paused the board. Asked for while another popup is up or on its way (a
    // bundle, the news, the continue offer), the level-up waits until the board runs again.
    void ShowLevelUpPopup(std::optional<LevelsControl::LevelReward> reward);
    // During play: the news of a reward, or with none of a new best score. Over the score
    // shop: the booster just bought. While the board is paused otherwise it leaves the popup
    // that is up alone.
    void ShowNewsPopup(std::optional<LevelsControl::LevelReward> reward = std::nullopt);
    // The best-tile bundle of a tile value: granted, then shown, with the board paused. Asked
    // for while the board is paused or another popup is up, it is granted at once and shown
    // once the board runs again; a tile value without a bundle shows nothing and logs a
    // warning.
    void ShowRewardPopup(int level);
    void ShowDailyMissionPopup();
    void ShowAchievementRegionPopup();
    void ShowClaimPopup(std::vector<Reward> rewards, std::function<void()> onClaim);
    void ShowShopPopup();
    // Shows the next popup kept for when the board runs again (a level-up first, then the
    // best-tile bundles in the order they came due); the game calls it as the board resumes.
    void ShowDuePopup();
    bool HasDuePopups() const { return !dueLevelUps.empty() || !dueRewardLevels.empty(); }
    // From the start screen's sign-in button; nothing while the daily features are off.
    void ShowDailyBonusPopup();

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
    void LevelupRegion_Close();
    void NewsRegion_Close();
    void DailyBonusRegion_OnClose();

    // --- daily bonus claims ------------------------------------------------------------
    // Today's step, claimed through the rules, its rewards given once (twice with `doubles`)
    // and sent flying to the booster bar.
    void DailyBonusRegion_OnClaim();
    void DailyBonusRegion_OnDoubleClaim(bool doubles);
    // Set by the daily bonus claims.
    bool playerRewardReceived = false;

    // --- settings toggles --------------------------------------------------------------
    void OnSoundSettingClick();
    void OnMusicSettingClick();
    void OnHapticSettingClick();
    const engine::Color& DisabledSettingColor() const { return disabledSettingColor; }

    // The game-over popup is about to be set up: the game's reward points are due.
    engine::Event<> OnGameOverShowing;
    // The pause popup asked for the tutorial; the argument is whether it counts as the first.
    engine::Event<bool> OnTutorialRequested;

    // The region showing, or null; and its type name ("PausedRegion", ...), or empty.
    const PopupPageRegion* ShownRegion() const;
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
    std::unique_ptr<DailyMissionList> dailyMissionRegion;
    std::unique_ptr<AchievementList> achievementRegion;
    std::unique_ptr<LevelUpRegion> levelupRegion;
    std::unique_ptr<RewardRegion> rewardRegion;
    std::unique_ptr<ClaimRegion> claimRegion;
    std::unique_ptr<NewsRegion> newsRegion;
    std::unique_ptr<ShopRegion> shopRegion;
    // The icons of the four boosters in reward lists, by `UpgradeType`: pictures the window
    // draws in code.
    std::vector<std::string> RewardIcons;
    std::unique_ptr<TutorialEndRegion> tutorialEndRegion;
    std::unique_ptr<DailyBonusRegion> dailyBonusRegion;

    // Every show request in order, and the last region asked for.
    std::vector<PopupRegion> requests;
    PopupRegion shownRegion = PopupRegion::None;
    std::optional<int> rewardPopupLevel;
    // Popups that came due while the board was paused, for when it runs again.
    struct DueLevelUp {
        std::optional<LevelsControl::LevelReward> reward;
        bool offerVideo = false;
    };
    std::vector<DueLevelUp> dueLevelUps;
    std::vector<int> dueRewardLevels;

  private:
    std::vector<PopupPageRegion*> Regions() const;
    // Hides the others, pauses the board and shows the bundle, granting it unless it was
    // granted when it came due.
    void ShowReward(int level, bool grant);
    void ShowLevelUp(std::optional<LevelsControl::LevelReward> reward, bool offerVideo);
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
    // Delayed shows still waiting for the hold-off.
    int pendingShows_ = 0;
};

}  // namespace tilerise
