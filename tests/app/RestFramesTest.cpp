#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "common/GameWorld.h"
#include "screens/DailyMissionList.h"
#include "screens/MissionRow.h"

namespace tilerise::test {
namespace {

// What frames with no input leave behind besides the board: the clocks (the game's own wall
// clock among them), the row timer and its bar, the time played, a timer that counts down on
// the wall clock and the pulse of a claimable mission's row, every float to its last bit.
std::string Left(Game& game) {
    const Board& board = game.GetBoard();
    const MissionRow& row = game.Popups().dailyMissionRegion->dailyMissionDetails[0]->row;
    std::string text;
    auto add = [&text](const char* name, double value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s %a\n", name, value);
        text += buffer;
    };
    add("time", game.GetClock().Time());
    add("frames", static_cast<double>(game.GetClock().FrameCount()));
    add("wall", static_cast<double>(game.WallTime().UtcNow().time_since_epoch().count()));
    add("row timer", board.timeUntilNewRow);
    add("time bar", board.TimeBar.Value());
    add("slider", game.HUD().timeSliderValue);
    add("online", game.Host().Manager().onlineTime);
    add("countdown", game.Daily().Timers().GetCountdown("DailyBombCD")->Value());
    add("pulse", row.progress->scale);
    add("score", board.CurrentScore);
    add("short frames", static_cast<double>(game.ShortFrames()));
    for (const auto& cells : board.cells)
        for (const Cell* c : cells) text += c ? std::to_string(c->Value) + " " : "0 ";
    return text;
}

class RestFramesTest : public GameWorld {
  protected:
    void SetUp() override { withContent = true; }

    struct Played {
        std::string left;
        int idleFrames = 0;
    };

    // A game nobody touches for `frames` frames, each an IdleFrame, or passed over in runs
    // where they allow it.
    Played Untouched(GameBoardLevel mode, std::uint32_t seed, bool passing, std::uint64_t frames) {
        // Each game from an empty data folder, as the first one.
        game.reset();
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove_all(entry.path());
        Make(DefaultSettings(), seed);
        Play(mode);
        game->Daily().Timers().StartCountdown("DailyBombCD", false);
        game->Popups().dailyMissionRegion->dailyMissionDetails[0]->SetComplete();
        const double dt = 1.0 / 60.0;
        Played played;
        while (game->GetClock().FrameCount() < frames) {
            if (passing && game->PassRestFrames(dt, frames - game->GetClock().FrameCount()) > 0)
                continue;
            game->IdleFrame(dt);
            ++played.idleFrames;
        }
        played.left = Left(*game);
        return played;
    }
};

// Passing over the frames at rest in runs leaves the game exactly as one idle frame after
// another does, through rows rising, the last seconds' ticks, the timers' looks at the wall
// clock and the bar's floor, in a mode with penalty tiles and one without.
TEST_F(RestFramesTest, RunsAtRestLeaveTheGameAsIdleFramesOneByOne) {
    for (const GameBoardLevel mode : {GameBoardLevel::Normal, GameBoardLevel::Hard}) {
        for (const std::uint32_t seed : {3u, 11u}) {
            SCOPED_TRACE(std::string(GameBoardLevelName(mode)) + " seed " + std::to_string(seed));
            const std::uint64_t frames = 45 * 60;
            const Played one = Untouched(mode, seed, false, frames);
            const Played runs = Untouched(mode, seed, true, frames);
            EXPECT_EQ(runs.left, one.left);
            // Most frames passed in runs, though rows keep rising onto the untouched board.
            EXPECT_EQ(one.idleFrames, static_cast<int>(frames));
            EXPECT_LT(runs.idleFrames, static_cast<int>(frames) / 3);
        }
    }
}

}  // namespace
}  // namespace tilerise::test
