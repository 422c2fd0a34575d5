#include "BoardWorld.h"
#include "engine/Log.h"
#include "state/SaveManager.h"

namespace tilerise::test {
namespace {

using MergeTest = BoardWorld;

TEST_F(MergeTest, FallingOntoAnEqualTileMergesIntoTheLowerPlace) {
    Play(GameBoardLevel::Easy, {{3, 4},  //
                                {0, 0},
                                {3, 2}});
    HoldRows();
    Run(0.5);
    EXPECT_EQ(At(0, 0), 4);
    EXPECT_EQ(At(0, 1), 0);
    EXPECT_EQ(At(1, 0), 2);
    EXPECT_EQ(At(1, 1), 4);  // a different value stops on top
    EXPECT_EQ(board().CurrentScore, 20);
}

TEST_F(MergeTest, SideBySideEqualTilesStayApart) {
    Play(GameBoardLevel::Easy, {{3, 3, 0, 0, 0, 0}});
    Run(0.5);
    EXPECT_EQ(At(0, 0), 3);
    EXPECT_EQ(At(1, 0), 3);
}

TEST_F(MergeTest, AChainFallsOnlyWhenEveryMemberCan) {
    Play(GameBoardLevel::Easy, {{2, 3, 0, 0, 0, 0},  //
                                {0, 0, 0, 0, 0, 0},
                                {0, 5, 0, 0, 0, 0}});
    Join({0, 2}, Direction::Right);
    Run(0.5);
    // The right member rests on the 5, so the left member hangs in the air with it.
    EXPECT_EQ(At(0, 2), 0);
    EXPECT_EQ(At(0, 1), 2);
    EXPECT_EQ(At(1, 1), 3);
    board().DestroyCellAt({1, 0});
    Run(0.5);
    EXPECT_EQ(At(0, 0), 2);
    EXPECT_EQ(At(1, 0), 3);
}

TEST_F(MergeTest, ATileFallsOntoTheHeldTileAndTheMergeEndsTheDrag) {
    Play(GameBoardLevel::Easy, {{4, 0},  //
                                {0, 0},
                                {4, 0}});
    HoldRows();
    Press(0, 0);
    Frame();
    ASSERT_NE(board().draggedCell, nullptr);
    Run(0.5);
    EXPECT_EQ(board().draggedCell, nullptr);
    EXPECT_EQ(At(0, 0), 5);
}

// Streaks: merges in one column, each within 0.2 s of the previous, score more.
TEST_F(MergeTest, StreakScoring) {
    Play(GameBoardLevel::Easy, {{4}});
    Cell* cell = board().CellInCoordinates({0, 0});
    auto scoreAt = [&](double wait, int value) {
        Run(wait);
        cell->Value = value;
        const int before = board().CurrentScore;
        board().CellCombinedAddScore(cell);
        return board().CurrentScore - before;
    };
    EXPECT_EQ(scoreAt(0.0, 5), 20);
    EXPECT_EQ(scoreAt(0.1, 5), 40);
    EXPECT_EQ(scoreAt(0.1, 5), 80);
    EXPECT_EQ(scoreAt(0.3, 5), 20);
    // The tenth merge of a streak producing 10: the multiplier stops at 8.
    for (int k = 2; k <= 9; ++k) scoreAt(0.05, 5);
    EXPECT_EQ(scoreAt(0.05, 10), 8 * 100 + 180);
}

TEST_F(MergeTest, BasePointsPerValue) {
    const std::pair<int, int> cases[] = {{2, 20},   {9, 20},   {10, 100}, {11, 150},
                                         {13, 250}, {15, 350}, {16, 400}};
    Play(GameBoardLevel::Easy, {{4}});
    Cell* cell = board().CellInCoordinates({0, 0});
    for (auto [value, points] : cases) {
        Run(0.3);
        cell->Value = value;
        const int before = board().CurrentScore;
        board().CellCombinedAddScore(cell);
        EXPECT_EQ(board().CurrentScore - before, points) << value;
    }
}

TEST_F(MergeTest, TwoFifteensMakeASixteenThatLeavesInTheSameFrame) {
    Play(GameBoardLevel::Easy, {{15, 0}, {0, 0}, {15, 1}});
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
    EXPECT_EQ(game->Missions().progress[0], 1);
    EXPECT_EQ(game->Achievements().progress["5"], 1);
    EXPECT_TRUE(game->Celebration().RoutineRunning("MaxReach"));
    // The merge wrote the save file.
    EXPECT_TRUE(std::filesystem::exists(SaveManager::GameSavePath()));
}

TEST_F(MergeTest, NewHighestCelebrationFromTenOn) {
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

TEST_F(MergeTest, BestScoreCelebratesOncePerGameAndNotInAFirstGame) {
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

TEST_F(MergeTest, DoubleScore) {
    Play(GameBoardLevel::Easy);
    int events = 0;
    auto sub = Board::OnScoreChanged.Subscribe([&](int) { ++events; });
    board().DoubleScore();
    EXPECT_EQ(board().CurrentScore, 0);
    board().AddToScore(30);
    board().DoubleScore();
    EXPECT_EQ(board().CurrentScore, 60);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(SaveManager::LoadedSave().GetBestScore(GameBoardLevel::Easy), 60);
}

struct FakeService : GamesService {
    bool signedIn = false;
    bool succeed = true;
    std::vector<std::string> reported;
    bool LocalUserAuthenticated() const override { return signedIn; }
    void ReportProgress(const std::string& id, double, std::function<void(bool)> done) override {
        reported.push_back(id);
        done(succeed);
    }
};

TEST_F(MergeTest, AchievementsReachTheServiceOnlyWhenSignedIn) {
    FakeService service;
    board().gamesService = &service;
    Play(GameBoardLevel::Easy, {{10}, {0}, {10}});
    HoldRows();
    engine::LogCapture log;
    Run(0.3);
    EXPECT_TRUE(service.reported.empty());
    service.signedIn = true;
    Layout({{11}, {0}, {11}});
    Run(0.3);
    ASSERT_EQ(service.reported.size(), 1u);
    EXPECT_EQ(service.reported[0], board().achievementIds[1]);
    EXPECT_TRUE(log.Contains("Successfully reported achievement " + board().achievementIds[1]));
    board().gamesService = nullptr;
}

}  // namespace
}  // namespace tilerise::test
