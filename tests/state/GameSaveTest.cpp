/*
 * Checks the rules a GameSave applies when results are reported to it: best tile, max count and
 * best score kept apart for the five modes, the popup event a new best tile can raise, and the
 * share of a score paid into rewardScore. The fixture subscribes to two events of GameSave and
 * turns what arrives into plain fields. A test then calls a setter and compares those fields and
 * the record with a table of expected values.
 */
#include "state/GameSave.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/Event.h"

namespace tilerise {
namespace {

constexpr GameBoardLevel kModes[] = {GameBoardLevel::Easy, GameBoardLevel::Normal,
                                     GameBoardLevel::Hard, GameBoardLevel::Challenge,
                                     GameBoardLevel::PureChallenge};
// None of the five modes above. With it the setters must change nothing, the getters return 0 and
// the reward share is 0.
const auto kNoMode = static_cast<GameBoardLevel>(5);

// Records what the save record reports: the reward popups it makes due and the reward points
// it counts.
class GameSaveTest : public ::testing::Test {
  protected:
    std::optional<int> rewardPopupLevel;
    std::size_t rewardPopups = 0;
    int rewardPointsReported = 0;
    // Both subscriptions are declared after the fields their callbacks write, so they are
    // destroyed before those fields.
    engine::Subscription popupDue_ = GameSave::OnRewardPopupDue.Subscribe([this](int level) {
        rewardPopupLevel = level;
        ++rewardPopups;
    });
    engine::Subscription pointsSaved_ = GameSave::OnRewardScoreSaved.Subscribe(
        [this](int amount) { rewardPointsReported += amount; });
};

TEST_F(GameSaveTest, ABestTileLeavingSevenToFifteenAsksForTheNextRewardPopup) {
    struct Case {
        int from, to;
        std::optional<int> popup;
    };
    // The popup depends on the tile being left, not on the new one: leaving 9 asks for level 10
    // even when the new tile is 3. Leaving 0, 6 or 16, or setting the same tile again, asks for
    // nothing.
    const Case cases[] = {{7, 8, 8},
                          {15, 16, 16},
                          {10, 11, 11},
                          {9, 3, 10},
                          {6, 7, std::nullopt},
                          {16, 17, std::nullopt},
                          {16, 1, std::nullopt},
                          {8, 8, std::nullopt},
                          {0, 9, std::nullopt}};
    for (GameBoardLevel mode : kModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << static_cast<int>(mode) << ", " << c.from << " -> " << c.to);
            GameSave save;
            save.SetBestTile(mode, c.from);
            // The starting tile went through the same setter, so whatever it reported is cleared
            // before the step under test.
            rewardPopupLevel.reset();
            rewardPopups = 0;

            save.SetBestTile(mode, c.to);
            EXPECT_EQ(save.GetBestTile(mode), c.to);
            EXPECT_EQ(rewardPopupLevel, c.popup);
            EXPECT_EQ(rewardPopups, c.popup ? 1u : 0u);
        }
    }
}

TEST_F(GameSaveTest, PerModeRecordsStayInTheirMode) {
    GameSave save;
    // The offsets 10 and 100 keep the three records apart as well as the modes: Hard is third, so
    // its max count must be 13, and Challenge is fourth, so its best score must be 104.
    int n = 1;
    for (GameBoardLevel mode : kModes) {
        save.SetBestTile(mode, n);
        save.SetMaxCount(mode, 10 + n);
        save.SetBestScore(mode, 100 + n);
        ++n;
    }
    EXPECT_EQ(save.EasyBestTile(), 1);
    EXPECT_EQ(save.PureChallengeBestTile(), 5);
    EXPECT_EQ(save.HardMaxCount, 13);
    EXPECT_EQ(save.ChallengeBestScore, 104);

    const GameSave before = save;
    save.SetBestTile(kNoMode, 9);
    save.SetMaxCount(kNoMode, 9);
    save.SetBestScore(kNoMode, 9);
    EXPECT_EQ(save, before);
    EXPECT_EQ(save.GetBestTile(kNoMode), 0);
    EXPECT_EQ(save.GetMaxCount(kNoMode), 0);
    EXPECT_EQ(save.GetBestScore(kNoMode), 0);
}

TEST_F(GameSaveTest, RewardShareIsAddedAndReportedAsAchievementSix) {
    struct Case {
        GameBoardLevel mode;
        int score, share;
    };
    // Shares round down: Normal pays a tenth, so 1999 gives 199, and Easy a twentieth, so 19 gives
    // 0 and 40 gives 2.
    const Case cases[] = {{GameBoardLevel::Normal, 1999, 199},
                          {GameBoardLevel::Easy, 19, 0},
                          {GameBoardLevel::Easy, 40, 2},
                          {GameBoardLevel::Hard, 24, 4},
                          {GameBoardLevel::Challenge, 35, 35},
                          {GameBoardLevel::PureChallenge, 7, 7},
                          {kNoMode, 500, 0}};
    GameSave save;
    save.rewardScore = 1000;
    int total = 1000;
    int reported = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(GameSave::GetRewardScore(c.mode, c.score), c.share);
        save.SaveRewardScore(c.mode, c.score);
        total += c.share;
        reported += c.share;
        EXPECT_EQ(save.rewardScore, total);
        EXPECT_EQ(rewardPointsReported, reported);
    }
    // A damaged file can hold a huge balance; earning more must not wrap it negative.
    save.rewardScore = 2147483000;
    // Challenge pays the whole score, but only 647 points fit below the limit of a 32-bit int, so
    // the balance stops there.
    save.SaveRewardScore(GameBoardLevel::Challenge, 5000);
    EXPECT_EQ(save.rewardScore, 2147483647);
}

}  // namespace
}  // namespace tilerise
