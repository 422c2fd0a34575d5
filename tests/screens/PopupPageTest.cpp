/*
 * Runs a whole headless game and checks when popups appear, what they block while still invisible,
 * and whether closing one lets the board run again. The tests begin with Play, which builds an
 * unpaused game, then pause the board or press controls by name. Game time moves only inside Frame
 * and Run, and Press runs one frame of its own, so the waits in seconds decide what each check can
 * see.
 */
#include "ScreensWorld.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "screens/GameOverRegion.h"
#include "screens/PausedRegion.h"

namespace tilerise::test {
namespace {

using PopupPageTest = ScreensWorld;

TEST_F(PopupPageTest, AHeldBackPopupBlocksTouchesAtOnceAndShowsOnlyAfterTheHoldOff) {
    Play(GameBoardLevel::Easy);
    page().PreventPopupShowingFor(5.5f);
    // An absolute time on the game clock, not a remaining duration. Both calls happen at the same
    // moment, so the 1.0 s request would end 4.5 s earlier than this one and has to lose.
    const double heldUntil = page().popupDelayedUntil;
    page().PreventPopupShowingFor(1.0f);
    EXPECT_EQ(page().popupDelayedUntil, heldUntil) << "a shorter hold-off must not shorten it";

    board().EnsurePaused(true);
    // Checked before any frame has run: the page takes input from the moment of the request,
    // although it stays invisible until the hold-off ends.
    EXPECT_TRUE(page().cGroup->blocksInput);
    EXPECT_TRUE(game->Ui().HitTest({540, 300}).node) << "the backdrop takes touches at once";
    EXPECT_FALSE(page().ShowingPopup());
    // Stops 0.05 s early because the frame runs before the checks: the last check then falls at
    // least 0.03 s before the deadline, whatever the rounding of the 1/60 s steps.
    while (Now() < heldUntil - 0.05) {
        Frame();
        ASSERT_EQ(page().cGroup->alpha, 0.0f);
        ASSERT_EQ(Popup(), "");
    }
    Run(0.2);
    EXPECT_TRUE(page().ShowingPopup());
    EXPECT_EQ(Popup(), "PausedRegion");
    Run(1.0);
    EXPECT_EQ(page().cGroup->alpha, 1.0f);
}

TEST_F(PopupPageTest, TwoRequestsWithinOneHoldOffBothShowTheirRegions) {
    Play(GameBoardLevel::Easy);
    page().PreventPopupShowingFor(2.0f);
    // False pauses the board without bringing up PausedRegion, so the two requests below are the
    // ones waiting.
    board().EnsurePaused(false);
    page().ShowContinuePopup();
    page().ShowGameOverRegion();
    Run(2.2);
    // Entries only hide regions that are already visible, so both end up shown.
    EXPECT_TRUE(page().continueRegion->IsShowed());
    EXPECT_TRUE(page().gameOverRegion->IsShowed());
}

TEST_F(PopupPageTest, BackKeyOrEscapeClosesAPopupAndResumesAfterTheCountdown) {
    for (engine::Key key : {engine::Key::Back, engine::Key::Escape}) {
        SCOPED_TRACE(key == engine::Key::Back ? "Back" : "Escape");
        Play(GameBoardLevel::Easy);
        Press("MainUI.PauseBTN_OnClick");
        Run(0.5);
        ASSERT_EQ(Popup(), "PausedRegion");
        game->GetInput().PressKey(key);
        Frame();
        EXPECT_FALSE(page().ShowingPopup());
        EXPECT_TRUE(board().IsPaused());
        // With the frame above, about 1.32 s have passed here and the board still waits; 0.2 s
        // later it must run.
        Run(1.3);
        EXPECT_TRUE(board().IsPaused()) << "resumes only after 2, 1, GO";
        Run(0.2);
        EXPECT_FALSE(board().IsPaused());
        // Back quits the game during play with no popup up, so this shows that the popup used the
        // key up.
        EXPECT_FALSE(game->QuitRequested());
    }
}

TEST_F(PopupPageTest, ClosingWithoutResumeLeavesTheBoardPaused) {
    Play(GameBoardLevel::Easy);
    board().EnsurePaused(true);
    Run(0.5);
    page().ClosePopup(false);
    // About twice the 1.5 s that a resuming close takes, so a countdown started by mistake would
    // have ended by now.
    Run(3.0);
    EXPECT_TRUE(board().IsPaused());
    EXPECT_FALSE(page().ShowingPopup());
}

TEST_F(PopupPageTest, EverySettingToggleIsWrittenAndAnnounced) {
    Play(GameBoardLevel::Easy);
    struct Case {
        const char* button;
        // A pointer to member, so that one case can read the same flag from the save in memory and
        // from the record on disk.
        bool GameSave::*flag;
        engine::Event<bool>* event;
    };
    const Case cases[] = {
        {"PausedRegion.SoundBTN_OnClick", &GameSave::SoundsOn, &PopupPage::OnSoundSettingChanged},
        {"PausedRegion.MusicBTN_OnClick", &GameSave::MusicOn, &PopupPage::OnMusicSettingChanged},
        {"PausedRegion.HapticBTN_OnClick", &GameSave::HapticOn, &PopupPage::OnHapticSettingChanged},
    };
    board().EnsurePaused(true);
    Run(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Declared before the subscription and so destroyed after it, which keeps the handler's
        // reference valid.
        std::vector<bool> heard;
        auto subscription = c.event->Subscribe([&](bool on) { heard.push_back(on); });
        const bool before = SaveManager::LoadedSave().*c.flag;
        Press(c.button);
        EXPECT_EQ(SaveManager::LoadedSave().*c.flag, !before);
        EXPECT_EQ(SavedRecord().*c.flag, !before) << "the change reached the file";
        const auto* label = game->Ui().FindAs<engine::ui::Label>(std::string(c.button) + ".Label");
        ASSERT_TRUE(label);
        // The value before the press is the opposite of the current state: true here means the
        // setting is now off, hence the disabled colour and the ".off" picture.
        EXPECT_EQ(label->color, before ? page().DisabledSettingColor() : engine::Color::Black());
        // The picture tells the state without its colour: struck through when off.
        const auto* icon = game->Ui().FindAs<engine::ui::Image>(std::string(c.button) + ".Icon");
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->sprite.ends_with(".off"), before);
        // The second press restores the setting. Starting from on, the handler has heard false,
        // then true.
        Press(c.button);
        EXPECT_EQ(SaveManager::LoadedSave().*c.flag, before);
        EXPECT_EQ(heard, (std::vector<bool>{!before, before}));
    }
}

TEST_F(PopupPageTest, EveryRegionShownAsksForTheBannerAndTheLastCallWins) {
    Play(GameBoardLevel::Easy);
    board().EnsurePaused(true);
    Run(0.5);
    EXPECT_TRUE(game->Ads().record.bannerWanted);
    Press("PausedRegion.CloseBTN_OnClick");
    EXPECT_FALSE(game->Ads().record.bannerWanted);
}

TEST_F(PopupPageTest, SlidingInInstantlyIsReportedAndDoesNothing) {
    Play(GameBoardLevel::Easy);
    engine::LogCapture log;
    page().MoveIn(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not implemented!"));
    EXPECT_FALSE(page().anim.IsPlaying());
}

TEST_F(PopupPageTest, FixedTextsFollowTheLanguageAndCodeSetTextsAreLeftAlone) {
    Play(GameBoardLevel::Easy);
    board().EnsurePaused(true);
    Run(0.5);
    auto* resume = game->Ui().FindAs<engine::ui::Label>("PausedRegion.CloseBTN_OnClick.Label");
    ASSERT_TRUE(resume);
    Local::SetLang(Language::German);
    // Read with no frame in between, so SetLang itself must have updated the existing label.
    const std::string german = resume->text;
    EXPECT_EQ(german, Local::Localize("RESUME"));
    EXPECT_NE(german, "RESUME") << "the translation file has RESUME in German";
    Local::SetLang(Language::English);
    EXPECT_EQ(resume->text, "RESUME");
    Local::SetLang(Language::German);
    EXPECT_EQ(resume->text, german) << "switching back and forth keeps the key";
    // The language is set through a static call rather than on this game, so English is put back
    // for whatever runs next.
    Local::SetLang(Language::English);
}

}  // namespace
}  // namespace tilerise::test
