#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Board.h"

namespace tilerise::test {

// The board's tuning values as shipped.
inline BoardSettings DefaultSettings() {
    std::string error;
    auto s = BoardSettings::Load(std::string(TILERISE_DATA_DIR) + "/board.json", error);
    EXPECT_TRUE(s) << error;
    return s ? *s : BoardSettings{};
}

// Replaces every tile with the rows given, written top row first as they look on screen; the
// last row given is row 0 and 0 is an empty place. Rows above those given stay empty.
inline void LayOutRows(Board& board, const std::vector<std::vector<int>>& rowsFromTop) {
    board.DestroyAllCells(false);
    for (std::size_t i = 0; i < rowsFromTop.size(); ++i) {
        const int y = static_cast<int>(rowsFromTop.size() - 1 - i);
        for (std::size_t x = 0; x < rowsFromTop[i].size(); ++x)
            if (rowsFromTop[i][x] > 0)
                board.CreateTileAt({static_cast<int>(x), y}, rowsFromTop[i][x]);
    }
}

// The value at (x, y), 0 for an empty place.
inline int ValueAt(Board& board, int x, int y) {
    Cell* c = board.CellInCoordinates({x, y});
    return c ? c->Value : 0;
}

}  // namespace tilerise::test
