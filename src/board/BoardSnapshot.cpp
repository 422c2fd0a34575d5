/*
 * Turns the running board into a GameState and rebuilds a board from one. Tiles are saved as a
 * value and four joint flags per place, since pointers to neighbours mean nothing outside this
 * board. Rebuilding goes in two passes, first every tile and then the joints, because a joint
 * needs both of its tiles in the grid.
 */
#include <cmath>

#include "board/Board.h"
#include "engine/Log.h"

namespace tilerise {

Board::GameState Board::CreateStateFromCurrent() const {
    GameState state;
    FillState(state);
    return state;
}

void Board::FillState(GameState& state) const {
    state.Score = CurrentScore;
    state.TimeLeft = timeUntilNewRow;
    state.BestTile = currentBestTile;
    state.MaxCount = currentMaxCount;
    state.level = BoardLevel;
    // Resets every entry, so a state that is filled again keeps no tiles or flags from the time
    // before, and empty places stay at their defaults.
    state.Cells.assign(static_cast<std::size_t>(gridWidth * gridHeight), {});
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            const Cell* c = cells[y][x];
            if (!c) continue;
            auto& entry =
                state.Cells[static_cast<std::size_t>(GameState::IndexOf(x, y, gridWidth))];
            const Cell::Joints& j = c->CellJoints();
            entry.Value = c->Value;
            entry.UpJoint = j.upConnection != nullptr;
            entry.DownJoint = j.downConnection != nullptr;
            entry.LeftJoint = j.leftConnection != nullptr;
            entry.RightJoint = j.rightConnection != nullptr;
        }
    }
}

// The mode in source.level is not applied here, so BoardLevel has to be right beforehand; the
// fallback row time depends on it.
void Board::ApplyGameStateValues(const GameState& source) {
    if (cells.empty()) SetUpEnvironment();
    CurrentScore = source.Score;
    // A time that is not a number would stop the rows for good; start a full row time.
    timeUntilNewRow = std::isfinite(source.TimeLeft) ? source.TimeLeft : CurrentNewRowDelta();
    currentBestTile = source.BestTile;
    currentMaxCount = source.MaxCount;
    DestroyAllCells(false);
    // A state without cells still sets the score, time and records, and leaves the grid cleared.
    if (source.Cells.empty()) return;

    // The fitting works on a copy, so the caller's state stays as it was and the indexes below
    // match this grid's width.
    GameState state = source;
    FitCellsToGrid(state, gridWidth, gridHeight);
    auto entry = [&](int x, int y) -> const GameState::CellState& {
        return state.Cells[static_cast<std::size_t>(GameState::IndexOf(x, y, gridWidth))];
    };
    for (int y = 0; y < gridHeight; ++y)
        for (int x = 0; x < gridWidth; ++x) {
            const int value = entry(x, y).Value;
            // A value beyond the top tile has no place on the board.
            if (value > 0 && value <= Cell::MaxTileValue) CreateTileAt({x, y}, value);
        }

    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            Cell* c = cells[y][x];
            if (!c) continue;
            const auto& e = entry(x, y);
            const std::pair<bool, Direction> flags[] = {{e.LeftJoint, Direction::Left},
                                                        {e.RightJoint, Direction::Right},
                                                        {e.UpJoint, Direction::Up},
                                                        {e.DownJoint, Direction::Down}};
            for (auto [set, dir] : flags) {
                if (!set) continue;
                // A flag pointing off the grid or at an empty place finds no tile; it is logged
                // and dropped, and the other flags still count.
                Cell* other = CellInCoordinates(c->ArrayCoors + DirectionShift(dir));
                if (!other) {
                    engine::Log::Error("Cell is null!");
                    continue;
                }
                const Direction back = Cell::Joints::ReverseDirection(dir);
                // The partner's flag makes the same joint; a joint is always made on both
                // tiles, so a snapshot with only one side set cannot leave a one-way link.
                if (c->CellJoints().ConnectionAtDirection(dir) == other) continue;
                // Both sides must be free before either is written, or one tile would end up
                // linked to a partner that points elsewhere.
                if (c->CellJoints().HasConnection(dir) || other->CellJoints().HasConnection(back)) {
                    engine::Log::Error("There is already such connection!");
                    continue;
                }
                c->CellJoints().AddConnection(other, dir);
                other->CellJoints().AddConnection(c, back);
            }
        }
    }
}

}  // namespace tilerise
