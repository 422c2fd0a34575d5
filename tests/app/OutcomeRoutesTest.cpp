// The board's outcomes reach the sound, the haptics, the HUD and the score panel through the
// game's routes.
#include "common/GameWorld.h"
#include "presentation/SoundControl.h"

namespace tilerise::test {
namespace {

using OutcomeRoutesTest = GameWorld;

TEST_F(OutcomeRoutesTest, AMergeByMoveSoundsBuzzesAndScoresOnThePanel) {
    // The two 3s at the left end of the bottom row are the pair to be merged into a 4.
    Play(GameBoardLevel::Easy, {{3, 3, 0, 0, 1, 1}});
    HoldRows();
    // Counts are taken after the setup, so only what the merge itself adds is compared.
    const int taps = game->Sound().tapCount;
    const int merges = game->Sound().combineCount;
    const int buzzes = game->Haptics().Count(HapticMoment::CombinedInCoors);
    Press(0, 0);
    Frame();
    MoveTo(1.0f, 0);
    Frame();
    // Without the merge the counts below would mean nothing, so the test stops here.
    ASSERT_EQ(At(1, 0), 4);
    EXPECT_EQ(game->Sound().tapCount, taps + 1);
    EXPECT_EQ(game->Sound().combineCount, merges + 1);
    EXPECT_EQ(game->Haptics().Count(HapticMoment::CombinedInCoors), buzzes + 1);
    EXPECT_EQ(game->Scores().currentScore, board().CurrentScore);
    EXPECT_EQ(game->Scores().currentBestValue, 4);
    Release();
    Frame();
}

TEST_F(OutcomeRoutesTest, TheRowTimerMovesTheTimeBarAndTicksInItsLastSeconds) {
    Play(GameBoardLevel::Hard);
    // One second takes the timer from 5.5 to about 4.5, past the whole second 5 once, and one tick
    // is expected.
    board().timeUntilNewRow = 5.5f;
    const int ticks = game->Haptics().Count(HapticMoment::GameTimerTick);
    Run(1.0, 0.05);
    EXPECT_EQ(game->Haptics().Count(HapticMoment::GameTimerTick) - ticks, 1);
    // The bar is compared with the board's own remaining share, so the test does not depend on the
    // exact row time.
    EXPECT_FLOAT_EQ(game->HUD().timeSliderValue,
                    board().timeUntilNewRow / board().CurrentNewRowDelta());
    EXPECT_EQ(game->HUD().modeText, Local::Localize("困难模式"));
}

TEST_F(OutcomeRoutesTest, TheMusicSwitchReachesTheMusic) {
    struct Music : SoundOutput {
        bool playing = false;
        void Play(SoundClip) override {}
        void PlayMusic() override { playing = true; }
        void PauseMusic() override { playing = false; }
        bool MusicPlaying() const override { return playing; }
    } music;
    game->Sound().SetOutput(&music);
    game->Sound().StartBgMusic();
    ASSERT_TRUE(music.playing);
    game->Popups().OnMusicSettingClick();
    EXPECT_FALSE(music.playing);
    game->Popups().OnMusicSettingClick();
    EXPECT_TRUE(music.playing);
    // The game outlives this local object, so its pointer has to be dropped before the test body
    // ends.
    game->Sound().SetOutput(nullptr);
}

}  // namespace
}  // namespace tilerise::test
