// The board's celebrations and what a sixteen and a beaten best score lead to in the whole game.
#include <filesystem>

#include "common/GameWorld.h"
#include "common/MissionCounters.h"
#include "state/SaveManager.h"

namespace tilerise::test {
namespace {

using CelebrationsTest = GameWorld;

TEST_F(CelebrationsTest, TwoFifteensMakeASixteenThatLeavesInTheSameFrame) {
    Play(GameBoardLevel::Easy, {{15, 0}, {0, 0}, {15, 1}});
    GiveMissionCounters(*game);
    GameSave& save = SaveManager::LoadedSave();
    const int total = save.totalMaxCount;
    Run(0.2);
    EXPECT_EQ(board().AmountOfValues(16), 0);
    EXPECT_EQ(board().AmountOfValues(15), 0);
    EXPECT_EQ(board().currentMaxCount, 1);
    EXPECT_EQ(board().currentBestTile, 16);
    EXPECT_EQ(save.totalMaxCount, total + 1);
    EXPECT_EQ(save.GetBestTile(GameBoardLevel::Easy), 16);
    EXPECT_EQ(save.GetMaxCount(GameBoardLevel::Easy), 1);
    EXPECT_EQ(MissionCount(*game, 0), 1);
    EXPECT_EQ(AchievementCount(*game, "5"), 1);
    EXPECT_TRUE(game->Celebration().RoutineRunning("MaxReach"));
    // The merge handed the save over; a flush finds it on the disk.
    EXPECT_TRUE(SaveManager::Flush());
    EXPECT_TRUE(std::filesystem::exists(SaveManager::GameSavePath()));
}

TEST_F(CelebrationsTest, NewHighestCelebrationFromTenOn) {
    Play(GameBoardLevel::Easy, {{8}, {0}, {8}});
    HoldRows();
    Run(0.3);
    EXPECT_EQ(At(0, 0), 9);
    EXPECT_FALSE(game->Celebration().RoutineRunning("NewHighest"));
    Layout({{9}, {0}, {9}});
    Run(0.3);
    EXPECT_EQ(At(0, 0), 10);
    EXPECT_TRUE(game->Celebration().RoutineRunning("NewHighest"));
    // A new game stops it and takes its phony tile along.
    Play(GameBoardLevel::Easy);
    Frame();
    EXPECT_FALSE(game->Celebration().RoutineRunning("NewHighest"));
    EXPECT_TRUE(game->Looks().Phonies().empty());
}

TEST_F(CelebrationsTest, BestScoreCelebratesOncePerGameAndNotInAFirstGame) {
    GameSave& save = SaveManager::LoadedSave();
    save.SetBestScore(GameBoardLevel::Normal, 0);
    Play(GameBoardLevel::Normal);
    board().AddToScore(100);
    EXPECT_EQ(save.GetBestScore(GameBoardLevel::Normal), 100);
    EXPECT_EQ(game->Confetti().shots, 0);

    Play(GameBoardLevel::Normal);
    board().AddToScore(60);
    EXPECT_EQ(game->Confetti().shots, 0);
    board().AddToScore(60);
    board().AddToScore(60);
    EXPECT_EQ(game->Confetti().shots, 1);
    EXPECT_TRUE(board().isBestScore);
    EXPECT_EQ(save.GetBestScore(GameBoardLevel::Normal), 180);
}

}  // namespace
}  // namespace tilerise::test
