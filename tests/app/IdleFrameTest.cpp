// The window's frame pacing, run against a manual clock: a game in play steps and draws 60
// times a second even when nothing holds it back (no vsync); a game at rest steps a few
// times a second and draws only when its picture changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "app/Game.h"
#include "app/StillFrames.h"
#include "common/TempFolder.h"
#include "platform/sdl/FramePacer.h"
#include "presentation/ScreenFit.h"
#include "screens/HudTree.h"
#include "state/SaveManager.h"

namespace tilerise {
namespace {

using sdl::FramePacer;

class IdleFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        const auto settings = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
        ASSERT_TRUE(settings) << error;
        GameOptions options;
        options.dataFolder = folder_.Path();
        options.contentFolder = TILERISE_DATA_DIR;
        options.fromStart = true;
        game_ = std::make_unique<Game>(*settings, options);
        hud_ = std::make_unique<HudTree>(game_->Ui(), &game_->Themes());
        const ScreenLayout layout = ScreenFit().Compute(540, 960, 6, 6);
        game_->uiPixelsPerUnit = layout.pixelsPerUnit;
        hud_->Build(layout);
    }
    void TearDown() override {
        hud_.reset();
        game_.reset();
    }

    struct Tally {
        int steps = 0;
        int draws = 0;
        int busiestSecond = 0;  // the most steps that began within any one second
    };

    // Runs frames the way the window does for `seconds` of the manual clock: each frame's own
    // work takes 2 ms, then the pacer's waits pass with no event to end them early.
    Tally Run(double seconds) {
        Tally tally;
        std::deque<double> lastSecond;
        const double end = now_ + seconds;
        while (now_ < end) {
            const double dt = std::min(now_ - lastStep_, 1.0 / 3.0);
            lastStep_ = now_;
            game_->Update(dt);
            hud_->Sync(&game_->HUD(), &game_->Scores(), &game_->Countdown(), &game_->Popups(),
                       static_cast<int>(game_->GetBoard().BoardLevel));
            if (pacer_.ShouldDraw(now_, still_.Changed(*game_, false), true)) {
                still_.Drawn();
                ++tally.draws;
            }
            game_->EndOfFrame();
            ++tally.steps;
            lastSecond.push_back(now_);
            // A second holds the frames after its first instant up to its last.
            while (lastSecond.front() <= now_ - 1.0 + 1e-6) lastSecond.pop_front();
            tally.busiestSecond =
                std::max(tally.busiestSecond, static_cast<int>(lastSecond.size()));
            now_ += 0.002;
            now_ += pacer_.WaitAfter(now_);
            now_ += pacer_.RestAfter(now_);
        }
        return tally;
    }
    void Press(const char* name) { ASSERT_TRUE(game_->Ui().Press(name)) << name; }

    TempFolder folder_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<HudTree> hud_;
    FramePacer pacer_;
    StillFrames still_;
    double now_ = 100.0;
    double lastStep_ = 100.0;
};

TEST_F(IdleFrameTest, PlayRunsAtSixtyAndThePausePopupRests) {
    SaveManager::LoadedSave().InitialTutorialSeen = true;
    Press("SplashScreenUI.OnAgreementToggleChange");
    Press("SplashScreenUI.OnEnterGameBtnClick");
    Run(1.5);
    // The start screen, settled, rests.
    Tally start = Run(10.0);
    EXPECT_LE(start.steps, 10 * FramePacer::RestingStepsPerSecond + 1);
    EXPECT_LE(start.draws, 10 / FramePacer::RedrawAtRestSeconds + 1);

    Press("SplashScreenUI.ClassicBTN_OnClick");
    Press("SplashScreenUI.ClassicEasyBtnClick");
    Run(4.0);
    ASSERT_FALSE(game_->GetBoard().IsPaused());
    const Tally play = Run(5.0);
    EXPECT_NEAR(play.steps, 5 * 60, 2);
    EXPECT_EQ(play.draws, play.steps) << "every frame of play is drawn";
    EXPECT_LE(play.busiestSecond, 60);

    Press("MainUI.PauseBTN_OnClick");
    // The popup's fade-in is drawn at the full rate.
    const Tally opening = Run(0.3);
    EXPECT_GE(opening.draws, 10);
    Run(1.0);
    ASSERT_EQ(game_->Popups().ShownRegionTypeName(), "PausedRegion");
    const Tally paused = Run(10.0);
    EXPECT_LE(paused.steps, 10 * FramePacer::RestingStepsPerSecond + 1);
    EXPECT_LE(paused.draws, 10 / FramePacer::RedrawAtRestSeconds + 1);
    EXPECT_GE(paused.draws, 4) << "the picture is still drawn again now and then";

    // A switch pressed on the popup shows at once.
    Press("PausedRegion.SoundBTN_OnClick");
    EXPECT_EQ(Run(0.01).draws, 1);
    EXPECT_LE(Run(10.0).busiestSecond, 60);
}

TEST_F(IdleFrameTest, TheTutorialsHandIsDrawnAtTheFullRateOverItsPausedBoard) {
    Press("SplashScreenUI.OnAgreementToggleChange");
    Press("SplashScreenUI.OnEnterGameBtnClick");
    Run(1.5);
    Press("SplashScreenUI.ClassicBTN_OnClick");
    Press("SplashScreenUI.ClassicEasyBtnClick");
    const Tutorial& script = game_->Tutorials().Script();
    for (int i = 0; i < 600 && script.step < 7; ++i) Run(0.01);
    ASSERT_EQ(script.step, 7) << "the hand shows the first move";
    ASSERT_TRUE(game_->GetBoard().IsPaused());
    // Only the hand moves now: it glides along the move and fades while the board waits.
    const Tally fading = Run(0.15);
    EXPECT_GE(fading.steps, 8);
    EXPECT_EQ(fading.draws, fading.steps);
}

TEST_F(IdleFrameTest, AHiddenWindowIsNeverDrawnAndStillStepsSlowly) {
    FramePacer pacer;
    int draws = 0, steps = 0;
    for (double now = 0.0; now < 10.0; ++steps) {
        draws += pacer.ShouldDraw(now, true, false);
        now += 0.001;
        now += pacer.WaitAfter(now);
        now += pacer.RestAfter(now);
    }
    EXPECT_EQ(draws, 0);
    EXPECT_LE(steps, 10 * FramePacer::RestingStepsPerSecond + 1);
}

}  // namespace
}  // namespace tilerise
