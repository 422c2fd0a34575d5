/*
 * Checks that FitCellsToGrid brings a stored cell list to the size of the grid and logs one line
 * when the list did not fit.
 */
#include "board/GameState.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace tilerise {
namespace {

TEST(FitCellsToGrid, KeepsThePositionsThatFitAndWarnsAboutTheRest) {
    struct Case {
        int stored;
        int width, height;
        std::size_t kept;
        bool warns;
    };
    // For 36 positions, 20 cells are padded with zeros and 50 are cut, while an empty list stays
    // empty without a warning.
    const Case cases[] = {{36, 6, 6, 36, false},
                          {0, 6, 6, 0, false},
                          {20, 6, 6, 36, true},
                          {50, 6, 6, 36, true},
                          {36, 0, 6, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        GameState state;
        // Values run from 1 to 16 and never 0, so padding cannot pass for a stored cell.
        for (int i = 0; i < c.stored; ++i) state.Cells.push_back({i % 16 + 1});
        engine::LogCapture log;
        FitCellsToGrid(state, c.width, c.height);
        EXPECT_EQ(state.Cells.size(), c.kept);
        EXPECT_EQ(log.Lines().size(), c.warns ? 1u : 0u);
        for (std::size_t i = 0; i < state.Cells.size(); ++i)
            EXPECT_EQ(state.Cells[i].Value,
                      i < static_cast<std::size_t>(c.stored) ? int(i % 16 + 1) : 0);
    }
}

}  // namespace
}  // namespace tilerise
