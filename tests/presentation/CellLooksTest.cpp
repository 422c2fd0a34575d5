// How tiles look: their number and colour follow the rules' tile, merges are hinted by a
// wobble, and a destroyed tile bursts in its colour.
#include "common/GameWorld.h"
#include "presentation/ResourceBucket.h"

namespace tilerise::test {
namespace {

using CellLooksTest = GameWorld;

// The board tests lay out a few tiles with Play, change one through the board or by a drag, and
// read what game->Looks() reports before and after simulated time has passed. The second argument
// of SetValue and DestroyCellAtVisual is a delay in seconds: with 0.2 the old number and colour
// stay until Run has gone past it. The last test needs no board and checks the colour and sprite
// lookups at the edges of the value range.
TEST_F(CellLooksTest, TheNumberFollowsTheValueAtOnceOrAfterTheMergeSlide) {
    Play(GameBoardLevel::Easy, {{5}});
    Cell* cell = board().CellInCoordinates({0, 0});
    cell->SetValue(16, 0.0f);
    EXPECT_EQ(game->Looks().Of(*cell).numberText, "16");
    cell->SetValue(7, 0.2f);
    EXPECT_EQ(game->Looks().Of(*cell).numberText, "16");
    EXPECT_EQ(game->Looks().Of(*cell).sprite.fill, ResourceBucket::GetTileColor(16));
    Run(0.25);
    EXPECT_EQ(game->Looks().Of(*cell).numberText, "7");
    EXPECT_EQ(game->Looks().Of(*cell).sprite.fill, ResourceBucket::GetTileColor(7));
}

TEST_F(CellLooksTest, AMergeHintWobblesTheNeighbourAndTheWobbleDiesDown) {
    Play(GameBoardLevel::Easy, {{3, 3, 0, 0, 1, 1}});
    HoldRows();
    Press(0, 0);
    Frame();
    MoveTo(0.06f, 0);
    Frame();
    // A reference, so the check after Run reads the live look; a copy would still hold the first
    // rotation.
    const CellLook& neighbour = game->Looks().Of(*board().CellInCoordinates({1, 0}));
    EXPECT_NE(neighbour.TargetRotation, 0.0f);
    MoveTo(0.0f, 0);
    Run(0.3);
    EXPECT_EQ(neighbour.TargetRotation, 0.0f);
    Release();
    Frame();
}

TEST_F(CellLooksTest, DelayedDestructionBurstsInTheTileColour) {
    Play(GameBoardLevel::Easy, {{3, 4}});
    board().DestroyCellAtVisual({0, 0}, 0.0f);
    ASSERT_EQ(game->Looks().Bursts().size(), 1u);
    EXPECT_EQ(game->Looks().Bursts()[0].color, ResourceBucket::GetTileColor(3));
    board().DestroyCellAtVisual({1, 0}, 0.5f);
    EXPECT_EQ(game->Looks().Bursts().size(), 1u);
    EXPECT_EQ(board().CellInCoordinates({1, 0}), nullptr);
    Run(0.55);
    EXPECT_EQ(game->Looks().Bursts().size(), 2u);
    // The first burst is now about 2.05 seconds old and gone; the second, begun at 0.5, is about
    // 1.55.
    Run(1.5);
    ASSERT_EQ(game->Looks().Bursts().size(), 1u) << "the first gone after 2 seconds";
    EXPECT_EQ(game->Looks().Bursts()[0].color, ResourceBucket::GetTileColor(4));
    Run(0.5);
    EXPECT_TRUE(game->Looks().Bursts().empty());
}

TEST(ResourceBucketTest, ColoursAndSpritesByValue) {
    ResourceBucket bucket(DefaultSettings().tileColors);
    EXPECT_EQ(ResourceBucket::GetTileColor(0), engine::Color::White());
    // Values run from 1 to 16, and value 1 has index 0. Outside them the colour is white, while
    // the sprite lookup throws.
    EXPECT_EQ(ResourceBucket::GetTileColor(17), engine::Color::White());
    EXPECT_EQ(ResourceBucket::GetTileColor(1), ResourceBucket::TileColors[0]);
    EXPECT_EQ(ResourceBucket::GetTileSprite(16), "tile_16");
    EXPECT_THROW(ResourceBucket::GetTileSprite(0), std::out_of_range);
    EXPECT_THROW(ResourceBucket::GetTileSprite(17), std::out_of_range);
}

}  // namespace
}  // namespace tilerise::test
