/*
 * Checks how merges reported to the haptic bridge are counted and when two of them become a
 * streak. Reports go through static functions, the counts are read from the fixture's bridge, and
 * a manual clock sets the time between merges.
 */
#include "presentation/HapticBridge.h"

#include <gtest/gtest.h>

#include "common/FreshSave.h"
#include "engine/Clock.h"

namespace tilerise {
namespace {

class HapticBridgeTest : public ::testing::Test {
  protected:
    void MergeAt(double time, int column) {
        // Tick takes a step, not a point in time, so a test must give its merge times in rising
        // order.
        clock.Tick(time - clock.Time());
        HapticBridge::CombinedInCoors({column, 2}, 5);
    }
    int Streaks() const { return haptics.Count(HapticMoment::CombinedStreak); }

    FreshSave save;
    engine::ManualClock clock;
    HapticBridge haptics{clock};
};

TEST_F(HapticBridgeTest, TwoMergesInAColumnWithinTheWindowCompleteAStreak) {
    MergeAt(1.00, 3);
    MergeAt(1.10, 3);
    EXPECT_EQ(Streaks(), 1);
    // The completed streak's record is gone: the third merge starts a new one.
    MergeAt(1.15, 3);
    EXPECT_EQ(Streaks(), 1);
    MergeAt(1.25, 3);
    EXPECT_EQ(Streaks(), 2);
    EXPECT_EQ(haptics.Count(HapticMoment::CombinedInCoors), 4);
}

TEST_F(HapticBridgeTest, StreaksNeedTheSameColumnAndExpire) {
    MergeAt(1.00, 3);
    MergeAt(1.05, 4);
    EXPECT_EQ(Streaks(), 0);
    MergeAt(1.30, 3);  // 0.30 s after the first merge in column 3: too late
    EXPECT_EQ(Streaks(), 0);
    // The late merge at 1.30 s opened a new record, and this one completes it.
    MergeAt(1.46, 3);  // 0.16 s after the previous one
    EXPECT_EQ(Streaks(), 1);
    // Column 4's record from 1.05 s has expired as well, so nothing is left.
    EXPECT_EQ(haptics.combinations.size(), 0u);
}

TEST_F(HapticBridgeTest, TheHapticSwitchSilencesEveryMoment) {
    save.Save().HapticOn = false;
    MergeAt(1.00, 3);
    MergeAt(1.05, 3);
    HapticBridge::ButtonClick();
    HapticBridge::Reached16();
    for (int m = 0; m < static_cast<int>(HapticMoment::Count); ++m) {
        EXPECT_EQ(haptics.Count(static_cast<HapticMoment>(m)), 0) << m;
    }
    // Merges made while the switch is off leave no record that a later merge could complete.
    EXPECT_TRUE(haptics.combinations.empty());

    save.Save().HapticOn = true;
    HapticBridge::ButtonClick();
    EXPECT_EQ(haptics.Count(HapticMoment::ButtonClick), 1);
}

}  // namespace
}  // namespace tilerise
