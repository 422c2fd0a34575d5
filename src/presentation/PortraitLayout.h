#pragma once

#include "engine/Camera.h"
#include "engine/ui/Rect.h"

namespace tilerise {

// Where the HUD, the board and the booster bar go in a window of any shape. The interface is
// laid out in units of a 1080-wide reference screen: a taller window gets more height, a
// wider one more width on both sides of the 1080-wide game column, so nothing is ever cut off.
// The screen-fitting code can take this over; it is the one place that decides the fit.
struct PortraitLayout {
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    int pixelWidth = 1080;
    int pixelHeight = 1920;
    float pixelsPerUnit = 1.0f;  // screen pixels per interface unit
    float width = ReferenceWidth;
    float height = ReferenceHeight;

    engine::ui::Rect column;  // the 1080-wide strip everything stands in
    // The 1080x1920 reference screen in the middle of the column: the start screen with its
    // submenus and lock panel, the consent page, the popups and the countdown stand here, and
    // their backdrops reach out from it over the whole window.
    engine::ui::Rect screen;
    engine::ui::Rect hud;          // level, mode, pause and the score panel
    engine::ui::Rect timeBar;      // the row timer above the board
    engine::ui::Rect board;        // the grid itself
    engine::ui::Rect boosterBar;   // the booster buttons under the board
    engine::ui::Rect boosterHint;  // a line of help right under the booster bar
    float tileUnits = 160.0f;      // one tile, in interface units

    static PortraitLayout Compute(int pixelWidth, int pixelHeight, int gridWidth, int gridHeight);
    // The reference screen centred in an interface of that size (the middle of its column).
    static engine::ui::Rect ScreenOnColumn(float width, float height);

    // Points the camera so that the grid, centred on the world origin, fills `board`.
    void ApplyTo(engine::Camera& camera) const;
};

}  // namespace tilerise
