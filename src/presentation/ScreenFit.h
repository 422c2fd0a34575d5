#pragma once

#include <filesystem>
#include <memory>

#include "engine/Camera.h"
#include "engine/ui/Node.h"
#include "engine/ui/Rect.h"
#include "presentation/ScreenFitData.h"

namespace tilerise {

// What the screen keeps for itself at its top and bottom edges (a notch, a status bar, a
// rounded corner), in window pixels.
struct SafeInsets {
    float top = 0.0f;
    float bottom = 0.0f;
};

// Where everything goes in a window of one shape, and the curves that tune it for that shape.
// The interface is laid out in units of a 1080x1920 reference screen: a taller window gets
// more height, a wider one more width on both sides of the 1080-wide game column, and the part
// clear of the insets is always at least 1080x1920, so nothing is ever cut off or hidden.
struct ScreenLayout {
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    int pixelWidth = 1080;
    int pixelHeight = 1920;
    float aspect = ReferenceWidth / ReferenceHeight;  // the window's width over its height
    float pixelsPerUnit = 1.0f;                       // screen pixels per interface unit
    float width = ReferenceWidth;
    float height = ReferenceHeight;
    float insetTop = 0.0f;  // interface units the screen keeps at its top edge
    float insetBottom = 0.0f;

    engine::ui::Rect safe;    // the interface less the insets
    engine::ui::Rect column;  // the 1080-wide strip of the safe area everything stands in
    // The 1080x1920 reference screen in the middle of the safe area: the start screen with its
    // submenus and lock panel, the consent page, the popups and the countdown stand here, and
    // their backdrops reach out from it over the whole window.
    engine::ui::Rect screen;
    engine::ui::Rect hud;          // level, mode, pause and the score panel
    engine::ui::Rect timeBar;      // the row timer above the board
    engine::ui::Rect board;        // the grid itself
    engine::ui::Rect boosterBar;   // the booster buttons under the board
    engine::ui::Rect boosterHint;  // a line of help right under the booster bar
    float tileUnits = 160.0f;      // one tile, in interface units

    // The curves this layout was made with.
    std::shared_ptr<const ScreenFitData> fit;

    // Insets the data's notch node (the in-game interface) from the top and bottom by the
    // screen's insets, or the pretend device's.
    void ApplyNotch(engine::ui::Node& root) const;
    // The data's adapters on the interface nodes they name, once everything is placed.
    void ApplyAdapters(engine::ui::Node& root) const;
    // Points the camera so that the grid, centred on the world origin, fills `board` (at the
    // board's own scale), then lets the camera's curves adjust it; the cameras that follow it
    // are told.
    void ApplyTo(engine::Camera& camera) const;
};

// The one place that fits the game to the screen: data/screenfit.json's curves over the
// portrait layout, run at start-up and again whenever the window changes shape.
class ScreenFit {
  public:
    // The built-in fit: the layout alone, the notch on the in-game interface.
    ScreenFit();
    explicit ScreenFit(ScreenFitData data);

    // The fit of screenfit.json in the folder; a file that is missing or wrong is logged as one
    // error and the built-in fit stands in for it.
    static ScreenFit Load(const std::filesystem::path& contentFolder);

    ScreenLayout Compute(int pixelWidth, int pixelHeight, int gridWidth, int gridHeight,
                         SafeInsets insets = {}) const;

    const ScreenFitData& Data() const { return *data_; }

  private:
    std::shared_ptr<const ScreenFitData> data_;
};

}  // namespace tilerise
