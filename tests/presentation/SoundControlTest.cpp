/*
 * Drives the sound control with a hand-stepped clock and a fake output that notes which clip
 * played at which clock time and whether music runs. The tests flip the switches directly in the
 * save, call the control as the game would, and read back what the output recorded. A delayed
 * sound appears there only after RunUntil has moved past its moment, because frames have to pass
 * for queued sounds to start.
 */
#include "presentation/SoundControl.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/FreshSave.h"
#include "engine/Clock.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "presentation/ButtonSound.h"

namespace tilerise {
namespace {

class RecordingOutput : public SoundOutput {
  public:
    explicit RecordingOutput(const engine::Clock& clock) : clock_(clock) {}
    void Play(SoundClip clip) override { played.push_back({clip, clock_.Time()}); }
    void PlayMusic() override {
        ++musicStarts;
        // The flag shows the state and the counters show the calls, so a needless second start or
        // pause is visible even when the state stays the same.
        playing = true;
    }
    void PauseMusic() override {
        ++musicPauses;
        playing = false;
    }
    bool MusicPlaying() const override { return playing; }

    struct Played {
        SoundClip clip;
        double time;
    };
    std::vector<Played> played;
    int musicStarts = 0, musicPauses = 0;
    bool playing = false;

  private:
    const engine::Clock& clock_;
};

class SoundControlTest : public ::testing::Test {
  protected:
    // The constructor body runs after all members exist, so output is ready here although it is
    // declared after sound.
    SoundControlTest() { sound.SetOutput(&output); }

    // Runs frames of `dt` until the clock reaches `until`.
    void RunUntil(double until, double dt = 0.01) {
        // The small tolerance absorbs rounding in the summed steps: a hundred steps of 0.01 may
        // end a hair below 1.0, and without it one more frame would run. The clock moves before
        // the update so that routines see the new time.
        while (clock.Time() < until - 1e-9) {
            clock.Tick(dt);
            scheduler.Update();
        }
    }

    FreshSave save;
    // Members are built in declaration order: the clock goes into the scheduler and the output,
    // and the scheduler into the control, so the clock has to come first.
    engine::ManualClock clock;
    engine::RoutineScheduler scheduler{clock};
    SoundControl sound{scheduler};
    RecordingOutput output{clock};
};

TEST_F(SoundControlTest, MergesInABurstAreSpacedApart) {
    RunUntil(1.0);
    for (int i = 0; i < 5; ++i) sound.OnCellCombined();
    RunUntil(1.12);
    // One more merge while the queue is still running goes after the last queued one.
    sound.OnCellCombined();
    RunUntil(3.0);
    sound.OnCellCombined();

    // The five merges at 1.0 take slots 0.05 apart, up to 1.20. The merge at 1.12 finds 1.20 still
    // waiting and gets 1.25. By 3.0 the queue is empty, so the last one plays at once.
    const double expected[] = {1.0, 1.05, 1.10, 1.15, 1.20, 1.25, 3.0};
    ASSERT_EQ(output.played.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(output.played[i].clip, SoundClip::CellCombine);
        // A delayed sound starts at the first frame on or after its time.
        EXPECT_GE(output.played[i].time, expected[i] - 1e-6) << i;
        EXPECT_LT(output.played[i].time, expected[i] + 0.01 + 1e-6) << i;
    }
}

TEST_F(SoundControlTest, TheSoundsSwitchIsReadAtEachSound) {
    engine::ui::Button button("Retry");
    ButtonSound clickSound(button, sound);

    save.Save().SoundsOn = false;
    sound.OnTileTap();
    button.Click();
    sound.OnCellCombined();
    // Time runs on before the check so that a merge sound that was merely delayed, not dropped,
    // would show up too.
    RunUntil(1.0);
    EXPECT_TRUE(output.played.empty());

    save.Save().SoundsOn = true;
    sound.OnTileTap();
    button.Click();
    sound.OnCellCombined();
    RunUntil(2.0);
    ASSERT_EQ(output.played.size(), 3u);
    EXPECT_EQ(output.played[0].clip, SoundClip::Tap);
    EXPECT_EQ(output.played[1].clip, SoundClip::Tap);
    EXPECT_EQ(output.played[2].clip, SoundClip::CellCombine);
}

TEST_F(SoundControlTest, MusicFollowsItsSwitch) {
    save.Save().MusicOn = false;
    sound.StartBgMusic();
    EXPECT_EQ(output.musicStarts, 0);

    save.Save().MusicOn = true;
    sound.StartBgMusic();
    EXPECT_TRUE(output.playing);

    sound.MusicSettingChanged(false);
    EXPECT_FALSE(output.playing);
    sound.MusicSettingChanged(false);
    EXPECT_EQ(output.musicPauses, 1);

    sound.MusicSettingChanged(true);
    EXPECT_TRUE(output.playing);
    // Already playing: not restarted.
    sound.MusicSettingChanged(true);
    // One start comes from StartBgMusic with the switch on, the other from the first change back
    // to true. The start with the switch off and the repeated change add none.
    EXPECT_EQ(output.musicStarts, 2);
}

}  // namespace
}  // namespace tilerise
