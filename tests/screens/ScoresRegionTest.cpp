/*
 * Checks the score panel's label texts, timing and saved best score without a running game. The
 * tests call the panel's setters and read its labels back. Instant setters show within the call,
 * while delayed ones wait on the scheduler and land only as Frame moves the manual clock. The
 * current language is shared static state, so the test that changes it sets it back.
 */
#include "screens/ScoresRegion.h"

#include <gtest/gtest.h>

#include "common/TempFolder.h"
#include "engine/Clock.h"
#include "engine/Routine.h"
#include "presentation/Local.h"
#include "presentation/SystemLocale.h"

namespace tilerise {
namespace {

// Members are built in declaration order and destroyed in reverse, so the folder, clock and
// scheduler must stay above the members that are given them.
struct ScoresRegionTest : ::testing::Test {
    void Frame(double dt) {
        // The clock moves first, so a wait that ends within this step is over when the scheduler
        // runs.
        clock.Tick(dt);
        scheduler.Update();
        scheduler.UpdateEndOfFrame();
    }
    TempFolder folder;
    engine::PreferenceStore prefs{folder / "preferences.json"};
    engine::ManualClock clock;
    engine::RoutineScheduler scheduler{clock};
    ScoresRegion panel{scheduler, &prefs};
};

TEST_F(ScoresRegionTest, LabelsReadAsTheirUntranslatedFormats) {
    panel.SetCurrentScore(12345);
    EXPECT_EQ(panel.currentScoreLabel.text, "SCORE   12345");
    panel.SetBestScore(500);
    EXPECT_EQ(panel.bestScoreLabel.text, "HIGH   500");

    struct Case {
        int value, count;
        const char* text;
    };
    // Below 16 the count is left out, so 12 with a count of 5 still reads as plain 12; 16 with 3
    // gives 16x03.
    for (const Case& c : {Case{9, 0, "09   HIGH "}, Case{12, 5, "12   HIGH "},
                          Case{16, 3, "16x03  HIGH"}, Case{16, 12, "16x12  HIGH"}}) {
        panel.SetBestMaxInstant(c.value, c.count);
        EXPECT_EQ(panel.bestMaxLabel.text, c.text);
    }

    panel.SetCurrentBestValue(7, 0.0f);
    EXPECT_EQ(panel.currentBestValueLabel.text, "07");
    EXPECT_EQ(ScoresRegion::Format00(123), "123");

    panel.SetGameMaxCountInstant(1);
    EXPECT_TRUE(panel.gameMaxCountLabel.shown && panel.gameMaxCountTitleLabel.shown);
    EXPECT_EQ(panel.gameMaxCountLabel.text, "16x01  SCORE");
    panel.SetGameMaxCountInstant(0);
    EXPECT_FALSE(panel.gameMaxCountLabel.shown || panel.gameMaxCountTitleLabel.shown);
}

TEST(ScoresRegionFormatTest, TwoDigitValuesPadOnlyASingleDigit) {
    struct Case {
        int value;
        const char* text;
    };
    // Only 0 to 9 gain a leading zero; -5 keeps its sign and single digit.
    for (const Case& c : {Case{0, "00"}, Case{7, "07"}, Case{10, "10"}, Case{123, "123"},
                          Case{-5, "-5"}, Case{-12, "-12"}}) {
        EXPECT_EQ(ScoresRegion::Format00(c.value), c.text) << c.value;
    }
}

// The score formats as translated, with the number where "{1}" stands (as often as it does)
// and a space for "{0}", in whatever language is current when a score is set.
TEST_F(ScoresRegionTest, ScoreLabelsFollowTheirTranslationIntoEveryLanguage) {
    SystemLocale::ScopedSource deviceLocale{[] { return std::string("de_DE.UTF-8"); }};
    Local local;
    local.jsonData = R"({"list": [
      {"original": "SCORE {0} {1}", "translations": [
        {"text": "PUNKTE{0}{1}", "lang": "German"}, {"text": "{1} /{0}{1}", "lang": "Spanish"},
        {"text": "СЧЁТ", "lang": "Russian"}]},
      {"original": "HIGH {0} {1}", "translations": [
        {"text": "REKORD{0}:{0}{1}", "lang": "German"}]}]})";
    local.Init();
    struct Case {
        Language lang;
        int score;
        const char* current;
        const char* best;
    };
    // The Spanish format uses the number twice, so 7 gives "7 / 7", and the Russian one has no
    // "{1}", so 90 is dropped. "HIGH" is translated into German alone and falls back to the
    // original elsewhere. German returns last to show that a switch back takes effect.
    for (const Case& c : {Case{Language::German, 40, "PUNKTE 40", "REKORD : 40"},
                          Case{Language::German, 1250, "PUNKTE 1250", "REKORD : 1250"},
                          Case{Language::Spanish, 7, "7 / 7", "HIGH   7"},
                          Case{Language::Russian, 90, "СЧЁТ", "HIGH   90"},
                          Case{Language::English, 3, "SCORE   3", "HIGH   3"},
                          Case{Language::German, 5, "PUNKTE 5", "REKORD : 5"}}) {
        Local::SetLang(c.lang);
        panel.SetCurrentScore(c.score);
        panel.SetBestScore(c.score);
        EXPECT_EQ(panel.currentScoreLabel.text, c.current) << LanguageName(c.lang);
        EXPECT_EQ(panel.bestScoreLabel.text, c.best) << LanguageName(c.lang);
    }
    // German is still current here, so the untranslated text comes from the disabled Local and not
    // from the language.
    local.SetEnabled(false);
    panel.SetCurrentScore(8);
    EXPECT_EQ(panel.currentScoreLabel.text, "SCORE   8");
    Local::currentLang = Language::English;
}

TEST_F(ScoresRegionTest, BestScoreIsRememberedOnDiskAtOnce) {
    panel.SetBestScore(777);
    // A second store reads the file while the first is still alive, so the value cannot depend on
    // a write at destruction.
    engine::PreferenceStore reread{folder / "preferences.json"};
    EXPECT_EQ(reread.GetInt("HighScore"), 777);
}

TEST_F(ScoresRegionTest, DelayedChangesLandWhenTheirOwnDelayEnds) {
    panel.SetBestMax(10, 0, 0.0f);
    EXPECT_EQ(panel.bestMaxLabel.text, "10   HIGH ");  // within the call

    panel.SetBestMax(11, 0, 0.8f);
    panel.SetCurrentBestValue(13, 0.3f);
    // Both changes are pending at once. The clock reaches 0.25, 0.35, 0.75 and 0.85 s, so the 0.3
    // s change lands in the second frame and the 0.8 s change in the fourth.
    Frame(0.25);
    EXPECT_EQ(panel.currentBestValueLabel.text, "");
    Frame(0.1);
    EXPECT_EQ(panel.currentBestValueLabel.text, "13");
    EXPECT_EQ(panel.bestMaxLabel.text, "10   HIGH ");
    Frame(0.4);  // 0.75 s
    EXPECT_EQ(panel.bestMaxLabel.text, "10   HIGH ");
    Frame(0.1);
    EXPECT_EQ(panel.bestMaxLabel.text, "11   HIGH ");
}

TEST_F(ScoresRegionTest, GameMaxCountExpandsToExactlyItsPeakAndBack) {
    panel.SetGameMaxCount(2, 0.5f);
    Frame(0.4);
    EXPECT_FALSE(panel.gameMaxCountLabel.shown);
    float peak = 0.0f;
    // Sixty frames cover 0.96 s, enough for the last 0.1 s of the delay and the whole animation.
    // The peak is sampled once a frame, so the scale must land on 1.4 in some frame and not step
    // past it.
    for (int frame = 0; frame < 60; ++frame) {
        Frame(0.016);
        peak = std::max(peak, panel.gameMaxCountLabel.scale);
    }
    EXPECT_TRUE(panel.gameMaxCountLabel.shown);
    EXPECT_EQ(panel.gameMaxCountLabel.text, "16x02  SCORE");
    EXPECT_FLOAT_EQ(peak, 1.4f);
    EXPECT_EQ(panel.gameMaxCountLabel.scale, 1.0f);
}

TEST_F(ScoresRegionTest, NewGameSetsEveryLabelAtOnce) {
    panel.SetAllInstant(0, 40, 16, 2, 9, 0);
    EXPECT_EQ(panel.bestScoreLabel.text, "HIGH   0");
    EXPECT_EQ(panel.currentScoreLabel.text, "SCORE   40");
    EXPECT_EQ(panel.bestMaxLabel.text, "16x02  HIGH");
    EXPECT_EQ(panel.currentBestValueLabel.text, "09");
    EXPECT_FALSE(panel.gameMaxCountLabel.shown);
}

}  // namespace
}  // namespace tilerise
