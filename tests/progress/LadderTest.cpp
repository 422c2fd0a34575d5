// The level ladder in a running game: points fill the rung, a full rung pays and names the
// next level, and the HUD and the level-up popup show it.
#include <filesystem>
#include <utility>

#include "common/GameWorld.h"
#include "screens/LevelUpRegion.h"
#include "screens/PopupPage.h"

namespace tilerise::test {
namespace {

using Reward = LevelsControl::LevelReward;

class LadderTest : public GameWorld {
  protected:
    // A game on these rungs (each paying a wild card unless said), running in Normal.
    void Start(std::vector<std::pair<int, Reward>> rungs, int startIndex = 0) {
        std::vector<LevelsControl::LevelRequirement> list;
        for (const auto& [score, reward] : rungs) list.push_back({"", score, reward});
        levels = list;
        withContent = true;
        // Each start is a new player.
        const std::string saveFile = SaveManager::GameSavePath();
        game.reset();
        std::filesystem::remove(saveFile);
        Make(DefaultSettings());
        save().CurrentLevelIndex = startIndex;
        Play(GameBoardLevel::Normal);
        HoldRows();
        Frame();
    }
    void Start(std::initializer_list<int> scores, int startIndex = 0) {
        std::vector<std::pair<int, Reward>> rungs;
        for (int s : scores) rungs.emplace_back(s, Reward::WildCard1x);
        Start(rungs, startIndex);
    }
    GameSave& save() { return SaveManager::LoadedSave(); }
    const std::string& label() { return game->HUD().levelNumberLabel; }
    float bar() { return game->HUD().levelProgressBar; }
    LevelUpRegion& popup() { return *game->Popups().levelupRegion; }
    void Gain(int points) {
        board().AddToScore(points);
        Frame();
    }
};

// With rungs of 100 and 250, a gain of 120 completes the first: its wild card is paid and
// saved, the 20 over the target are lost, and the HUD names level 02 with an empty bar.
TEST_F(LadderTest, AGainPastTheTargetPaysTheRungAndLosesTheRest) {
    Start({100, 250});
    EXPECT_EQ(label(), "LEVEL -01") << "named from the game's first frame";
    std::vector<int> completed;
    auto sub = LevelsControl::LevelCompleted.Subscribe([&](int i) { completed.push_back(i); });

    Gain(60);
    EXPECT_FLOAT_EQ(bar(), 0.6f);
    Gain(60);

    EXPECT_EQ(save().CurrentLevelIndex, 1);
    EXPECT_EQ(save().CurrentLevelScore, 0);
    EXPECT_EQ(label(), "LEVEL -02");
    EXPECT_FLOAT_EQ(bar(), 0.0f);
    EXPECT_EQ(save().WildCardLeft, 1);
    EXPECT_EQ(completed, std::vector<int>{0});
    EXPECT_TRUE(board().IsPaused());
    const GameSave saved = SavedRecord();
    EXPECT_EQ(saved.CurrentLevelIndex, 1);
    EXPECT_EQ(saved.CurrentLevelScore, 0);
    EXPECT_EQ(saved.WildCardLeft, 1);

    Run(1.0);
    EXPECT_EQ(Popup(), "LevelUpRegion");
    EXPECT_EQ(popup().rewardTitleLabel->text, "WILD CARD");
    EXPECT_TRUE(popup().visuals.wildCardVisual->active);
    EXPECT_EQ(popup().targetUpgradeReward, UpgradeType::WildCard);

    // Closing counts down and resumes; points count again from there.
    ASSERT_TRUE(game->Ui().Press("LevelUpRegion.CloseBTN_OnClick"));
    Run(5.0);
    EXPECT_FALSE(board().IsPaused());
    Gain(50);
    EXPECT_EQ(save().CurrentLevelScore, 50);
    EXPECT_FLOAT_EQ(bar(), 0.2f);
}

// Gains within one frame are counted at once and looked at when the frame ends, one look for
// each: the first look pays the rung (the rest of all three gains is lost) and each look
// shows the bar; a gain in the next frame gets its own look then.
TEST_F(LadderTest, EveryGainOfAFrameIsLookedAtWhenTheFrameEnds) {
    Start({100, 250});
    std::vector<float> shown;
    std::vector<int> completed;
    auto bars = LevelsControl::Instance->OnLevelProgress.Subscribe(
        [&](float share) { shown.push_back(share); });
    auto rungs = LevelsControl::LevelCompleted.Subscribe([&](int i) { completed.push_back(i); });

    for (int points : {60, 60, 200}) board().AddToScore(points);
    EXPECT_EQ(save().CurrentLevelScore, 320);
    EXPECT_TRUE(shown.empty() && completed.empty()) << "nothing is looked at before the end";
    Frame();
    EXPECT_EQ(completed, std::vector<int>{0});
    EXPECT_EQ(shown, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(save().CurrentLevelIndex, 1);
    EXPECT_EQ(save().CurrentLevelScore, 0);

    board().UnPauseGame();
    board().AddToScore(50);
    Frame();
    EXPECT_EQ(shown, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.2f}));
}

// Points scored while the board is paused do not count toward the ladder.
TEST_F(LadderTest, PointsWhilePausedAreNotCounted) {
    Start({100});
    board().EnsurePaused(false);
    Gain(500);
    EXPECT_EQ(save().CurrentLevelScore, 0);
    EXPECT_EQ(save().CurrentLevelIndex, 0);
}

// The label at a game's start for the rung the player stands on, and after the last rung
// "Done!" with a full bar; points still add up there but level nothing up.
TEST_F(LadderTest, TheLabelNamesTheRungInTwoDigitsOrDone) {
    struct Case {
        int startIndex;
        const char* label;
        float bar;
    };
    for (const Case& c :
         {Case{8, "LEVEL -09", 0.0f}, Case{9, "LEVEL -10", 0.0f}, Case{10, "Done!", 1.0f}}) {
        Start({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, c.startIndex);
        EXPECT_EQ(label(), c.label);
        EXPECT_FLOAT_EQ(bar(), c.bar) << c.label;
    }
    Gain(300);
    EXPECT_EQ(save().CurrentLevelScore, 300);
    EXPECT_EQ(save().CurrentLevelIndex, 10);
    EXPECT_EQ(label(), "Done!");
    EXPECT_FALSE(board().IsPaused()) << "no level-up after the last rung";
}

// Equal targets one after the other: the second rung's bar is full from its start. A rung of
// 0 points is passed in the same evaluation.
TEST_F(LadderTest, EqualTargetsFillTheBarAndEmptyRungsPassAtOnce) {
    Start({100, 100, 300});
    Gain(100);
    EXPECT_EQ(save().CurrentLevelIndex, 1);
    EXPECT_FLOAT_EQ(bar(), 1.0f);

    Start({50, 0, 0, 300});
    Gain(50);
    EXPECT_EQ(save().CurrentLevelIndex, 3);
    EXPECT_EQ(save().WildCardLeft, 3);
    EXPECT_EQ(label(), "LEVEL -04");
}

// The video offer shows on every third level-up popup after a launch: the 3rd and the 6th.
TEST_F(LadderTest, TheVideoOfferShowsOnEveryThirdPopup) {
    Start({10, 10, 10, 10, 10, 10, 10});
    std::vector<bool> offered;
    for (int i = 0; i < 6; ++i) {
        Gain(10);
        Frame();
        offered.push_back(popup().adsGroup->active);
        popup().CloseBTN_OnClick();
        board().UnPauseGame();
    }
    EXPECT_EQ(offered, (std::vector<bool>{false, false, true, false, false, true}));
}

// A level-up that comes while another popup is up (here the news of a new best score) waits
// for it to close and the board to run, then shows; it was paid at once all the same.
TEST_F(LadderTest, ALevelUpWaitsForThePopupThatIsUp) {
    Start({100, 250});
    game->HUD().isPlaying = true;
    game->Popups().ShowNewsPopup();
    Run(1.0);
    Gain(100);
    EXPECT_EQ(save().WildCardLeft, 1);
    Run(1.0);
    EXPECT_EQ(Popup(), "NewsRegion");
    EXPECT_TRUE(board().IsPaused());

    ASSERT_TRUE(game->Ui().Press("NewsRegion.CloseBTN_OnClick"));
    Run(5.0);
    EXPECT_EQ(Popup(), "LevelUpRegion");
    EXPECT_EQ(popup().rewardTitleLabel->text, "WILD CARD");
    EXPECT_TRUE(board().IsPaused());
}

// A double-score rung doubles the score at the level-up; the popup shows the "x2" and its
// video adds no booster.
TEST_F(LadderTest, ADoubleScoreRungDoublesTheScoreAndItsVideoAddsNothing) {
    Start({{40, Reward::CurrentScoreDouble}, {500, Reward::WildCard1x}});
    Gain(40);
    EXPECT_EQ(board().CurrentScore, 80);
    EXPECT_EQ(popup().rewardTitleLabel->text, "DOUBLE SCORE");
    EXPECT_TRUE(popup().visuals.x2Visual->active);
    EXPECT_FALSE(popup().targetUpgradeReward);
    const GameSave before = save();
    popup().VideoSuccessfully();
    EXPECT_EQ(save().WildCardLeft, before.WildCardLeft);
    EXPECT_EQ(save().TimeStopLeft, before.TimeStopLeft);
    EXPECT_EQ(save().DeleteRowLeft, before.DeleteRowLeft);
    EXPECT_EQ(save().ChangeCardLeft, before.ChangeCardLeft);
}

// A booster rung's video ("get_item") adds one more of it and closes the popup; a swap-card
// rung has its own title and picture, and its button shows the new count at once.
TEST_F(LadderTest, TheVideoAddsOneMoreAndTheSwapCardIsPresentedLikeTheOthers) {
    Start({{10, Reward::DeleteRow1x}, {10, Reward::ChangeCard1x}, {500, Reward::WildCard1x}});
    Gain(10);
    Run(1.0);
    popup().OnDoubleClick();
    EXPECT_EQ(game->Ads().record.rewardVideos.back(), "get_item");
    EXPECT_EQ(save().DeleteRowLeft, 2);
    EXPECT_EQ(SavedRecord().DeleteRowLeft, 2);
    Run(5.0);
    EXPECT_FALSE(board().IsPaused());

    Gain(10);
    EXPECT_EQ(save().ChangeCardLeft, 1);
    EXPECT_EQ(popup().rewardTitleLabel->text, "SWAP CARD");
    EXPECT_TRUE(popup().visuals.changeCardVisual->active);
    EXPECT_EQ(popup().targetUpgradeReward, UpgradeType::ChangeCard);
    EXPECT_EQ(game->HUD().changeCardUI->usesLeftLabel->text, "1");
}

}  // namespace
}  // namespace tilerise::test
