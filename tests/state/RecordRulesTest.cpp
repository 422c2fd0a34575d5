// The records a game leaves in the save, played through the real board.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Game.h"
#include "common/TempFolder.h"
#include "engine/BackgroundWriter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "state/GameSaveJson.h"
#include "state/LogLines.h"
#include "state/SaveManager.h"

namespace tilerise {
namespace {

class RecordRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto loaded = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
        ASSERT_TRUE(loaded) << error;
        settings_ = *loaded;
        Launch();
    }
    void TearDown() override { game_.reset(); }

    void Launch() {
        game_.reset();
        GameOptions options;
        options.dataFolder = folder_.Path();
        game_ = std::make_unique<Game>(settings_, options);
    }
    Board& board() { return game_->GetBoard(); }
    GameSave& save() { return SaveManager::LoadedSave(); }

    // Starts a running game in `mode` with the given tiles on the bottom row, from the left.
    void StartWithBottomRow(GameBoardLevel mode, std::initializer_list<int> values) {
        GameState state;
        state.Cells.resize(static_cast<std::size_t>(board().gridWidth * board().gridHeight));
        int x = 0;
        for (int v : values) state.Cells[static_cast<std::size_t>(x++)].Value = v;
        state.TimeLeft = 100.0f;
        state.level = mode;
        board().CreateNewGame(mode, false, &state);
        board().UnPauseGame();
        game_->Frame(1.0 / 60);
    }
    // Moves the bottom-row tile at x onto its left neighbour and lets the frame finish.
    void MergeLeft(int x) {
        board().MoveCell(board().CellInCoordinates({x, 0}), {-1, 0});
        game_->Frame(1.0 / 60);
    }
    // How many positions of a snapshot hold `value`.
    static int CountValue(const GameState& state, int value) {
        int n = 0;
        for (const auto& cell : state.Cells) n += cell.Value == value ? 1 : 0;
        return n;
    }
    GameState StateOnDisk() const { return GameSaveJson::StateFromJson(FileOnDisk()["GameState"]); }
    nlohmann::json FileOnDisk() const {
        return nlohmann::json::parse(
            engine::ReadFile(folder_ / "gameSaveTest13.dat").value_or("null"));
    }

    TempFolder folder_;
    BoardSettings settings_;
    std::unique_ptr<Game> game_;
    engine::WriteFaults faults_;
};

TEST_F(RecordRulesTest, AMergeRaisesTheBestTileShowsItAndWritesTheFile) {
    save().SetNormalBestTile(7);
    save().NormalMaxCount = 2;
    StartWithBottomRow(GameBoardLevel::Normal, {7, 7, 3});
    ASSERT_FALSE(std::filesystem::exists(folder_ / "gameSaveTest13.dat"));

    MergeLeft(1);
    EXPECT_EQ(board().currentBestTile, 8);
    EXPECT_EQ(save().NormalBestTile(), 8);
    EXPECT_EQ(save().EasyBestTile(), 0);
    EXPECT_EQ(game_->Popups().rewardPopupLevel, 8);
    EXPECT_EQ(game_->Scores().currentBestValue, 8);
    EXPECT_EQ(game_->Scores().bestMaxValue, 8);
    EXPECT_EQ(game_->Scores().bestMaxCount, 2);

    const nlohmann::json file = FileOnDisk();
    EXPECT_EQ(file["_NormalBestTile"], 8);
    EXPECT_EQ(file["GameState"]["level"], 1);
    EXPECT_EQ(CountValue(StateOnDisk(), 8), 1);
    EXPECT_EQ(CountValue(StateOnDisk(), 7), 0);
    // The file holds the board as it is after the move: the merged 8 where the 7 it took stood.
    EXPECT_EQ(StateOnDisk().Cells[0].Value, 8);
    EXPECT_EQ(StateOnDisk().Cells[1].Value, 0);
    EXPECT_EQ(file["GameState"]["Score"], board().CurrentScore);
    EXPECT_EQ(file, nlohmann::json::parse(SaveManager::SerializedLoadedSave()));
}

TEST_F(RecordRulesTest, BeatingTheBestScoreCelebratesOncePerGameUnlessTheModeHadNone) {
    struct Case {
        int bestBefore;
        int celebrations;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.bestBefore);
        save().HardBestScore = c.bestBefore;
        StartWithBottomRow(GameBoardLevel::Hard, {2, 2, 3, 3});
        const int shotsBefore = game_->Confetti().shots;
        MergeLeft(1);
        MergeLeft(3);
        EXPECT_GT(board().CurrentScore, c.bestBefore);
        EXPECT_EQ(save().HardBestScore, board().CurrentScore);
        EXPECT_EQ(game_->Scores().bestScore, board().CurrentScore);
        EXPECT_EQ(game_->Confetti().shots - shotsBefore, c.celebrations);
        EXPECT_EQ(FileOnDisk()["HardBestScore"], board().CurrentScore);
    }
}

TEST_F(RecordRulesTest, ReachingSixteenCountsEverywhereAndKeepsTheLargerMaxCount) {
    save().SetChallengeBestTile(15);
    save().ChallengeMaxCount = 0;
    StartWithBottomRow(GameBoardLevel::Challenge, {15, 15});
    MergeLeft(1);
    EXPECT_EQ(board().CellInCoordinates({0, 0}), nullptr) << "the 16 leaves the board";
    EXPECT_EQ(board().currentMaxCount, 1);
    EXPECT_EQ(save().totalMaxCount, 1);
    EXPECT_EQ(save().ChallengeBestTile(), 16);
    EXPECT_EQ(save().ChallengeMaxCount, 1);
    EXPECT_EQ(game_->Popups().rewardPopupLevel, 16);
    nlohmann::json file = FileOnDisk();
    EXPECT_EQ(file["totalMaxCount"], 1);
    EXPECT_EQ(file["ChallengeMaxCount"], 1);
    EXPECT_EQ(file["_ChallengeBestTile"], 16);
    EXPECT_EQ(file["GameState"]["MaxCount"], 1);
    EXPECT_EQ(CountValue(StateOnDisk(), 16), 0);
    EXPECT_EQ(CountValue(StateOnDisk(), 15), 0);

    // A later game with fewer 16s leaves the mode's count alone but still adds to the total.
    save().ChallengeMaxCount = 3;
    StartWithBottomRow(GameBoardLevel::Challenge, {15, 15});
    MergeLeft(1);
    EXPECT_EQ(save().ChallengeMaxCount, 3);
    EXPECT_EQ(save().totalMaxCount, 2);
    EXPECT_EQ(FileOnDisk()["totalMaxCount"], 2);
}

TEST_F(RecordRulesTest, ANewGameRaisesTheStoredBestTileToItsStartingTiles) {
    save().SetPureChallengeBestTile(5);
    StartWithBottomRow(GameBoardLevel::PureChallenge, {9, 2});
    EXPECT_EQ(save().PureChallengeBestTile(), 9);
    EXPECT_EQ(save().GameState.Cells[0].Value, 9) << "the new game's snapshot is kept in memory";
    EXPECT_FALSE(std::filesystem::exists(folder_ / "gameSaveTest13.dat"));
}

// The board and the records the player left come back at the next launch, under Easy and
// paused, whatever mode they were played in.
TEST_F(RecordRulesTest, ALaunchRebuildsTheStoredBoardAndRecords) {
    StartWithBottomRow(GameBoardLevel::Hard, {4, 4, 6, 1});
    MergeLeft(1);
    game_->OnApplicationPause(true);
    const GameState left = board().CreateStateFromCurrent();
    const int best = save().HardBestScore;
    ASSERT_GT(best, 0);

    Launch();
    EXPECT_TRUE(board().IsPaused());
    EXPECT_EQ(board().BoardLevel, GameBoardLevel::Easy);
    GameState back = board().CreateStateFromCurrent();
    EXPECT_EQ(back.Cells, left.Cells);
    EXPECT_EQ(back.Score, left.Score);
    EXPECT_EQ(save().HardBestScore, best);
    EXPECT_EQ(save().HardBestTile(), 6);
    // Rebuilding the Hard game under Easy credits Easy with nothing it never reached.
    EXPECT_EQ(save().EasyBestTile(), 0);
}

TEST_F(RecordRulesTest, AFailedWriteAfterAMergeLeavesTheOldFileAndTheGameGoesOn) {
    StartWithBottomRow(GameBoardLevel::Easy, {3, 3, 5, 5});
    MergeLeft(1);
    const std::string before = engine::ReadFile(folder_ / "gameSaveTest13.dat").value_or("");
    ASSERT_FALSE(before.empty());

    faults_.Set([](engine::WriteStep step) { return step == engine::WriteStep::Rename; });
    engine::LogCapture log;
    MergeLeft(3);
    EXPECT_FALSE(SaveManager::Flush());
    faults_.Clear();
    EXPECT_EQ(CountLinesContaining(log, engine::LogLevel::Error, "could not be written"), 1);
    EXPECT_EQ(engine::ReadFile(folder_ / "gameSaveTest13.dat"), before);
    EXPECT_EQ(CountValue(save().GameState, 6), 1) << "the record in memory keeps the merge";

    game_->OnApplicationPause(true);
    EXPECT_EQ(CountValue(StateOnDisk(), 6), 1);
    EXPECT_EQ(CountValue(StateOnDisk(), 5), 0);
}

// A data folder that takes no writes (read-only, full): thirty seconds of play with a merge and
// a changed preference log each failing file once, not once a frame, and the files are written
// once the folder takes writes again.
TEST_F(RecordRulesTest, AFolderThatTakesNoWritesIsReportedOncePerFile) {
    StartWithBottomRow(GameBoardLevel::Easy, {3, 3, 5, 5});
    faults_.Set([](engine::WriteStep step) { return step == engine::WriteStep::OpenTemp; });
    engine::LogCapture log;
    MergeLeft(1);
    game_->Preferences().SetInt("PlayTimes", 9);
    for (int frame = 0; frame < 30 * 60; ++frame) game_->Frame(1.0 / 60);
    // The writers' threads may still be on the last writes: both files wait for them.
    EXPECT_FALSE(engine::BackgroundWriter::FlushAll());
    EXPECT_EQ(CountLinesContaining(log, engine::LogLevel::Error, "could not be written"), 1);
    EXPECT_EQ(CountLinesContaining(log, engine::LogLevel::Error, "Could not save preferences"), 1);

    faults_.Clear();
    game_->OnApplicationPause(true);
    EXPECT_EQ(CountLinesContaining(log, engine::LogLevel::Info, "again"), 2);
    EXPECT_EQ(CountValue(StateOnDisk(), 4), 1);
    EXPECT_EQ(engine::PreferenceStore(folder_ / "preferences.json").GetInt("PlayTimes"), 9);
}

}  // namespace
}  // namespace tilerise
