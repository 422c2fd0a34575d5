#include <functional>

#include "BareBoard.h"

namespace tilerise::test {
namespace {

using GlideTest = BareBoard;

// However a tile's picture is sent off its place, it glides home, also when the frames before
// found every picture at home and the tiles' step had nothing to do.
TEST_F(GlideTest, EveryPictureSentOffItsPlaceGlidesHome) {
    struct Case {
        const char* what;
        std::function<void()> send;
    };
    const Case cases[] = {
        {"a tile falls into the place under it",
         [&] {
             board().DestroyCellAt({0, 0});
         }},
        {"a row rises", [&] { board().AddRow(); }},
        {"two tiles swap",
         [&] {
             board().ChangeCell(board().CellInCoordinates({0, 0}),
                                board().CellInCoordinates({2, 0}));
         }},
        {"a tile pushed against a wall is let go",
         [&] {
             Press(0, 1);
             Frame();
             MoveTo(-0.3f, 1);
             Frame();
             Release();
         }},
        {"a dragged tile merges and slides onto the other",
         [&] {
             Press(2, 0);
             Frame();
             MoveTo(2.6f, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(GameBoardLevel::Easy, {{4, 0, 0, 0, 0, 0}, {2, 1, 3, 3, 6, 7}});
        HoldRows();
        Run(1.0);
        c.send();
        // A frame that takes no time does what the sending asked and moves no picture yet.
        Frame(0.0);
        bool away = false;
        for (const auto& tile : board().Objects()) away = away || tile->IsMoving();
        EXPECT_TRUE(away) << "nothing was sent anywhere";
        Run(2.0);
        for (const auto& row : board().cells) {
            for (const Cell* tile : row) {
                if (!tile) continue;
                EXPECT_EQ(tile->position, board().CoordinatesToPosition(tile->ArrayCoors))
                    << tile->ArrayCoors.x << "," << tile->ArrayCoors.y;
            }
        }
    }
}

}  // namespace
}  // namespace tilerise::test
