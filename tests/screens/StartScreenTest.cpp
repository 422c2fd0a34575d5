/*
 * Drives the start screen of a whole headless game: the consent page, the mode buttons, the lock
 * panel, the tutorial gate and opening links. Tests press controls by name or send keys, run
 * frames, then read the screen, the board and the save. Those that are not about consent set its
 * two flags directly and run half a second to reach the mode buttons. The board should stay paused
 * until a mode has really started.
 */
#include "ScreensWorld.h"
#include "bridges/UrlOpener.h"
#include "common/MissionCounters.h"
#include "engine/Log.h"
#include "screens/LockPanel.h"

namespace tilerise::test {
namespace {

using StartScreenTest = ScreensWorld;

// These names must match the names the controls have in the interface, since presses look them up
// by text.
constexpr const char* Enter = "SplashScreenUI.OnEnterGameBtnClick";
constexpr const char* Agree = "SplashScreenUI.OnAgreementToggleChange";

TEST_F(StartScreenTest, TheConsentPageWaitsForAgreementThenEnter) {
    Make(true);
    EXPECT_TRUE(board().IsPaused());
    Press(Enter);
    EXPECT_TRUE(splash().agreementTipObj->active);
    Press(Agree);
    EXPECT_FALSE(splash().agreementTipObj->active);
    Run(1.0);
    EXPECT_TRUE(splash().ConsentShowing()) << "agreeing alone does not enter";

    // Within one frame: a tap on enter, then the toggle switched off and on, clears the tap.
    ASSERT_TRUE(game->Ui().Press(Enter));
    // These go straight to the interface because the fixture's Press runs a frame after each tap,
    // which would let the enter tap be handled before the toggle changes. Two toggles leave the
    // agreement on, so only the cleared tap can keep the page up.
    ASSERT_TRUE(game->Ui().Press(Agree));
    ASSERT_TRUE(game->Ui().Press(Agree));
    Run(1.0);
    EXPECT_TRUE(splash().ConsentShowing());

    Press(Enter);
    Run(0.5);
    EXPECT_FALSE(splash().ConsentShowing());
    EXPECT_TRUE(splash().Showing());
    EXPECT_TRUE(CanPress("SplashScreenUI.ClassicBTN_OnClick"));
    EXPECT_TRUE(board().IsPaused());
}

TEST_F(StartScreenTest, TheBackKeyOnTheStartScreenDoesNothingAndInPlayQuits) {
    Make(true);
    game->GetInput().PressKey(engine::Key::Back);
    Frame();
    EXPECT_FALSE(game->QuitRequested());
    // Play builds a new game, so the quit request checked below can come only from the second key
    // press.
    Play(GameBoardLevel::Easy);
    game->GetInput().PressKey(engine::Key::Back);
    Frame();
    EXPECT_TRUE(game->QuitRequested());
}

TEST_F(StartScreenTest, EscapeClosesTheLockPanelThenLeavesTheSubmenu) {
    Make(true);
    splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
    Run(0.5);
    Press("SplashScreenUI.ClassicBTN_OnClick");
    Press("SplashScreenUI.ClassicHardBtnClick");
    ASSERT_TRUE(splash().lockPanel->panel->active);
    // A frame must follow each key, so that one press is handled before the next and closes one
    // layer at a time.
    auto escape = [this] {
        game->GetInput().PressKey(engine::Key::Escape);
        Frame();
    };
    escape();
    EXPECT_FALSE(splash().lockPanel->panel->active);
    EXPECT_TRUE(splash().classesGroupObj->active);
    escape();
    EXPECT_FALSE(splash().classesGroupObj->active);
    EXPECT_TRUE(CanPress("SplashScreenUI.ClassicBTN_OnClick"));
    // With the panel and the submenu both gone, a third escape has nothing left to close and must
    // neither quit nor leave the screen.
    escape();
    EXPECT_TRUE(splash().Showing());
    EXPECT_FALSE(game->QuitRequested());
    EXPECT_TRUE(board().IsPaused()) << "no game starts behind the start screen";
}

TEST_F(StartScreenTest, AModeTapBeforeTheTutorialWasSeenRunsTheFirstTutorial) {
    Make(true);
    splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
    Run(0.5);
    Press("SplashScreenUI.ClassicBTN_OnClick");
    Press("SplashScreenUI.ClassicEasyBtnClick");
    EXPECT_FALSE(CanPress("SplashScreenUI.ClassicEasyBtnClick")) << "no second start while leaving";
    Run(1.5);
    EXPECT_FALSE(splash().Showing());
    EXPECT_TRUE(game->Tutorials().Script().Running());
    EXPECT_EQ(game->Tutorials().Script().kind, Tutorial::Kind::First);
    EXPECT_TRUE(board().IsPaused()) << "no row rises under the lesson";
    // Starting the lesson does not mark it as seen, so leaving it early would not count as having
    // had it.
    EXPECT_FALSE(SaveManager::LoadedSave().InitialTutorialSeen);
}

TEST_F(StartScreenTest, AModeTapAfterTheTutorialStartsTheGame) {
    Make(true);
    GiveMissionCounters(*game);
    SaveManager::LoadedSave().InitialTutorialSeen = true;
    splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
    Run(0.5);
    // Taken before the tap, because the test checks that the start adds exactly one and not what
    // the total is.
    const int playTimes = board().playTimes();
    Press("SplashScreenUI.ClassicBTN_OnClick");
    Press("SplashScreenUI.ClassicEasyBtnClick");
    Run(1.5);
    EXPECT_FALSE(game->Tutorials().Script().Running());
    EXPECT_FALSE(board().IsPaused());
    EXPECT_EQ(board().playTimes(), playTimes + 1);
    EXPECT_EQ(MissionCount(*game, 2), 1);
    EXPECT_EQ(AchievementCount(*game, "1"), 1);
}

TEST_F(StartScreenTest, ModesUnlockStrictlyAboveTheirThresholds) {
    struct Case {
        GameBoardLevel mode;
        int sixteens, normalAds, hardAds, challengeAds;
        bool open;
    };
    using L = GameBoardLevel;
    // Sixteens and the mode's own videos are separate ways in and are not added up: Normal stays
    // closed at 4 and 4 but opens at 5 of either. Videos for other modes do not help, so Pure
    // Challenge stays closed with 30 and 30, yet opens with 20 challenge videos. A value outside
    // the listed modes stays closed whatever the counts.
    const Case cases[] = {
        {L::Easy, 0, 0, 0, 0, true},
        {L::Normal, 4, 4, 0, 0, false},
        {L::Normal, 5, 0, 0, 0, true},
        {L::Normal, 0, 5, 0, 0, true},
        {L::Hard, 5, 0, 0, 0, false},
        {L::Hard, 9, 9, 0, 0, false},
        {L::Hard, 0, 0, 10, 0, true},
        {L::Hard, 10, 0, 0, 0, true},
        {L::Challenge, 19, 0, 0, 19, false},
        {L::Challenge, 20, 0, 0, 0, true},
        {L::PureChallenge, 0, 0, 0, 20, true},
        {L::PureChallenge, 0, 30, 30, 0, false},
        {static_cast<L>(7), 100, 100, 100, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.sixteens);
        EXPECT_EQ(
            SplashScreenUI::IsUnlock(c.mode, c.sixteens, c.normalAds, c.hardAds, c.challengeAds),
            c.open);
    }
}

TEST_F(StartScreenTest, LockedModesOpenTheirPanelAndPureChallengeStartsAnyway) {
    Make(true);
    GiveMissionCounters(*game);
    SaveManager::LoadedSave().InitialTutorialSeen = true;
    splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
    Run(0.5);
    // The lock icons are indexed apart from the mode values: 0 is checked for Normal further down
    // and 2 for Challenge here.
    EXPECT_TRUE(splash().unlock[2]->active) << "Challenge shows its lock";
    Press("SplashScreenUI.ChallengeBTN_OnClick");
    EXPECT_TRUE(splash().lockPanel->panel->active);
    EXPECT_EQ(splash().lockPanel->quality, GameBoardLevel::Challenge);
    EXPECT_NE(splash().lockPanel->context->text.find("<color=red>0</color>"), std::string::npos)
        << splash().lockPanel->context->text;
    Press("LockPanel.Close");
    // The save has no sixteens or videos, counts at which IsUnlock keeps this mode closed, so the
    // button must start it without that condition.
    Press("SplashScreenUI.PureChallengeBtnClick");
    Run(2.0);
    EXPECT_EQ(board().BoardLevel, GameBoardLevel::PureChallenge);
    EXPECT_FALSE(board().IsPaused());
    EXPECT_EQ(AchievementCount(*game, "4"), 1);
}

TEST_F(StartScreenTest, WatchingFiveVideosOnTheLockPanelOpensNormal) {
    Make(true);
    GiveMissionCounters(*game);
    splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
    Run(0.5);
    Press("SplashScreenUI.ClassicBTN_OnClick");
    Press("SplashScreenUI.ClassicNormalBtnClick");
    ASSERT_TRUE(splash().lockPanel->panel->active);
    game->Ads().desktopVideo = AdsModify::DesktopVideo::Skip;
    Press("LockPanel.OnClickAds");
    EXPECT_EQ(SaveManager::LoadedSave().NormaltotalAds, 0) << "a skipped video does not count";
    game->Ads().desktopVideo = AdsModify::DesktopVideo::Complete;
    // Four completed videos are one short of the five Normal needs, so the panel stays open and
    // shows 4 in red; the next one closes it.
    for (int i = 0; i < 4; ++i) Press("LockPanel.OnClickAds");
    EXPECT_TRUE(splash().lockPanel->panel->active);
    EXPECT_NE(splash().lockPanel->context->text.find("<color=red>4</color>"), std::string::npos)
        << splash().lockPanel->context->text;
    Press("LockPanel.OnClickAds");
    EXPECT_FALSE(splash().lockPanel->panel->active) << "the panel closes once the mode is open";
    EXPECT_FALSE(splash().unlock[0]->active);
    EXPECT_EQ(SavedRecord().NormaltotalAds, 5);
    // One skipped and five completed videos make six requests, while the saved total above is
    // five.
    EXPECT_EQ(MissionCount(*game, 4), 6) << "every request counts, skipped or not";
}

TEST_F(StartScreenTest, AboutUsFromTheStartScreenClosesWithoutStartingTheBoard) {
    Make(true);
    splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
    Run(0.5);
    Press("SplashScreenUI.AboutUsBTN_OnClick");
    Run(0.5);
    ASSERT_EQ(Popup(), "AboutUsRegion");
    game->GetInput().PressKey(engine::Key::Escape);
    // Three seconds leave time for a delayed resume to show itself, as closing a popup during play
    // would start the board again.
    Run(3.0);
    EXPECT_FALSE(page().ShowingPopup());
    EXPECT_TRUE(board().IsPaused()) << "the board stays still behind the start screen";
}

TEST_F(StartScreenTest, OnlyWebAddressesAreOpened) {
    Make(true);
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/terms", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.org/x y", false},
        {"https://a.org/\n", false},
        {"ftp://example.org", false},
        {"", false},
    };
    for (const auto& [url, accepted] : cases) EXPECT_EQ(UrlOpener::OpenUrl(url), accepted) << url;
    // Only the two accepted addresses are recorded as requests; a rejected one must leave no trace
    // in the list.
    EXPECT_EQ(game->Links().requests.size(), 2u);
}

}  // namespace
}  // namespace tilerise::test
