#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GameBoardLevel.h"
#include "daily/AchievementRegion.h"
#include "daily/DailyMissionRegion.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/AnimationPlayer.h"
#include "screens/ScreenLinks.h"
#include "screens/ScreenParts.h"
#include "screens/SginBtn.h"

namespace tilerise {

class LockPanel;
class ShopBtn;
class Local;

// The start screen: the consent page first, then the mode buttons, the lock badges, the
// unlock panel and the transition into a game. A mode tap counts toward today's missions and
// the achievements.
class SplashScreenUI {
  public:
    static SplashScreenUI* Instance;

    SplashScreenUI(engine::RoutineScheduler& scheduler, engine::ui::Node& parent,
                   DailyMissionRegion& missions, AchievementRegion& achievements);
    ~SplashScreenUI();
    SplashScreenUI(const SplashScreenUI&) = delete;
    SplashScreenUI& operator=(const SplashScreenUI&) = delete;

    // The first enable: starts the consent routine, which leads to ShowSplashScreen.
    // `localization` is re-initialised and applied once the player agreed (it may be null).
    void Start(Local* localization);
    // Puts the start screen and the consent page where the reference screen stands.
    void FitTo(const engine::ui::Rect& screen);
    // Tools and screenshots start straight into a game: no consent page, no start screen.
    void HideForDirectStart();
    // The opacity step, the clips and the consent fade; once per frame.
    void Update(float dt);

    void ShowSplashScreen();
    void FadeIn(bool instant, std::optional<float> speed = std::nullopt);
    void FadeOut(bool instant, std::optional<float> speed = std::nullopt);
    bool Showing() const { return targetAlpha != 0.0f; }
    // Hidden and still: a frame's step changes nothing.
    bool AtRest() const;
    bool ConsentShowing() const { return publishInfoCanvasGroup->active; }
    // Whether the shop button's badge (2000 reward points or more) is up.
    bool ShopBadgeShown() const;
    bool IsUnlock(GameBoardLevel mode) const;
    static bool IsUnlock(GameBoardLevel mode, int totalMaxCount, int normalAds, int hardAds,
                         int challengeAds);
    // The desktop's Escape on the start screen: closes the lock panel, else leaves a mode
    // submenu; false when there was nothing to step back from.
    bool StepBack();
    void ShowLockPanel(GameBoardLevel mode);
    void CanelLockPanel();
    void RefreshLock();
    void SplashScreenEnd();
    void OnEnterGameBtnClick();
    void OnAgreementToggleChange(bool isOn);
    void OpenUrl(const std::string& url);
    void SetAgreementLinks(const std::vector<ScreenLinks::Link>& links);

    // Buttons.
    void ClassicBTN_OnClick();
    void BackBtnClick();
    void ClassicEasyBtnClick();
    void ClassicNormalBtnClick();
    void ClassicHardBtnClick();
    void ChallengeBTN_OnClick();
    void Challenge1BtnClick();
    void PureChallengeBtnClick();
    void AboutUsBTN_OnClick();
    void MissionBTN_OnClick();
    void AchievementBTN_OnClick();
    void ShopBTN_OnClick();
    // Opens the daily bonus popup.
    void SignBTN_OnClick();
    void ZenBTN_OnClick() {}
    void GameCenterPressed() {}
    void OnAchievementPressed() {}

    // The closing quotation shown under the buttons.
    static const char* const ClosingQuotation;

    float fadeSpeed = 4.0f;
    engine::ui::Label* agreementTipObj;
    engine::ui::FadeGroup* publishInfoCanvasGroup;
    bool _isAgreeAgreement = false;
    bool _isClickEnterGame = false;
    engine::ui::FadeGroup* cGroup;
    engine::ui::AnimationPlayer anim;
    float targetAlpha = 0.0f;
    float currentFadeSpeed = 4.0f;
    engine::ui::Node* classesGroupObj;
    // A second group of mode buttons that only ever gets hidden.
    engine::ui::Node* challengeGroupObj;
    std::unique_ptr<tilerise::LockPanel> lockPanel;
    // The shop button's badge.
    std::unique_ptr<ShopBtn> shopBtn;
    // Lock badges: element i belongs to the mode numbered i + 1.
    std::vector<engine::ui::Node*> unlock;
    engine::ui::Label* desp;
    // The mission and achievement buttons' dots: a reward waits to be claimed.
    engine::ui::Image* dailyBtnNotify;
    engine::ui::Image* achievementBtnNotify;
    engine::ui::Toggle* agreementToggle;
    // The daily bonus button's pulse and dot; the daily features start it.
    std::unique_ptr<SginBtn> signBtn;
    // How many times the music cue came to its end.
    int musicCues = 0;
    // A mode was chosen before the first tutorial was ever seen: the tutorial runs first and
    // hands the board over in that mode. Nobody listening (a start screen on its own) starts
    // the game at once.
    engine::Event<GameBoardLevel> OnFirstTutorialDue;

  private:
    void ReportShowing() const;
    engine::Routine ConsentRoutine();
    engine::Routine MusicCue();
    engine::Routine SplashScreenToGameTransition(GameBoardLevel mode);
    void StartTransition(GameBoardLevel mode);
    void BuildConsentPage(engine::ui::Node& parent);
    void BuildStartScreen();
    engine::ui::Button& ModeButton(engine::ui::Node& parent, const std::string& name, float y,
                                   const std::string& caption, void (SplashScreenUI::*handler)(),
                                   int badge);

    DailyMissionRegion& missions_;
    AchievementRegion& achievements_;
    // An achievement changed since the button's dot was last set: only then can a reward have
    // come to wait or been taken.
    bool achievementsChanged_ = true;
    engine::RoutineRunner routines_;
    engine::TweenRunner tweens_;
    ScreenParts parts_;
    ScreenParts linkParts_;
    engine::ui::Node* links_ = nullptr;
    engine::ui::Image* enterVeil_ = nullptr;  // over ENTER GAME until the agreement is ticked
    Local* localization_ = nullptr;
};

}  // namespace tilerise
