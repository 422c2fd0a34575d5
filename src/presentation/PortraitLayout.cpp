#include "presentation/PortraitLayout.h"

#include <algorithm>

namespace tilerise {

PortraitLayout PortraitLayout::Compute(int pixelWidth, int pixelHeight, int gridWidth,
                                       int gridHeight) {
    PortraitLayout l;
    l.pixelWidth = std::max(pixelWidth, 1);
    l.pixelHeight = std::max(pixelHeight, 1);
    gridWidth = std::max(gridWidth, 1);
    gridHeight = std::max(gridHeight, 1);
    const float aspect = static_cast<float>(l.pixelWidth) / static_cast<float>(l.pixelHeight);
    if (aspect <= ReferenceWidth / ReferenceHeight) {
        l.width = ReferenceWidth;
        l.height = ReferenceWidth / aspect;
    } else {
        l.height = ReferenceHeight;
        l.width = ReferenceHeight * aspect;
    }
    l.pixelsPerUnit = static_cast<float>(l.pixelWidth) / l.width;

    const float x0 = (l.width - ReferenceWidth) * 0.5f;
    l.column = {x0, 0, ReferenceWidth, l.height};
    l.screen = ScreenOnColumn(l.width, l.height);

    constexpr float hudHeight = 500.0f, barHeight = 240.0f, timeBarHeight = 40.0f;
    constexpr float hintHeight = 90.0f;
    constexpr float gap = 24.0f, sideMargin = 40.0f;
    const float spaceW = ReferenceWidth - 2 * sideMargin;
    const float fullH =
        std::max(l.height - hudHeight - 3 * gap - timeBarHeight - barHeight - hintHeight, 100.0f);
    l.tileUnits = std::min(spaceW / gridWidth, fullH / gridHeight);
    const float bw = l.tileUnits * gridWidth, bh = l.tileUnits * gridHeight;
    // On a tall screen the height the board leaves goes to the screen's edges, so the HUD, the
    // board and the booster bar stay together in the middle instead of leaving empty bands
    // between them.
    const float edge = std::max(fullH - bh, 0.0f) * 0.5f;
    l.hud = {x0, l.height - edge - hudHeight, ReferenceWidth, hudHeight};
    l.boosterHint = {x0, edge, ReferenceWidth, hintHeight};
    l.boosterBar = {x0, edge + hintHeight, ReferenceWidth, barHeight};

    const float spaceTop = l.hud.y - gap - timeBarHeight - gap;
    const float spaceBottom = l.boosterBar.y + barHeight + gap;
    const float spaceH = std::max(spaceTop - spaceBottom, 100.0f);
    // The board sits in the middle of its space; the timer bar stays right above it.
    const float by = spaceBottom + (spaceH - bh) * 0.5f;
    l.board = {x0 + (ReferenceWidth - bw) * 0.5f, by, bw, bh};
    l.timeBar = {l.board.x, by + bh + gap, bw, timeBarHeight};
    return l;
}

engine::ui::Rect PortraitLayout::ScreenOnColumn(float width, float height) {
    return {(width - ReferenceWidth) * 0.5f, (height - ReferenceHeight) * 0.5f, ReferenceWidth,
            ReferenceHeight};
}

void PortraitLayout::ApplyTo(engine::Camera& camera) const {
    camera.pixelWidth = pixelWidth;
    camera.pixelHeight = pixelHeight;
    const float ppu = tileUnits * pixelsPerUnit;  // screen pixels per world unit
    camera.orthographicSize = static_cast<float>(pixelHeight) / (2.0f * ppu);
    const engine::Vec2 centre = board.Center() * pixelsPerUnit;
    camera.position = {(static_cast<float>(pixelWidth) * 0.5f - centre.x) / ppu,
                       (static_cast<float>(pixelHeight) * 0.5f - centre.y) / ppu};
}

}  // namespace tilerise
