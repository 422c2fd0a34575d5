#include "screens/PopupPage.h"

#include <algorithm>

#include "board/Board.h"
#include "bridges/AdsModify.h"
#include "daily/DailyBonus.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Tween.h"
#include "presentation/HapticBridge.h"
#include "screens/AboutUsRegion.h"
#include "screens/AchievementList.h"
#include "screens/ClaimRegion.h"
#include "screens/ContinueRegion.h"
#include "screens/DailyBonusRegion.h"
#include "screens/DailyMissionList.h"
#include "screens/GameOverRegion.h"
#include "screens/LevelUpRegion.h"
#include "screens/MainUI.h"
#include "screens/NewsRegion.h"
#include "screens/PausedRegion.h"
#include "screens/RateusPopupRegion.h"
#include "screens/RewardRegion.h"
#include "screens/SettingsRegion.h"
#include "screens/SharePreview.h"
#include "screens/ShopRegion.h"
#include "screens/SplashScreenUI.h"
#include "screens/TutorialEndRegion.h"
#include "state/SaveManager.h"

namespace tilerise {

PopupPage* PopupPage::Instance = nullptr;

namespace {
constexpr float SlideDistance = 260.0f;
constexpr float SlideSeconds = 0.25f;
}  // namespace

const char* PopupRegionName(PopupRegion region) {
    switch (region) {
        case PopupRegion::None:
            return "None";
        case PopupRegion::Pause:
            return "Pause";
        case PopupRegion::Continue:
            return "Continue";
        case PopupRegion::GameOver:
            return "GameOver";
        case PopupRegion::Settings:
            return "Settings";
        case PopupRegion::RateUs:
            return "RateUs";
        case PopupRegion::AboutUs:
            return "AboutUs";
        case PopupRegion::News:
            return "News";
        case PopupRegion::Reward:
            return "Reward";
        case PopupRegion::DailyMission:
            return "DailyMission";
        case PopupRegion::Achievement:
            return "Achievement";
        case PopupRegion::LevelUp:
            return "LevelUp";
        case PopupRegion::Claim:
            return "Claim";
        case PopupRegion::Shop:
            return "Shop";
        case PopupRegion::TutorialEnd:
            return "TutorialEnd";
        case PopupRegion::DailyBonus:
            return "DailyBonus";
    }
    return "None";
}

PopupPage::PopupPage(const engine::Clock& clock)
    : PopupPage(clock, std::make_unique<engine::RoutineScheduler>(clock),
                std::make_unique<engine::ui::Node>("Root")) {}

// Passes references to the two objects on to the main constructor, then takes ownership. Moving a
// unique_ptr does not move the object it points to, so the references kept by the page and its
// regions stay valid.
PopupPage::PopupPage(const engine::Clock& clock,
                     std::unique_ptr<engine::RoutineScheduler> ownScheduler,
                     std::unique_ptr<engine::ui::Node> ownRoot)
    : PopupPage(clock, *ownScheduler, *ownRoot) {
    ownScheduler_ = std::move(ownScheduler);
    ownRoot_ = std::move(ownRoot);
}

PopupPage::PopupPage(const engine::Clock& clock, engine::RoutineScheduler& scheduler,
                     engine::ui::Node& parent)
    : clock_(clock), routines_(scheduler) {
    // The first page keeps the Instance slot. A second one logs the error but is still built, and
    // the static pointer does not lead to it.
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
    } else {
        Instance = this;
    }
    cGroup = &parts_.Group(parent, "PopupPage", {0, 0, 1080, 1920});
    backdrop_ = &parts_.Backdrop(*cGroup, "PopupPage.Backdrop");
    // The regions hang under this node and the backdrop does not, so the slide clips move the
    // popup while the backdrop stays still.
    content_ = &cGroup->Add<engine::ui::Node>("PopupPage.Content");
    content_->rect = {0, 0, 1080, 1920};
    continueRegion = std::make_unique<ContinueRegion>(*content_, scheduler);
    gameOverRegion = std::make_unique<GameOverRegion>(*content_);
    pausedRegion = std::make_unique<PausedRegion>(*content_);
    settingsRegion = std::make_unique<SettingsRegion>(*content_);
    rateusPopup = std::make_unique<RateusPopupRegion>(*content_);
    aboutUsRegion = std::make_unique<AboutUsRegion>(*content_);
    sharePreview = std::make_unique<SharePreview>(*content_);
    levelupRegion = std::make_unique<LevelUpRegion>(*content_, scheduler);
    rewardRegion = std::make_unique<RewardRegion>(*content_);
    claimRegion = std::make_unique<ClaimRegion>(*content_);
    newsRegion = std::make_unique<NewsRegion>(*content_, scheduler);
    shopRegion = std::make_unique<ShopRegion>(*content_);
    dailyBonusRegion = std::make_unique<DailyBonusRegion>(*content_);
    // The order of this list fixes the index at which each booster's icon is found in RewardIcons.
    for (UpgradeType type : {UpgradeType::PauseTime, UpgradeType::WildCard, UpgradeType::DeleteRow,
                             UpgradeType::ChangeCard})
        RewardIcons.push_back(std::string("booster.") + UpgradeTypeName(type));
    tutorialEndRegion = std::make_unique<TutorialEndRegion>(*content_, scheduler);
    // Starting from the group's own opacity means an Update() before Start() has nothing to fade.
    targetAlpha = cGroup->alpha;

    // Slides from y = -260 to 0 in 0.25 s. OutBack passes 1 before it settles, so the content
    // briefly overshoots: at k = 1.1, y is -260 * -0.1 = 26.
    anim.AddClip("PopupPageMoveIn", SlideSeconds, [this](float t) {
        const float k = engine::ApplyEase(engine::Ease::OutBack, t / SlideSeconds);
        content_->rect.y = -SlideDistance * (1.0f - k);
    });
    // Goes from 0 to -260 without overshoot; halfway, at 0.125 s, k is 0.5 and y is -130. The
    // content stays at -260 until the next slide in.
    anim.AddClip("PopupPageMoveOut", SlideSeconds, [this](float t) {
        const float k = engine::ApplyEase(engine::Ease::InOutQuad, t / SlideSeconds);
        content_->rect.y = -SlideDistance * k;
    });
}

PopupPage::~PopupPage() {
    routines_.StopAll();
    achievementRegion.reset();
    dailyMissionRegion.reset();
    dailyBonusRegion.reset();
    tutorialEndRegion.reset();
    shopRegion.reset();
    newsRegion.reset();
    claimRegion.reset();
    rewardRegion.reset();
    levelupRegion.reset();
    sharePreview.reset();
    aboutUsRegion.reset();
    rateusPopup.reset();
    settingsRegion.reset();
    pausedRegion.reset();
    gameOverRegion.reset();
    continueRegion.reset();
    if (engine::ui::Node* parent = cGroup->Parent()) parent->Remove(cGroup);
    if (Instance == this) Instance = nullptr;
}

std::vector<PopupPageRegion*> PopupPage::Regions() const {
    std::vector<PopupPageRegion*> regions{
        continueRegion.get(),  gameOverRegion.get(), pausedRegion.get(),  settingsRegion.get(),
        rateusPopup.get(),     aboutUsRegion.get(),  levelupRegion.get(), rewardRegion.get(),
        claimRegion.get(),     newsRegion.get(),     shopRegion.get(),    tutorialEndRegion.get(),
        dailyBonusRegion.get()};
    if (dailyMissionRegion) regions.push_back(dailyMissionRegion.get());
    if (achievementRegion) regions.push_back(achievementRegion.get());
    return regions;
}

void PopupPage::BuildMissionLists(DailyMissionRegion& missions, AchievementRegion& achievements) {
    // A row's rewards go through the claim popup, which hands them out once they are taken.
    const RewardClaim claim = [this](std::vector<Reward> rewards, std::function<void()> onClaim) {
        ShowClaimPopup(std::move(rewards), std::move(onClaim));
    };
    dailyMissionRegion = std::make_unique<DailyMissionList>(*content_, missions, claim);
    achievementRegion = std::make_unique<AchievementList>(*content_, achievements, claim);
}

void PopupPage::Start() {
    FadeOut(true);
}

void PopupPage::FitTo(const engine::ui::Rect& screen) {
    cGroup->rect = screen;
}

void PopupPage::Update(float dt) {
    cGroup->FadeTowards(targetAlpha, currentFadeSpeed, dt);
    anim.Update(dt);
    if (dailyMissionRegion) dailyMissionRegion->Update(dt);
    if (achievementRegion) achievementRegion->Update(dt);
    if (ownScheduler_) ownScheduler_->Update();
}

void PopupPage::CountRestFrames(float dt, std::uint64_t frames) {
    if (dailyMissionRegion) dailyMissionRegion->Update(dt, frames);
    if (achievementRegion) achievementRegion->Update(dt, frames);
}

// Input is taken at once, not when the fade ends. The target of exactly 1 is also what
// ShowingPopup() tests, so the page counts as showing from this call on.
void PopupPage::FadeIn(bool instant, std::optional<float> speed) {
    currentFadeSpeed = speed.value_or(defaultFadeInSpeed);
    cGroup->blocksInput = true;
    cGroup->interactable = true;
    targetAlpha = 1.0f;
    if (instant) cGroup->alpha = 1.0f;
}

// Touches pass through to what lies below as soon as the fade begins, and ShowingPopup() turns
// false at the same moment.
void PopupPage::FadeOut(bool instant, std::optional<float> speed) {
    currentFadeSpeed = speed.value_or(defaultFadeOutSpeed);
    cGroup->blocksInput = false;
    cGroup->interactable = false;
    targetAlpha = 0.0f;
    if (instant) cGroup->alpha = 0.0f;
    AdsModify::HideBanner();
}

void PopupPage::MoveIn(bool instant) {
    if (instant) {
        engine::Log::Error("Not implemented!");
        return;
    }
    anim.Play("PopupPageMoveIn");
    routines_.Start(PopupAppearHaptic(), "PopupAppearHaptic");
}

engine::Routine PopupPage::PopupAppearHaptic() {
    co_await engine::Wait(0.05);
    HapticBridge::Trigger(HapticMoment::PopupAppear);
}

void PopupPage::MoveOut(bool) {
    anim.Play("PopupPageMoveOut");
}

// Leaves the page's opacity and input alone, so one region can be swapped for another without a
// fade. It also resets shownRegion, which is why callers hide first and call Request() afterwards.
void PopupPage::HideAllRegions() {
    for (PopupPageRegion* region : Regions()) region->SetShow(false, false);
    AdsModify::HideBanner();
    shownRegion = PopupRegion::None;
}

void PopupPage::PreventPopupShowingFor(float seconds) {
    // Taking the maximum keeps a short hold-off from cutting a longer one: 3 s asked at time 10
    // gives 13, and 1 s asked at time 11 would end at 12, so 13 stays.
    popupDelayedUntil = std::max(popupDelayedUntil, clock_.Time() + seconds);
}

void PopupPage::DelayPopupShowRoutine(PopupPageRegion& region, std::function<void()> callWhenShow) {
    // Each delayed show runs to its end; none replaces another.
    ++pendingShows_;
    // The counter gives each routine its own name: DelayPopupShow0, DelayPopupShow1 and so on.
    routines_.Start(DelayedShow(&region, std::move(callWhenShow)),
                    "DelayPopupShow" + std::to_string(delayedShows_++));
}

engine::Routine PopupPage::DelayedShow(PopupPageRegion* region,
                                       std::function<void()> callWhenShow) {
    // Blocks touches during the wait, while the page may still be invisible.
    cGroup->blocksInput = true;
    while (!(clock_.Time() > popupDelayedUntil)) co_await engine::NextFrame();
    // The count drops in the same step in which FadeIn() sets the target to 1, with no suspension
    // between, so Busy() has no gap for another popup to slip into.
    --pendingShows_;
    FadeIn(false);
    MoveIn(false);
    region->SetShow(true, false);
    if (callWhenShow) callWhenShow();
}

// Pass false to leave the board as it is, as when a new game follows or the board was paused
// before the popup.
void PopupPage::ClosePopup(bool unpauseGame) {
    MoveOut(false);
    FadeOut(false);
    HideAllRegions();
    // A popup over the start screen (the back key on about-us) must not set the game behind
    // it running.
    const bool startScreenUp = MainUI::Instance && MainUI::Instance->ShowingSplashScren();
    if (unpauseGame && !startScreenUp && Board::Instance)
        Board::Instance->CountdownAndUnPause(0.5f);
}

const PopupPageRegion* PopupPage::ShownRegion() const {
    // A retry fades the page out over a region that stays at full opacity inside it.
    if (!ShowingPopup()) return nullptr;
    for (PopupPageRegion* region : Regions()) {
        if (region->IsShowed()) return region;
    }
    return nullptr;
}

std::string PopupPage::ShownRegionTypeName() const {
    const PopupPageRegion* region = ShownRegion();
    return region ? region->TypeName() : std::string();
}

// Appends to a history that hiding does not clear, while shownRegion holds just the latest
// request.
void PopupPage::Request(PopupRegion region) {
    requests.push_back(region);
    shownRegion = region;
}

// --- show entries ------------------------------------------------------------------------

void PopupPage::ShowContinuePopup() {
    HideAllRegions();
    Request(PopupRegion::Continue);
    continueRegion->SetUp();
    DelayPopupShowRoutine(*continueRegion, {});
}

void PopupPage::ShowGameOverRegion() {
    // Listeners run before GameOverShowSetup(), so points they add are already counted when the
    // region is set up.
    OnGameOverShowing.Raise();
    HideAllRegions();
    Request(PopupRegion::GameOver);
    gameOverRegion->GameOverShowSetup();
    DelayPopupShowRoutine(*gameOverRegion, {});
}

void PopupPage::ShowPausePopup(bool) {
    if (MainUI::Instance) MainUI::Instance->isPlaying = true;
    HideAllRegions();
    Request(PopupRegion::Pause);
    pausedRegion->Setup();
    DelayPopupShowRoutine(*pausedRegion, {});
}

void PopupPage::ShowPausePage() {
    HideAllRegions();
    Request(PopupRegion::Pause);
    pausedRegion->Setup();
    // Shows the region directly, with no hold-off, slide or fade. It becomes visible only if the
    // page itself is already faded in.
    pausedRegion->SetShow(true);
}

void PopupPage::ShowAboutUsPopup() {
    HideAllRegions();
    Request(PopupRegion::AboutUs);
    DelayPopupShowRoutine(*aboutUsRegion, {});
}

void PopupPage::ShowDailyMissionPopup() {
    if (!dailyMissionRegion) return;
    HideAllRegions();
    Request(PopupRegion::DailyMission);
    dailyMissionRegion->SetUp();
    DelayPopupShowRoutine(*dailyMissionRegion, {});
}

void PopupPage::ShowAchievementRegionPopup() {
    if (!achievementRegion) return;
    HideAllRegions();
    Request(PopupRegion::Achievement);
    achievementRegion->SetUp();
    DelayPopupShowRoutine(*achievementRegion, {});
}

void PopupPage::ShowRatePopup() {
    HideAllRegions();
    Request(PopupRegion::RateUs);
    DelayPopupShowRoutine(*rateusPopup, {});
}

void PopupPage::ShowGetUpgradePopup(int) {}

void PopupPage::ShowTutorialEndPopup() {
    HideAllRegions();
    Request(PopupRegion::TutorialEnd);
    tutorialEndRegion->TutorialSetup();
    DelayPopupShowRoutine(*tutorialEndRegion, [this] { tutorialEndRegion->OnShow(); });
}

void PopupPage::ShowLevelUpPopup(std::optional<LevelsControl::LevelReward> reward) {
    // Two popups shown at once would lie one over the other, and hiding a continue offer or a
    // game over would let its board run on; the level-up waits its turn.
    if (Busy()) {
        // The video offer is taken when the level-up comes due and stored with it, so a later
        // showing uses the answer from this moment.
        dueLevelUps.push_back({reward, LevelUpRegion::TakeVideoOffer()});
        return;
    }
    ShowLevelUp(reward, LevelUpRegion::TakeVideoOffer());
}

void PopupPage::ShowLevelUp(std::optional<LevelsControl::LevelReward> reward, bool offerVideo) {
    HideAllRegions();
    Request(PopupRegion::LevelUp);
    levelupRegion->SetUp(reward, offerVideo);
    DelayPopupShowRoutine(*levelupRegion, [this] { levelupRegion->OnShow(); });
}

void PopupPage::ShowNewsPopup(std::optional<LevelsControl::LevelReward> reward) {
    // The start screen keeps the board paused; a purchase there is announced over the shop.
    const bool overShop = shownRegion == PopupRegion::Shop;
    // News that meets a paused board is dropped, not queued, and the popup already up stays
    // untouched.
    if (!overShop && Board::Instance && Board::Instance->IsPaused()) return;
    HideAllRegions();
    Request(PopupRegion::News);
    newsRegion->SetUp(reward);
    newsRegion->returnToShop = overShop;
    DelayPopupShowRoutine(*newsRegion, [this] { newsRegion->OnShow(); });
}

void PopupPage::ShowRewardPopup(int level) {
    rewardPopupLevel = level;
    // Checked before anything is hidden or paused, so a tile value without a bundle leaves the
    // screen as it was.
    if (!rewardRegion->HasBundle(level)) {
        engine::Log::Warning("No best-tile reward for tile value " + std::to_string(level));
        return;
    }
    // A bundle earned while the board stands still, or while another popup is up (the news of
    // the same merge's best score), is the player's all the same: its boosters are added now
    // (and saved), and the popup waits until the board runs again.
    if ((Board::Instance && Board::Instance->IsPaused()) || Busy()) {
        // Granting and showing are split here. For level 512 on a paused board, Grant(512) runs
        // now and 512 is queued; ShowDuePopup() later calls ShowReward(512, false), which only
        // presents it, so the boosters are not added twice.
        rewardRegion->Grant(level);
        dueRewardLevels.push_back(level);
        return;
    }
    ShowReward(level, true);
}

void PopupPage::ShowReward(int level, bool grant) {
    HideAllRegions();
    if (Board::Instance) Board::Instance->EnsurePaused(false);
    Request(PopupRegion::Reward);
    if (grant)
        rewardRegion->SetUp(level);
    else
        rewardRegion->Present(level);
    DelayPopupShowRoutine(*rewardRegion, {});
}

void PopupPage::ShowDuePopup() {
    // Shows at most one popup per call. Each one pauses the board again, so with one level-up and
    // two bundles queued, it takes three resumes to show them all.
    if (!Board::Instance || Board::Instance->IsPaused() || Busy()) return;
    if (!dueLevelUps.empty()) {
        // Copied before the erase, which would leave a reference to the front element dangling.
        const DueLevelUp due = dueLevelUps.front();
        dueLevelUps.erase(dueLevelUps.begin());
        // ShowLevelUp() does not pause the board itself, because ShowLevelUpPopup() expects its
        // caller to have done so. ShowReward() does its own pausing.
        Board::Instance->EnsurePaused(false);
        ShowLevelUp(due.reward, due.offerVideo);
    } else if (!dueRewardLevels.empty()) {
        const int level = dueRewardLevels.front();
        dueRewardLevels.erase(dueRewardLevels.begin());
        ShowReward(level, false);
    }
}

void PopupPage::ShowDailyBonusPopup() {
    if (!dailyBonusRegion->Rules()) {
        engine::Log::Warning("The daily bonus is off: there is no usable timer file");
        return;
    }
    HideAllRegions();
    Request(PopupRegion::DailyBonus);
    dailyBonusRegion->SetUp();
    DelayPopupShowRoutine(*dailyBonusRegion, {});
}

void PopupPage::ShowClaimPopup(std::vector<Reward> rewards, std::function<void()> onClaim) {
    HideAllRegions();
    Request(PopupRegion::Claim);
    claimRegion->SetUp(std::move(rewards), std::move(onClaim));
    DelayPopupShowRoutine(*claimRegion, {});
}

void PopupPage::ShowShopPopup() {
    // The page comes up and takes input at once; the shop region itself still waits for the
    // hold-off.
    MoveIn(false);
    FadeIn(false);
    HideAllRegions();
    Request(PopupRegion::Shop);
    DelayPopupShowRoutine(*shopRegion, {});
    shopRegion->ShowShopSetup();
}

// --- close and transition entries ---------------------------------------------------------

void PopupPage::PausedRegion_Close() {
    MoveOut(false);
    FadeOut(false);
    HideAllRegions();
    if (Board::Instance) Board::Instance->CountdownAndUnPause(0.5f);
}

void PopupPage::PausedRegion_Retry() {
    // The new game keeps the level of the current board. The regions are not hidden afterwards, so
    // the popup stays drawn while the page fades out over it.
    if (Board::Instance) Board::Instance->CreateNewGame(Board::Instance->BoardLevel, true, nullptr);
    MoveOut(false);
    FadeOut(false);
}

void PopupPage::PausedRegion_Tutorial() {
    OnTutorialRequested.Raise(false);
    MoveOut(false);
    FadeOut(false);
}

void PopupPage::GameOverRegion_Retry() {
    PausedRegion_Retry();
}

// Swaps regions inside a page that is already up, so it needs neither a delayed show nor a fade.
void PopupPage::GameOverRegion_Setings() {
    HideAllRegions();
    Request(PopupRegion::Settings);
    settingsRegion->Setup();
    settingsRegion->SetShow(true, false);
}

// Returns to the game-over region without raising OnGameOverShowing, so its listeners do not run a
// second time for the same game over.
void PopupPage::SettingsRegion_Close() {
    HideAllRegions();
    Request(PopupRegion::GameOver);
    gameOverRegion->GameOverShowSetup();
    gameOverRegion->SetShow(true);
}

void PopupPage::HomeGame() {
    HideAllRegions();
    ShowGameOverRegion();
}

void PopupPage::ContinueRegion_DidNotWatch() {
    HideAllRegions();
    GameSave& save = SaveManager::LoadedSave();
    // The saturating add holds the count at its limit instead of overflowing.
    save.gameOverCount = engine::SaturatingAdd(save.gameOverCount, 1);
    SaveManager::SaveCurrentLoadedSave();
    // Closes without a countdown, because the start screen comes up and the board is replaced
    // right after.
    ClosePopup(false);
    if (SplashScreenUI::Instance) SplashScreenUI::Instance->ShowSplashScreen();
    if (Board::Instance) Board::Instance->CreateNewGame(GameBoardLevel::Easy, false, nullptr);
    // Saves again so that changes the new game made to the loaded save are stored too.
    SaveManager::SaveCurrentLoadedSave();
}

void PopupPage::AboutUsRegion_OnClose() {
    HideAllRegions();
    // A board that is paused at this point stays paused after the popup closes.
    ClosePopup(!(Board::Instance && Board::Instance->IsPaused()));
}

void PopupPage::LevelupRegion_Close() {
    MoveOut(false);
    FadeOut(false);
    if (Board::Instance) Board::Instance->CountdownAndUnPause(0.5f);
}

// Does not resume the board, since showing the news did not pause it.
void PopupPage::NewsRegion_Close() {
    MoveOut(false);
    FadeOut(false);
    HideAllRegions();
}

void PopupPage::DailyBonusRegion_OnClose() {
    HideAllRegions();
    ClosePopup(!(Board::Instance && Board::Instance->IsPaused()));
}

void PopupPage::CloseRateUsPopup() {
    HideAllRegions();
}

void PopupPage::SettingsRegion_Restore() {
    const GameSave& save = SaveManager::RestoreSaveAndState();
    HideAllRegions();
    gameOverRegion->SetShow(true);
    // The restored save may differ from the running settings, so listeners are told all three
    // values even if none changed.
    OnSoundSettingChanged.Raise(save.SoundsOn);
    OnMusicSettingChanged.Raise(save.MusicOn);
    OnHapticSettingChanged.Raise(save.HapticOn);
}

// --- daily bonus claims ------------------------------------------------------------------

void PopupPage::DailyBonusRegion_OnClaim() {
    DailyBonusRegion_OnDoubleClaim(false);
}

// Both claim buttons end here, the plain one with doubles set to false. Without rules it returns
// before anything is claimed or marked as received.
void PopupPage::DailyBonusRegion_OnDoubleClaim(bool doubles) {
    DailyBonus* rules = dailyBonusRegion->Rules();
    if (!rules) return;
    playerRewardReceived = true;
    const DailyBonus::Claimed claimed = rules->Claim(doubles);
    dailyBonusRegion->ClaimedRewards(claimed.rewards, claimed.dayIndex);
}

// --- settings ----------------------------------------------------------------------------

void PopupPage::OnSoundSettingClick() {
    // Must be a reference: the flip has to land in the loaded save, which is then written out
    // before listeners hear the new value. The music and haptic handlers keep the same order.
    GameSave& save = SaveManager::LoadedSave();
    save.SoundsOn = !save.SoundsOn;
    SaveManager::SaveCurrentLoadedSave();
    OnSoundSettingChanged.Raise(save.SoundsOn);
}

void PopupPage::OnMusicSettingClick() {
    GameSave& save = SaveManager::LoadedSave();
    save.MusicOn = !save.MusicOn;
    SaveManager::SaveCurrentLoadedSave();
    OnMusicSettingChanged.Raise(save.MusicOn);
}

void PopupPage::OnHapticSettingClick() {
    GameSave& save = SaveManager::LoadedSave();
    save.HapticOn = !save.HapticOn;
    SaveManager::SaveCurrentLoadedSave();
    OnHapticSettingChanged.Raise(save.HapticOn);
}

}  // namespace tilerise
