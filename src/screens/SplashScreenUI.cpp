/*
 * Runs the screens a player passes before a game: the consent page, the start screen with its mode
 * buttons, and the slide into a new game. Start launches a coroutine that waits for the ticked
 * agreement and the enter button, fades the consent page, sets up the language and calls
 * ShowSplashScreen. Update has to run every frame, since it drives the fade, the clips and tweens
 * and the notification dots. A mode button either opens the lock panel or goes through
 * StartTransition, which slides the buttons out and asks the board for a game. The padlocks and
 * the button handlers share the IsUnlock rules, and MainUI is told whether the screen is up
 * whenever a fade starts.
 */
#include "screens/SplashScreenUI.h"

#include "board/Board.h"
#include "bridges/AdsModify.h"
#include "bridges/UrlOpener.h"
#include "engine/Log.h"
#include "presentation/HapticBridge.h"
#include "presentation/Local.h"
#include "presentation/SoundControl.h"
#include "screens/LockPanel.h"
#include "screens/MainUI.h"
#include "screens/PopupPage.h"
#include "screens/ShopBtn.h"
#include "state/SaveManager.h"

namespace tilerise {

SplashScreenUI* SplashScreenUI::Instance = nullptr;

const char* const SplashScreenUI::ClosingQuotation =
    "只有服从大自然,才能战胜大自然。\n\n                           --弗朗西斯·培根《新工具》";

namespace {
constexpr float MoveInSeconds = 0.6f;
constexpr float MoveOutSeconds = 0.35f;
constexpr engine::Color Background = ScreenStyle::StartBackdrop;
constexpr engine::Color TitleColor = ScreenStyle::StartTitle;
// Washes a button out to show it is not yet available.
constexpr engine::Color UnavailableVeil = engine::Color::FromRgb8(250, 248, 244, 150);
constexpr float ModeButtonX = 110.0f;
constexpr float ModeButtonWidth = 860.0f;
constexpr float ModeButtonHeight = 150.0f;
// The mode's name keeps clear of the padlock beside it.
constexpr float CaptionMargin = 40.0f;
// The padlock spans x 740 to 820, 40 short of the button's right edge, and is centred in height
// with 35 above and below.
constexpr engine::ui::Rect PadlockRect{ModeButtonWidth - 120.0f, 35.0f, 80.0f, 80.0f};
constexpr engine::ui::Rect CaptionRect{CaptionMargin, 0, ModeButtonWidth - 2 * CaptionMargin,
                                       ModeButtonHeight};
// Beside the padlock the name gets 740 - 20 - 40 = 680 of width instead of the full 780.
constexpr engine::ui::Rect LockedCaptionRect{
    CaptionMargin, 0, PadlockRect.x - 20.0f - CaptionMargin, ModeButtonHeight};
// Two rows of two smaller buttons over the mode buttons, edge to edge with them and under the
// top of a popup's card, so the card hides them whole: the daily bonus and the shop above, the
// missions and the achievements below.
constexpr float RowButtonGap = 20.0f;
// Two columns and the gap fill a mode button's width: (860 - 20) / 2 = 420.
constexpr float RowButtonWidth = (ModeButtonWidth - RowButtonGap) / 2;
constexpr float RowButtonHeight = 110.0f;
constexpr float LowerRowY = 1230.0f;
// Row 0 is the lower one, as y grows upwards. Row 1, column 1 starts at x = 110 + 440 = 550 and y
// = 1230 + 130 = 1360, and its right edge, 970, meets that of the mode buttons.
constexpr engine::ui::Rect RowButtonRect(int row, int column) {
    return {ModeButtonX + static_cast<float>(column) * (RowButtonWidth + RowButtonGap),
            LowerRowY + static_cast<float>(row) * (RowButtonHeight + RowButtonGap), RowButtonWidth,
            RowButtonHeight};
}
// A claim-me dot or the shop's badge, in its button's top right corner.
constexpr engine::ui::Rect NotifyRect{RowButtonWidth - 60.0f, RowButtonHeight - 58.0f, 48.0f,
                                      48.0f};
}  // namespace

SplashScreenUI::SplashScreenUI(engine::RoutineScheduler& scheduler, engine::ui::Node& parent,
                               DailyMissionRegion& missions, AchievementRegion& achievements)
    : missions_(missions), achievements_(achievements), routines_(scheduler) {
    // A second object is reported but still built; Instance stays with the first, and the
    // destructor clears it only for the object it points at.
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
    } else {
        Instance = this;
    }
    cGroup = &parts_.Group(parent, "SplashScreenUI", {0, 0, 1080, 1920});
    // Has to come before the daily bonus button, which is placed in the "SplashScreenUI.Buttons"
    // node created there.
    BuildStartScreen();
    auto& sign = parts_.Button(
        *cGroup->Find("SplashScreenUI.Buttons"), "SplashScreenUI.SignBTN_OnClick",
        RowButtonRect(1, 0), "DAILY BONUS", [this] { SignBTN_OnClick(); }, ScreenStyle::Button,
        40.0f);
    signBtn = std::make_unique<SginBtn>(sign, scheduler);
    BuildConsentPage(parent);
    // Laid out shown, under the consent page, so the board stays still behind both.
    targetAlpha = cGroup->alpha;
    ReportShowing();

    // Lifts the buttons from 400 below their place: at k = 0.5 they stand at -200, at k = 1 at 0.
    // OutBack goes a little past 1 before it settles, so they overshoot upwards first. The step
    // that reaches the full length also brings in the quotation.
    anim.AddClip("SplashScreenMoveIn", MoveInSeconds, [this](float t) {
        const float k = engine::ApplyEase(engine::Ease::OutBack, t / MoveInSeconds);
        cGroup->Find("SplashScreenUI.Buttons")->rect.y = -400.0f * (1.0f - k);
        if (t >= MoveInSeconds) SplashScreenEnd();
    });
    // Drops the buttons by 1200 in all; halfway, at 0.175 s, the ease gives 0.5 and they stand at
    // -600.
    anim.AddClip("SplashScreenMoveOut", MoveOutSeconds, [this](float t) {
        const float k = engine::ApplyEase(engine::Ease::InOutQuad, t / MoveOutSeconds);
        cGroup->Find("SplashScreenUI.Buttons")->rect.y = -1200.0f * k;
    });
}

// The routines are stopped first, as they work on the members torn down below. The lock panel and
// the sign-in button go before the groups, because both were built on nodes inside cGroup.
SplashScreenUI::~SplashScreenUI() {
    routines_.StopAll();
    if (MainUI::Instance) MainUI::Instance->splashScreenShown = false;
    lockPanel.reset();
    signBtn.reset();
    if (engine::ui::Node* parent = publishInfoCanvasGroup->Parent())
        parent->Remove(publishInfoCanvasGroup);
    if (engine::ui::Node* parent = cGroup->Parent()) parent->Remove(cGroup);
    if (Instance == this) Instance = nullptr;
}

// A badge of 0 or more adds a padlock and is its index in unlock; -1 makes a button without one.
// The label is looked up under the button's name plus ".Label", the same rule RefreshLock relies
// on.
engine::ui::Button& SplashScreenUI::ModeButton(engine::ui::Node& parent, const std::string& name,
                                               float y, const std::string& caption,
                                               void (SplashScreenUI::*handler)(), int badge) {
    auto& button = parts_.Button(
        parent, name, {ModeButtonX, y, ModeButtonWidth, ModeButtonHeight}, caption,
        [this, handler] { (this->*handler)(); }, ScreenStyle::Button, 52.0f);
    auto* label = button.FindAs<engine::ui::Label>(name + ".Label");
    label->rect = CaptionRect;
    // A long name in some languages takes two lines rather than running under the padlock.
    label->wrap = true;
    if (badge >= 0) {
        auto& lock = parts_.Panel(button, name + ".Lock", PadlockRect, ScreenStyle::ButtonText);
        lock.sprite = "icon.lock";
        // Buttons are not built in badge order, so gaps are filled with null. The challenge button
        // comes first with badge 2, which makes the list three long with slots 0 and 1 empty until
        // the submenu adds its own.
        if (unlock.size() <= static_cast<std::size_t>(badge)) unlock.resize(badge + 1, nullptr);
        unlock[badge] = &lock;
    }
    return button;
}

void SplashScreenUI::BuildStartScreen() {
    parts_.Backdrop(*cGroup, "SplashScreenUI.Background", Background);
    // Clear of the top of a popup's card, so nothing of it peeks out under the card.
    auto& title =
        parts_.Text(*cGroup, "SplashScreenUI.Title", {90, 1560, 900, 220}, 150.0f, TitleColor);
    title.text = "TILERISE";
    title.bold = true;

    // The buttons share a node of their own so that the move clips can shift them together while
    // the backdrop and the title stay put.
    auto& buttons = cGroup->Add<engine::ui::Node>("SplashScreenUI.Buttons");
    buttons.rect = {0, 0, 1080, 1920};
    ModeButton(buttons, "SplashScreenUI.ClassicBTN_OnClick", 1060, "CLASSIC",
               &SplashScreenUI::ClassicBTN_OnClick, -1);
    ModeButton(buttons, "SplashScreenUI.ChallengeBTN_OnClick", 880, "CHALLENGE",
               &SplashScreenUI::ChallengeBTN_OnClick, 2);
    ModeButton(buttons, "SplashScreenUI.PureChallengeBtnClick", 700, "PURE CHALLENGE",
               &SplashScreenUI::PureChallengeBtnClick, 3);
    parts_.Button(
        buttons, "SplashScreenUI.AboutUsBTN_OnClick", {340, 520, 400, 120}, "ABOUT US",
        [this] { AboutUsBTN_OnClick(); }, ScreenStyle::SecondaryButton, 48.0f);
    auto& shop = parts_.Button(
        buttons, "SplashScreenUI.ShopBTN_OnClick", RowButtonRect(1, 1), "SHOP",
        [this] { ShopBTN_OnClick(); }, ScreenStyle::SecondaryButton, 44.0f);
    auto& missions = parts_.Button(
        buttons, "SplashScreenUI.MissionBTN_OnClick", RowButtonRect(0, 0), "MISSIONS",
        [this] { MissionBTN_OnClick(); }, ScreenStyle::SecondaryButton, 44.0f);
    auto& achievements = parts_.Button(
        buttons, "SplashScreenUI.AchievementBTN_OnClick", RowButtonRect(0, 1), "ACHIEVEMENTS",
        [this] { AchievementBTN_OnClick(); }, ScreenStyle::SecondaryButton, 44.0f);
    constexpr engine::Color NotifyColor = engine::Color::FromRgb8(224, 64, 56);
    dailyBtnNotify = &parts_.Panel(missions, "DailyBtn.notify", NotifyRect, NotifyColor, 24.0f);
    auto& badge =
        parts_.Panel(shop, "SplashScreenUI.ShopBTN_OnClick.notify", NotifyRect, NotifyColor, 24.0f);
    badge.active = false;
    shopBtn = std::make_unique<ShopBtn>(badge);
    achievementBtnNotify =
        &parts_.Panel(achievements, "AchievementBTN.notify", NotifyRect, NotifyColor, 24.0f);
    // The event only raises a flag; Update asks for claimable achievements once in the next frame,
    // however many changes arrived before it.
    parts_.Keep(achievements_.OnAchievementChanged.Subscribe(
        [this](const std::string&) { achievementsChanged_ = true; }));

    // The submenu covers the start screen behind it; its buttons stand on the reference screen
    // like every other control.
    auto& classes = parts_.Backdrop(*cGroup, "SplashScreenUI.classesGroupObj", Background);
    classes.active = false;
    classesGroupObj = &classes;
    auto& classTitle = parts_.Caption(classes, "SplashScreenUI.classesGroupObj.Title",
                                      {90, 1300, 900, 140}, "CLASSIC", 90.0f, TitleColor);
    classTitle.bold = true;
    // Easy has no padlock, as IsUnlock lets it through in every case.
    ModeButton(classes, "SplashScreenUI.ClassicEasyBtnClick", 1060, "EASY",
               &SplashScreenUI::ClassicEasyBtnClick, -1);
    ModeButton(classes, "SplashScreenUI.ClassicNormalBtnClick", 880, "NORMAL",
               &SplashScreenUI::ClassicNormalBtnClick, 0);
    ModeButton(classes, "SplashScreenUI.ClassicHardBtnClick", 700, "HARD",
               &SplashScreenUI::ClassicHardBtnClick, 1);
    parts_.Button(
        classes, "SplashScreenUI.BackBtnClick", {340, 520, 400, 120}, "BACK",
        [this] { BackBtnClick(); }, ScreenStyle::SecondaryButton, 48.0f);

    challengeGroupObj = &cGroup->Add<engine::ui::Node>("SplashScreenUI.challengeGroupObj");
    challengeGroupObj->active = false;

    lockPanel = std::make_unique<tilerise::LockPanel>(*cGroup);

    // Over the lock panel's backdrop: it carries the panel's flavour line.
    desp = &parts_.Text(*cGroup, "SplashScreenUI.desp", {60, 160, 960, 300}, 44.0f,
                        ScreenStyle::StartText);
    desp->active = false;
    desp->wrap = true;
}

// The page is a sibling of the start screen, not a child, so it can fade out while the start
// screen keeps its own alpha. It is added to the parent after the start screen.
void SplashScreenUI::BuildConsentPage(engine::ui::Node& parent) {
    publishInfoCanvasGroup =
        &parts_.Group(parent, "SplashScreenUI.publishInfoCanvasGroup", {0, 0, 1080, 1920});
    auto& page = *publishInfoCanvasGroup;
    parts_.Backdrop(page, "SplashScreenUI.publishInfo.Background", ScreenStyle::Panel);
    auto& title = parts_.Text(page, "SplashScreenUI.publishInfo.Title", {0, 1560, 1080, 160},
                              110.0f, engine::Color::FromRgb8(242, 142, 56));
    title.text = "TILERISE";
    title.bold = true;
    auto& info =
        parts_.Caption(page, "SplashScreenUI.publishInfo.Text", {90, 1040, 900, 420},
                       "Welcome to Tilerise! Before you play, please read the User Agreement and "
                       "the Privacy Policy. Tap a title to open it in your browser.",
                       46.0f);
    info.wrap = true;
    // Left empty here; SetAgreementLinks puts the buttons in.
    links_ = &page.Add<engine::ui::Node>("SplashScreenUI.publishInfo.Links");
    links_->rect = {0, 720, 1080, 280};

    agreementToggle =
        &parts_.Toggle(page, "SplashScreenUI.OnAgreementToggleChange", {90, 560, 900, 110}, false,
                       [this](bool on) { OnAgreementToggleChange(on); });
    // An empty box; ticked, it fills and shows a tick.
    parts_.Panel(*agreementToggle, "SplashScreenUI.OnAgreementToggleChange.Inside", {8, 8, 94, 94},
                 ScreenStyle::Panel, 8.0f);
    auto& check = parts_.Panel(*agreementToggle, "SplashScreenUI.OnAgreementToggleChange.Check",
                               {0, 0, 110, 110}, ScreenStyle::Button, 12.0f);
    auto& tick = parts_.Panel(check, "SplashScreenUI.OnAgreementToggleChange.Tick",
                              {14, 14, 82, 82}, ScreenStyle::ButtonText);
    tick.sprite = "icon.tick";
    check.active = false;
    // check is itself a reference, so the capture is bound to the panel and not to a local that
    // ends with this method.
    parts_.Keep(
        agreementToggle->OnValueChanged.Subscribe([&check](bool on) { check.active = on; }));
    auto& agree = parts_.Caption(
        *agreementToggle, "SplashScreenUI.OnAgreementToggleChange.Label", {130, -20, 770, 150},
        "I have read and agree to the User Agreement and the Privacy Policy", 38.0f);
    agree.wrap = true;
    agree.align = engine::ui::TextAlign::Left;

    agreementTipObj =
        &parts_.Caption(page, "SplashScreenUI.agreementTipObj", {90, 440, 900, 100},
                        "Please read and accept the User Agreement and the Privacy Policy first",
                        42.0f, engine::Color::FromRgb8(210, 50, 40));
    agreementTipObj->wrap = true;
    agreementTipObj->active = false;
    auto& enter = parts_.Button(
        page, "SplashScreenUI.OnEnterGameBtnClick", {240, 220, 600, 170}, "ENTER GAME",
        [this] { OnEnterGameBtnClick(); }, ScreenStyle::Button, 64.0f);
    // Until the agreement is ticked the button looks not yet available; a press still shows
    // the tip.
    enterVeil_ = &parts_.Panel(enter, "SplashScreenUI.OnEnterGameBtnClick.Veil",
                               {0, 0, enter.rect.w, enter.rect.h}, UnavailableVeil, 48.0f);
}

// Places up to two buttons, the first at y = 150 and the second at 150 - 130 = 20 within the links
// node; further links are ignored and an empty list adds nothing.
void SplashScreenUI::SetAgreementLinks(const std::vector<ScreenLinks::Link>& links) {
    float y = 150;
    int index = 0;
    for (const auto& link : links) {
        if (index == 2) break;  // room for two
        // The lambda keeps its own copy of the address, since the caller's list may be gone by the
        // time of a press.
        const std::string url = link.url;
        linkParts_.Button(
            *links_, "SplashScreenUI.OpenUrl." + std::to_string(index++), {140, y, 800, 110},
            link.caption, [this, url] { OpenUrl(url); }, ScreenStyle::SecondaryButton, 44.0f);
        y -= 130;
    }
}

// The pointer is kept, not owned, and is used after the player has agreed, so it must still be
// valid then. Null is allowed and leaves the texts as they were built.
void SplashScreenUI::Start(Local* localization) {
    localization_ = localization;
    routines_.Start(ConsentRoutine(), "Consent");
}

void SplashScreenUI::FitTo(const engine::ui::Rect& screen) {
    cGroup->rect = screen;
    publishInfoCanvasGroup->rect = screen;
}

void SplashScreenUI::ReportShowing() const {
    // The HUD answers the board's question whether the start screen is up.
    if (MainUI::Instance) MainUI::Instance->splashScreenShown = Showing();
}

// Stops the consent wait first; left running, it could still end in ShowSplashScreen and bring the
// start screen up over the game.
void SplashScreenUI::HideForDirectStart() {
    routines_.Stop("Consent");
    publishInfoCanvasGroup->active = false;
    FadeOut(true);
}

// True once nothing is left to see or to move: the fade has reached exactly 0, no clip or tween is
// running and both submenus are closed.
bool SplashScreenUI::AtRest() const {
    return !Showing() && cGroup->alpha == 0.0f && !anim.IsPlaying() && tweens_.Count() == 0 &&
           !classesGroupObj->active && !challengeGroupObj->active;
}

void SplashScreenUI::Update(float dt) {
    cGroup->FadeTowards(targetAlpha, currentFadeSpeed, dt);
    // A submenu is closed only after the screen has faded out completely, so it does not vanish
    // during the fade, and the next showing opens on the mode buttons.
    if (cGroup->alpha == 0.0f) BackBtnClick();
    anim.Update(dt);
    if (tweens_.Count() > 0) tweens_.Advance(dt);
    // Missions are polled every frame, while the achievements below are looked at only after a
    // change.
    dailyBtnNotify->active = missions_.HasClaimable();
    if (achievementsChanged_) {
        achievementBtnNotify->active = achievements_.HasClaimable();
        achievementsChanged_ = false;
    }
    shopBtn->Update();
}

engine::Routine SplashScreenUI::ConsentRoutine() {
    // Both flags have to hold at the same time. Unticking the box clears the click, so an earlier
    // press cannot carry over to a later tick.
    co_await engine::Until([this] { return _isAgreeAgreement && _isClickEnterGame; });
    bool faded = false;
    // Presses are shut off before the 0.3 s fade, so the box cannot be changed once the wait is
    // over.
    publishInfoCanvasGroup->interactable = false;
    tweens_
        .Add(engine::Tween(publishInfoCanvasGroup->alpha, 0.0f, 0.3f, engine::Ease::Linear,
                           [this](float a) { publishInfoCanvasGroup->alpha = a; }))
        .OnComplete([&faded] { faded = true; });
    co_await engine::Until([&faded] { return faded; });
    publishInfoCanvasGroup->active = false;
    // The language is set up before the start screen is shown, so its texts are localized by the
    // time it appears.
    if (localization_) {
        localization_->Init();
        Local::LocalizeAll();
    }
    ShowSplashScreen();
}

// Brings the start screen up at full alpha while the buttons slide in. The lock panel is closed
// and the padlocks are worked out again, because the counts in the save may have grown since the
// last showing.
void SplashScreenUI::ShowSplashScreen() {
    if (MainUI::Instance) MainUI::Instance->isPlaying = false;
    anim.Play("SplashScreenMoveIn");
    routines_.Start(MusicCue(), "MusicCue");
    FadeIn(true);
    CanelLockPanel();
    RefreshLock();
}

// The waits add up to 1.15 + 0.5 + 0.5 = 2.15 s between the call to show the screen and the haptic
// and music. Without a SoundControl the cue is still counted.
engine::Routine SplashScreenUI::MusicCue() {
    co_await engine::Wait(1.15);
    co_await engine::Wait(0.5);
    co_await engine::Wait(0.5);
    HapticBridge::Trigger(HapticMoment::SplashAnimation16Appears);
    ++musicCues;
    if (SoundControl::Instance) SoundControl::Instance->StartBgMusic();
}

// Without a speed the fade uses fadeSpeed. Unless instant is set, alpha is left alone here and
// Update moves it towards the target; input is accepted from this call on, not from the end of the
// fade.
void SplashScreenUI::FadeIn(bool instant, std::optional<float> speed) {
    currentFadeSpeed = speed.value_or(fadeSpeed);
    cGroup->blocksInput = true;
    cGroup->interactable = true;
    targetAlpha = 1.0f;
    if (instant) cGroup->alpha = 1.0f;
    ReportShowing();
    AdsModify::ShowBanner(160);
}

// Input stops at once even when the fade takes time, so a half-faded screen cannot catch touches
// meant for the board. The line in desp is hidden straight away too.
void SplashScreenUI::FadeOut(bool instant, std::optional<float> speed) {
    currentFadeSpeed = speed.value_or(fadeSpeed);
    cGroup->blocksInput = false;
    cGroup->interactable = false;
    targetAlpha = 0.0f;
    if (instant) cGroup->alpha = 0.0f;
    ReportShowing();
    AdsModify::HideBanner();
    desp->active = false;
}

// Either counter is enough on its own, and the two are not added up. Normal opens at 5: a count of
// 4 keeps it locked, and so do 3 and 3 together. Hard opens at 10 and both challenge modes at 20.
// A mode without a case here counts as locked.
bool SplashScreenUI::IsUnlock(GameBoardLevel mode, int totalMaxCount, int normalAds, int hardAds,
                              int challengeAds) {
    switch (mode) {
        case GameBoardLevel::Easy:
            return true;
        case GameBoardLevel::Normal:
            return totalMaxCount > 4 || normalAds > 4;
        case GameBoardLevel::Hard:
            return totalMaxCount > 9 || hardAds > 9;
        case GameBoardLevel::Challenge:
        case GameBoardLevel::PureChallenge:
            return totalMaxCount > 19 || challengeAds > 19;
        default:
            return false;
    }
}

bool SplashScreenUI::IsUnlock(GameBoardLevel mode) const {
    const GameSave& save = SaveManager::LoadedSave();
    return IsUnlock(mode, save.totalMaxCount, save.NormaltotalAds, save.HardtotalAds,
                    save.ChallengetotalAds);
}

// Undoes one layer per call, the lock panel before a submenu, as the panel can be open on top of
// one. False means there was nothing to close, and the caller can act on the step itself.
bool SplashScreenUI::StepBack() {
    if (lockPanel->panel->active) {
        lockPanel->Close();
        return true;
    }
    if (classesGroupObj->active || challengeGroupObj->active) {
        BackBtnClick();
        return true;
    }
    return false;
}

void SplashScreenUI::ShowLockPanel(GameBoardLevel mode) {
    lockPanel->panel->active = true;
    lockPanel->Init(mode);
    // The line is a child of cGroup and not of the panel, so it has to be switched on separately.
    desp->active = true;
}

void SplashScreenUI::CanelLockPanel() {
    lockPanel->panel->active = false;
    RefreshLock();
}

void SplashScreenUI::RefreshLock() {
    for (std::size_t i = 0; i < unlock.size(); ++i) {
        if (!unlock[i]) continue;
        // Slot i stands for the mode with enum value i + 1, so the badges passed to ModeButton
        // must stay one below GameBoardLevel: 0 for Normal, 1 for Hard, 2 for Challenge, 3 for
        // PureChallenge. Reordering that enum would put padlocks on the wrong buttons.
        unlock[i]->active = !IsUnlock(static_cast<GameBoardLevel>(i + 1));
        // The name moves aside for the padlock and back to the middle without it.
        if (auto* label = unlock[i]->Parent()->FindAs<engine::ui::Label>(
                unlock[i]->Parent()->Name() + ".Label"))
            label->rect = unlock[i]->active ? LockedCaptionRect : CaptionRect;
    }
}

// Called by the last step of the move-in clip. The quotation is looked up again on each showing,
// so it follows the language set at that moment.
void SplashScreenUI::SplashScreenEnd() {
    desp->text = Local::Localize(ClosingQuotation);
    desp->active = true;
}

// Sets a flag and nothing more; ConsentRoutine notices it and carries on. Without the tick the
// press just shows the tip.
void SplashScreenUI::OnEnterGameBtnClick() {
    if (!_isAgreeAgreement)
        agreementTipObj->active = true;
    else
        _isClickEnterGame = true;
}

void SplashScreenUI::OnAgreementToggleChange(bool isOn) {
    // Each change of the box calls for a fresh press of the enter button.
    _isClickEnterGame = false;
    _isAgreeAgreement = isOn;
    agreementTipObj->active = false;
    enterVeil_->active = !isOn;
}

void SplashScreenUI::OpenUrl(const std::string& url) {
    UrlOpener::OpenUrl(url);
}

// --- buttons -----------------------------------------------------------------------------

void SplashScreenUI::ClassicBTN_OnClick() {
    challengeGroupObj->active = false;
    classesGroupObj->active = true;
    // The submenu's padlocks are brought up to date on opening, so the player sees the state the
    // buttons will act on.
    RefreshLock();
}

void SplashScreenUI::BackBtnClick() {
    classesGroupObj->active = false;
    challengeGroupObj->active = false;
}

void SplashScreenUI::ClassicEasyBtnClick() {
    StartTransition(GameBoardLevel::Easy);
    // Mission 2 counts either classic games or challenge games, depending on CountsChallenges; the
    // challenge handlers test the opposite case.
    if (!missions_.CountsChallenges()) {
        missions_.UpdateMission(2, 1);
        achievements_.SetAchievement("1", 1);
    }
    HapticBridge::Trigger(HapticMoment::PressedPlay);
}

void SplashScreenUI::ClassicNormalBtnClick() {
    // A locked mode leaves before anything is counted, so missions and achievements do not move
    // for a game that was not started.
    if (!IsUnlock(GameBoardLevel::Normal)) {
        ShowLockPanel(GameBoardLevel::Normal);
        return;
    }
    StartTransition(GameBoardLevel::Normal);
    if (!missions_.CountsChallenges()) {
        missions_.UpdateMission(2, 1);
        achievements_.SetAchievement("2", 1);
    }
    HapticBridge::Trigger(HapticMoment::PressedPlay);
}

void SplashScreenUI::ClassicHardBtnClick() {
    if (!IsUnlock(GameBoardLevel::Hard)) {
        ShowLockPanel(GameBoardLevel::Hard);
        return;
    }
    StartTransition(GameBoardLevel::Hard);
    if (!missions_.CountsChallenges()) {
        missions_.UpdateMission(2, 1);
        achievements_.SetAchievement("3", 1);
    }
    HapticBridge::Trigger(HapticMoment::PressedPlay);
}

void SplashScreenUI::ChallengeBTN_OnClick() {
    if (IsUnlock(GameBoardLevel::Challenge))
        Challenge1BtnClick();
    else
        ShowLockPanel(GameBoardLevel::Challenge);
}

// Achievement "4" is raised whatever the missions count, and PureChallengeBtnClick raises the same
// one, so both challenge modes add to a single total.
void SplashScreenUI::Challenge1BtnClick() {
    StartTransition(GameBoardLevel::Challenge);
    if (missions_.CountsChallenges()) missions_.UpdateMission(2, 1);
    achievements_.SetAchievement("4", 1);
    HapticBridge::Trigger(HapticMoment::PressedPlay);
}

void SplashScreenUI::PureChallengeBtnClick() {
    StartTransition(GameBoardLevel::PureChallenge);
    if (missions_.CountsChallenges()) missions_.UpdateMission(2, 1);
    achievements_.SetAchievement("4", 1);
    HapticBridge::Trigger(HapticMoment::PressedPlay);
}

void SplashScreenUI::AboutUsBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->ShowAboutUsPopup();
}

void SplashScreenUI::MissionBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->ShowDailyMissionPopup();
}

void SplashScreenUI::AchievementBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->ShowAchievementRegionPopup();
}

bool SplashScreenUI::ShopBadgeShown() const {
    return shopBtn->notify->active;
}

void SplashScreenUI::ShopBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->ShowShopPopup();
}

void SplashScreenUI::SignBTN_OnClick() {
    if (PopupPage::Instance) PopupPage::Instance->ShowDailyBonusPopup();
}

// --- into a game -------------------------------------------------------------------------

void SplashScreenUI::StartTransition(GameBoardLevel mode) {
    // A second tap while the screen slides out must not start a second game.
    if (routines_.IsRunning("SplashScreenToGameTransition")) return;
    // The name has to match the one tested above, as that is how a running transition is
    // recognised.
    routines_.Start(SplashScreenToGameTransition(mode), "SplashScreenToGameTransition");
}

engine::Routine SplashScreenUI::SplashScreenToGameTransition(GameBoardLevel mode) {
    // The play is counted as the slide begins, before the board is asked for a game.
    if (Board::Instance) Board::Instance->setPlayTimes(Board::Instance->playTimes() + 1);
    cGroup->interactable = false;
    anim.Play("SplashScreenMoveOut");
    // The fade starts only after the buttons have gone, 0.35 s later, and then goes on while the
    // game is being set up.
    co_await engine::Wait(anim.ClipLength("SplashScreenMoveOut"));
    FadeOut(false, 5.0f);
    // Without a board the screen still slides and fades away, but no game follows.
    if (!Board::Instance) co_return;
    // A player who has not seen the tutorial is handed to whoever subscribed, with the chosen
    // mode. The subscriber check matters: raising the event with nobody listening would leave the
    // player without a game, so in that case one is created directly.
    if (!SaveManager::LoadedSave().InitialTutorialSeen && OnFirstTutorialDue.SubscriberCount() > 0)
        OnFirstTutorialDue.Raise(mode);
    else
        Board::Instance->CreateNewGame(mode, true, nullptr);
}

}  // namespace tilerise
