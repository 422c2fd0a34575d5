// The best-tile bundles, the claim popup and the news popup in a running game: what each one
// grants, when, what it shows and how it gives the board back.
#include "common/GameWorld.h"
#include "engine/Log.h"
#include "screens/ClaimRegion.h"
#include "screens/NewsRegion.h"
#include "screens/PopupPage.h"
#include "screens/RewardRegion.h"
#include "screens/UpgradeUI.h"

namespace tilerise::test {
namespace {

class RewardPopupsTest : public GameWorld {
  protected:
    void SetUp() override {
        withContent = true;
        Make(DefaultSettings());
        Play(GameBoardLevel::Normal);
        HoldRows();
    }
    GameSave& save() { return SaveManager::LoadedSave(); }
    PopupPage& page() { return game->Popups(); }
    std::vector<std::string> Entries(const RewardGrid& grid) {
        std::vector<std::string> shown;
        for (const auto& entry : grid.Entries()) shown.push_back(entry->amount->text);
        return shown;
    }
};

// Merging two 11s for a first 12 in Normal pays the 12 bundle (two wild cards and a bomb) at
// once: the save file and the bar's counts have it before the popup shows.
TEST_F(RewardPopupsTest, AFirstTwelvePaysItsBundleAtOnce) {
    save().SetNormalBestTile(11);
    Layout({{11, 11, 0, 0, 0, 0}});
    Press(0, 0);
    Frame();
    MoveTo(1, 0);
    Frame();
    Release();
    Frame();
    ASSERT_EQ(At(1, 0), 12);
    ASSERT_EQ(save().NormalBestTile(), 12);

    EXPECT_EQ(save().WildCardLeft, 2);
    EXPECT_EQ(save().DeleteRowLeft, 1);
    EXPECT_EQ(SavedRecord().WildCardLeft, 2);
    EXPECT_EQ(SavedRecord().DeleteRowLeft, 1);
    EXPECT_EQ(game->HUD().wildCardUI->usesLeftLabel->text, "2");
    EXPECT_EQ(game->HUD().deleteRowUI->usesLeftLabel->text, "1");
    EXPECT_TRUE(board().IsPaused());

    Run(4.0);  // past the new tile's celebration
    EXPECT_EQ(Popup(), "RewardRegion");
    const RewardRegion& region = *page().rewardRegion;
    EXPECT_EQ(region.context->text, "YOU GOT");
    EXPECT_EQ(Entries(region.rewardGrid), (std::vector<std::string>{"*2", "*1"}));
    EXPECT_EQ(region.rewardGrid.Entries()[0]->icon->sprite, "booster.WildCard");

    ASSERT_TRUE(game->Ui().Press("RewardRegion.CloseBTN"));
    Run(5.0);
    EXPECT_FALSE(board().IsPaused());
    EXPECT_EQ(save().WildCardLeft, 2) << "closing grants nothing more";
}

// A bundle that comes due while the board is paused is granted and saved then, and its popup
// shows as soon as the board runs again, once.
TEST_F(RewardPopupsTest, ABundleDueWhilePausedShowsWhenTheBoardRuns) {
    save().SetNormalBestTile(7);
    board().EnsurePaused(false);
    save().SetNormalBestTile(8);
    EXPECT_EQ(save().WildCardLeft, 1);
    EXPECT_EQ(SavedRecord().WildCardLeft, 1);
    Run(1.0);
    EXPECT_EQ(Popup(), "");

    board().UnPauseGame();
    EXPECT_TRUE(board().IsPaused()) << "the popup pauses the board again";
    Run(1.0);
    EXPECT_EQ(Popup(), "RewardRegion");
    EXPECT_EQ(Entries(page().rewardRegion->rewardGrid), std::vector<std::string>{"*1"});
    EXPECT_EQ(save().WildCardLeft, 1);
    ASSERT_TRUE(game->Ui().Press("RewardRegion.CloseBTN"));
    Run(5.0);
    EXPECT_FALSE(board().IsPaused());
    EXPECT_EQ(Popup(), "") << "shown once";
}

// A bundle that comes due while the news of a new best score is up (the same merge brings both)
// is granted then and shows after the news is closed and the board runs.
TEST_F(RewardPopupsTest, ABundleDueUnderTheNewsShowsAfterIt) {
    game->HUD().isPlaying = true;
    save().SetNormalBestTile(7);
    page().ShowNewsPopup();
    save().SetNormalBestTile(8);
    EXPECT_EQ(save().WildCardLeft, 1);
    Run(1.0);
    EXPECT_EQ(Popup(), "NewsRegion");
    ASSERT_TRUE(game->Ui().Press("NewsRegion.CloseBTN_OnClick"));
    Run(5.0);
    EXPECT_EQ(Popup(), "RewardRegion");
    EXPECT_EQ(save().WildCardLeft, 1);
}

// A tile value the data has no bundle for shows nothing and logs one warning naming it.
TEST_F(RewardPopupsTest, ATileWithoutABundleShowsNothingAndWarnsOnce) {
    page().rewardRegion->data = {};
    engine::LogCapture log;
    page().ShowRewardPopup(9);
    Run(1.0);
    EXPECT_EQ(Popup(), "");
    EXPECT_FALSE(board().IsPaused());
    EXPECT_EQ(log.Count("No best-tile reward for tile value 9"), 1);
}

// The claim popup: a double claim of one bomb and two wild cards adds two and four, shows the
// doubled entries and the result, and tells the caller once; a skipped video changes nothing.
TEST_F(RewardPopupsTest, ADoubleClaimAddsTwiceAndTellsTheCallerOnce) {
    int claimed = 0;
    const std::vector<Reward> rewards{{UpgradeType::DeleteRow, 1}, {UpgradeType::WildCard, 2}};
    bool doubledWhenTold = false;
    page().ShowClaimPopup(rewards, [&] {
        ++claimed;
        doubledWhenTold = page().claimRegion->doubled;
    });
    Run(1.0);
    ASSERT_EQ(Popup(), "ClaimRegion");
    const ClaimRegion& claim = *page().claimRegion;
    EXPECT_EQ(claim.context->text, "Claim these rewards?");
    EXPECT_EQ(Entries(claim.rewardGrid), (std::vector<std::string>{"*1", "*2"}));

    game->Ads().desktopVideo = AdsModify::DesktopVideo::Skip;
    ASSERT_TRUE(game->Ui().Press("ClaimRegion.DoubleClaim"));
    Frame();
    EXPECT_EQ(claimed, 0);
    EXPECT_EQ(save().DeleteRowLeft, 0);
    EXPECT_TRUE(claim.btnGroup->active);

    game->Ads().desktopVideo = AdsModify::DesktopVideo::Complete;
    ASSERT_TRUE(game->Ui().Press("ClaimRegion.DoubleClaim"));
    Frame();
    EXPECT_EQ(game->Ads().record.rewardVideos.back(), "getGift");
    EXPECT_EQ(save().DeleteRowLeft, 2);
    EXPECT_EQ(save().WildCardLeft, 4);
    EXPECT_EQ(SavedRecord().DeleteRowLeft, 2);
    EXPECT_EQ(SavedRecord().WildCardLeft, 4);
    EXPECT_EQ(Entries(claim.rewardGrid), (std::vector<std::string>{"*2", "*4"}));
    EXPECT_EQ(claim.context->text, "Rewards received!");
    EXPECT_FALSE(claim.btnGroup->active);
    EXPECT_EQ(claimed, 1);
    EXPECT_TRUE(doubledWhenTold);
    EXPECT_EQ(Popup(), "ClaimRegion") << "the result stays until closed";
}

// An empty claim gives nothing, shows the result and still runs the callback; closing from a
// running game resumes it through the countdown.
TEST_F(RewardPopupsTest, AnEmptyClaimShowsTheResultAndRunsTheCallback) {
    game->HUD().isPlaying = true;
    board().EnsurePaused(false);
    int claimed = 0;
    page().ShowClaimPopup({}, [&] { ++claimed; });
    Run(1.0);
    const GameSave before = save();
    ASSERT_TRUE(game->Ui().Press("ClaimRegion.Claim"));
    Frame();
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(page().claimRegion->doubled);
    EXPECT_EQ(page().claimRegion->context->text, "Rewards received!");
    EXPECT_EQ(
        save().WildCardLeft + save().DeleteRowLeft + save().TimeStopLeft + save().ChangeCardLeft,
        before.WildCardLeft + before.DeleteRowLeft + before.TimeStopLeft + before.ChangeCardLeft);
    ASSERT_TRUE(game->Ui().Press("ClaimRegion.CloseBTN"));
    Run(5.0);
    EXPECT_EQ(Popup(), "");
    EXPECT_FALSE(board().IsPaused());
}

// The news popup for a doubled score shows the "x2" and announces no booster; with no reward
// it tells of a new best score; a booster's news starts the plus-one toward its button.
TEST_F(RewardPopupsTest, TheNewsPopupShowsItsRewardOrTheNewBestScore) {
    const NewsRegion& news = *page().newsRegion;
    page().ShowNewsPopup(LevelsControl::LevelReward::CurrentScoreDouble);
    Run(1.0);
    EXPECT_EQ(Popup(), "NewsRegion");
    EXPECT_EQ(news.rewardTitleLabel->text, "DOUBLE SCORE");
    EXPECT_EQ(news.congratsText->text, "CONGRATULATIONS, YOU GOT");
    EXPECT_TRUE(news.visuals.x2Visual->active);
    EXPECT_FALSE(news.targetUpgradeReward);
    EXPECT_FALSE(board().timerGoing) << "the row timer stops while it shows";

    page().ShowNewsPopup();
    Run(1.0);
    EXPECT_EQ(news.rewardExplanationLabel->text, "NEW BEST SCORE!");
    EXPECT_EQ(news.rewardTitleLabel->text, "");
    EXPECT_FALSE(news.visuals.rewardImage->active);

    page().ShowNewsPopup(LevelsControl::LevelReward::TimePause1x);
    Run(1.0);
    EXPECT_EQ(news.targetUpgradeReward, UpgradeType::PauseTime);
    EXPECT_TRUE(news.visuals.timeStopVisual->active);
}

// Closing the news of a new best score during play resumes the board through the countdown;
// while the board is paused a news request leaves the popup that is up alone.
TEST_F(RewardPopupsTest, ClosingTheNewsResumesTheGameAndAPausedBoardKeepsItsPopup) {
    game->HUD().isPlaying = true;
    page().ShowNewsPopup();
    Run(1.0);
    ASSERT_TRUE(game->Ui().Press("NewsRegion.CloseBTN_OnClick"));
    Run(5.0);
    EXPECT_EQ(Popup(), "");
    EXPECT_FALSE(board().IsPaused());
    EXPECT_TRUE(board().timerGoing);

    board().EnsurePaused(true);
    Run(1.0);
    ASSERT_EQ(Popup(), "PausedRegion");
    page().ShowNewsPopup(LevelsControl::LevelReward::WildCard1x);
    Run(1.0);
    EXPECT_EQ(Popup(), "PausedRegion");
}

}  // namespace
}  // namespace tilerise::test
