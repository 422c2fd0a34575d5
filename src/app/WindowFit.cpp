/*
 * Recomputes the layout from window size, insets and grid size, then hands that one result to the
 * camera, press mapping, HUD and booster bar.
 */
#include "app/WindowFit.h"

#include "app/Game.h"
#include "screens/HudTree.h"

namespace tilerise {

bool WindowFit::Follow(int pixelWidth, int pixelHeight, SafeInsets insets) {
    // Width and height start at -1, so the first call with a real window size gets past this
    // check.
    if (pixelWidth == width_ && pixelHeight == height_ && insets.top == insets_.top &&
        insets.bottom == insets_.bottom)
        return false;
    width_ = pixelWidth;
    height_ = pixelHeight;
    insets_ = insets;
    const Board& board = game_.GetBoard();
    layout_ = fit_.Compute(pixelWidth, pixelHeight, board.gridWidth, board.gridHeight, insets);
    layout_.ApplyTo(game_.GetCamera());
    // The game routes presses to the interface in these units before the tiles.
    game_.uiPixelsPerUnit = layout_.pixelsPerUnit;
    game_.uiOrigin = {0.0f, 0.0f};
    hud_.Build(layout_);
    game_.Boosters().SetRect(layout_.boosterBar);
    return true;
}

}  // namespace tilerise
