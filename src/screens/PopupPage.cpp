#include "screens/PopupPage.h"

#include <algorithm>

#include "board/Board.h"
#include "bridges/AdsModify.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Tween.h"
#include "presentation/HapticBridge.h"
#include "screens/AboutUsRegion.h"
#include "screens/ContinueRegion.h"
#include "screens/GameOverRegion.h"
#include "screens/MainUI.h"
#include "screens/PausedRegion.h"
#include "screens/RateusPopupRegion.h"
#include "screens/SettingsRegion.h"
#include "screens/SharePreview.h"
#include "screens/SplashScreenUI.h"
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
    }
    return "None";
}

PopupPage::PopupPage(const engine::Clock& clock)
    : PopupPage(clock, std::make_unique<engine::RoutineScheduler>(clock),
                std::make_unique<engine::ui::Node>("Root")) {}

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
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
    } else {
        Instance = this;
    }
    cGroup = &parts_.Group(parent, "PopupPage", {0, 0, 1080, 1920});
    backdrop_ = &parts_.Backdrop(*cGroup, "PopupPage.Backdrop");
    content_ = &cGroup->Add<engine::ui::Node>("PopupPage.Content");
    content_->rect = {0, 0, 1080, 1920};
    continueRegion = std::make_unique<ContinueRegion>(*content_, scheduler);
    gameOverRegion = std::make_unique<GameOverRegion>(*content_);
    pausedRegion = std::make_unique<PausedRegion>(*content_);
    settingsRegion = std::make_unique<SettingsRegion>(*content_);
    rateusPopup = std::make_unique<RateusPopupRegion>(*content_);
    aboutUsRegion = std::make_unique<AboutUsRegion>(*content_);
    sharePreview = std::make_unique<SharePreview>(*content_);
    targetAlpha = cGroup->alpha;

    anim.AddClip("PopupPageMoveIn", SlideSeconds, [this](float t) {
        const float k = engine::ApplyEase(engine::Ease::OutBack, t / SlideSeconds);
        content_->rect.y = -SlideDistance * (1.0f - k);
    });
    anim.AddClip("PopupPageMoveOut", SlideSeconds, [this](float t) {
        const float k = engine::ApplyEase(engine::Ease::InOutQuad, t / SlideSeconds);
        content_->rect.y = -SlideDistance * k;
    });
}

PopupPage::~PopupPage() {
    routines_.StopAll();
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
    return {continueRegion.get(), gameOverRegion.get(), pausedRegion.get(),
            settingsRegion.get(), rateusPopup.get(),    aboutUsRegion.get()};
}

void PopupPage::Start() {
    FadeOut(true);
}

void PopupPage::FitTo(float width, float height) {
    ScreenParts::Fit(*cGroup, width, height);
}

void PopupPage::Update(float dt) {
    cGroup->FadeTowards(targetAlpha, currentFadeSpeed, dt);
    anim.Update(dt);
    if (ownScheduler_) ownScheduler_->Update();
}

void PopupPage::FadeIn(bool instant, std::optional<float> speed) {
    currentFadeSpeed = speed.value_or(defaultFadeInSpeed);
    cGroup->blocksInput = true;
    cGroup->interactable = true;
    targetAlpha = 1.0f;
    if (instant) cGroup->alpha = 1.0f;
}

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

void PopupPage::HideAllRegions() {
    for (PopupPageRegion* region : Regions()) region->SetShow(false, false);
    AdsModify::HideBanner();
    shownRegion = PopupRegion::None;
}

void PopupPage::PreventPopupShowingFor(float seconds) {
    popupDelayedUntil = std::max(popupDelayedUntil, clock_.Time() + seconds);
}

void PopupPage::DelayPopupShowRoutine(PopupPageRegion& region, std::function<void()> callWhenShow) {
    // Each delayed show runs to its end; none replaces another.
    routines_.Start(DelayedShow(&region, std::move(callWhenShow)),
                    "DelayPopupShow" + std::to_string(delayedShows_++));
}

engine::Routine PopupPage::DelayedShow(PopupPageRegion* region,
                                       std::function<void()> callWhenShow) {
    cGroup->blocksInput = true;
    while (!(clock_.Time() > popupDelayedUntil)) co_await engine::NextFrame();
    FadeIn(false);
    MoveIn(false);
    region->SetShow(true, false);
    if (callWhenShow) callWhenShow();
}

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

std::string PopupPage::ShownRegionTypeName() const {
    // A retry fades the page out over a region that stays at full opacity inside it.
    if (!ShowingPopup()) return {};
    for (PopupPageRegion* region : Regions()) {
        if (region->IsShowed()) return region->TypeName();
    }
    return {};
}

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
    pausedRegion->SetShow(true);
}

void PopupPage::ShowAboutUsPopup() {
    HideAllRegions();
    Request(PopupRegion::AboutUs);
    DelayPopupShowRoutine(*aboutUsRegion, {});
}

void PopupPage::ShowRatePopup() {
    HideAllRegions();
    Request(PopupRegion::RateUs);
    DelayPopupShowRoutine(*rateusPopup, {});
}

void PopupPage::ShowGetUpgradePopup(int) {}

void PopupPage::ShowNewsPopup(std::optional<LevelsControl::LevelReward>) {
    if (Board::Instance && Board::Instance->IsPaused()) return;
    requests.push_back(PopupRegion::News);
}

void PopupPage::ShowRewardPopup(int level) {
    if (Board::Instance && Board::Instance->IsPaused()) return;
    rewardPopupLevel = level;
    requests.push_back(PopupRegion::Reward);
}

// --- close and transition entries ---------------------------------------------------------

void PopupPage::PausedRegion_Close() {
    MoveOut(false);
    FadeOut(false);
    HideAllRegions();
    if (Board::Instance) Board::Instance->CountdownAndUnPause(0.5f);
}

void PopupPage::PausedRegion_Retry() {
    if (Board::Instance) Board::Instance->CreateNewGame(Board::Instance->BoardLevel, true, nullptr);
    MoveOut(false);
    FadeOut(false);
}

void PopupPage::GameOverRegion_Retry() {
    PausedRegion_Retry();
}

void PopupPage::GameOverRegion_Setings() {
    HideAllRegions();
    Request(PopupRegion::Settings);
    settingsRegion->Setup();
    settingsRegion->SetShow(true, false);
}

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
    save.gameOverCount = engine::SaturatingAdd(save.gameOverCount, 1);
    SaveManager::SaveCurrentLoadedSave();
    ClosePopup(false);
    if (SplashScreenUI::Instance) SplashScreenUI::Instance->ShowSplashScreen();
    if (Board::Instance) Board::Instance->CreateNewGame(GameBoardLevel::Easy, false, nullptr);
    SaveManager::SaveCurrentLoadedSave();
}

void PopupPage::AboutUsRegion_OnClose() {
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
    OnSoundSettingChanged.Raise(save.SoundsOn);
    OnMusicSettingChanged.Raise(save.MusicOn);
    OnHapticSettingChanged.Raise(save.HapticOn);
}

// --- settings ----------------------------------------------------------------------------

void PopupPage::OnSoundSettingClick() {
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
