#include "presentation/ScreenFit.h"

#include <algorithm>

#include "engine/Log.h"

namespace tilerise {

namespace {

// The world object the grid's TransformSizeAdapter names.
constexpr const char* kBoardObject = "Board";

}  // namespace

ScreenFit::ScreenFit() : data_(std::make_shared<const ScreenFitData>()) {}

ScreenFit::ScreenFit(ScreenFitData data)
    : data_(std::make_shared<const ScreenFitData>(std::move(data))) {}

ScreenFit ScreenFit::Load(const std::filesystem::path& contentFolder) {
    std::string error;
    if (std::optional<ScreenFitData> data =
            ScreenFitData::Load(contentFolder / "screenfit.json", error))
        return ScreenFit(std::move(*data));
    engine::Log::Error(error + "; the screen is fitted by the built-in layout");
    return ScreenFit();
}

ScreenLayout ScreenFit::Compute(int pixelWidth, int pixelHeight, int gridWidth, int gridHeight,
                                SafeInsets insets) const {
    using R = ScreenLayout;
    ScreenLayout l;
    l.fit = data_;
    l.pixelWidth = std::max(pixelWidth, 1);
    l.pixelHeight = std::max(pixelHeight, 1);
    gridWidth = std::max(gridWidth, 1);
    gridHeight = std::max(gridHeight, 1);
    const float pw = static_cast<float>(l.pixelWidth), ph = static_cast<float>(l.pixelHeight);
    l.aspect = pw / ph;

    // The screen's insets (never more than a quarter of the window each) and the pretend
    // device's, which is in interface units. The unit is the largest that keeps the reference
    // width across the window and the reference height clear of the insets on either side;
    // each side is whichever of its two insets is larger, so every pairing must fit.
    const float top = std::clamp(insets.top, 0.0f, ph * 0.25f);
    const float bottom = std::clamp(insets.bottom, 0.0f, ph * 0.25f);
    const float d = NotchResizer::Inset(data_->notch.pretendDevice);
    float ppu = pw / R::ReferenceWidth;
    for (float t : {top, 0.0f})
        for (float b : {bottom, 0.0f}) {
            const float pixels = ph - t - b;
            const float units =
                R::ReferenceHeight + (t == 0.0f ? d : 0.0f) + (b == 0.0f ? d : 0.0f);
            ppu = std::min(ppu, pixels / units);
        }
    l.pixelsPerUnit = ppu;
    l.width = pw / ppu;
    l.height = ph / ppu;
    l.insetTop = std::max(top / ppu, d);
    l.insetBottom = std::max(bottom / ppu, d);
    l.safe = {0, l.insetBottom, l.width, l.height - l.insetTop - l.insetBottom};

    const float x0 = (l.width - R::ReferenceWidth) * 0.5f;
    const float y0 = l.safe.y, height = l.safe.h;
    l.column = {x0, y0, R::ReferenceWidth, height};
    l.screen = {x0, y0 + (height - R::ReferenceHeight) * 0.5f, R::ReferenceWidth,
                R::ReferenceHeight};

    constexpr float hudHeight = 500.0f, barHeight = 240.0f, timeBarHeight = 40.0f;
    constexpr float hintHeight = 90.0f;
    constexpr float gap = 24.0f, sideMargin = 40.0f;
    const float spaceW = R::ReferenceWidth - 2 * sideMargin;
    const float fullH =
        std::max(height - hudHeight - 3 * gap - timeBarHeight - barHeight - hintHeight, 100.0f);
    l.tileUnits = std::min(spaceW / gridWidth, fullH / gridHeight);
    const float bw = l.tileUnits * gridWidth, bh = l.tileUnits * gridHeight;
    // On a tall screen the height the board leaves goes to the screen's edges, so the HUD, the
    // board and the booster bar stay together in the middle instead of leaving empty bands
    // between them.
    const float edge = std::max(fullH - bh, 0.0f) * 0.5f;
    l.hud = {x0, y0 + height - edge - hudHeight, R::ReferenceWidth, hudHeight};
    l.boosterHint = {x0, y0 + edge, R::ReferenceWidth, hintHeight};
    l.boosterBar = {x0, y0 + edge + hintHeight, R::ReferenceWidth, barHeight};

    const float spaceTop = l.hud.y - gap - timeBarHeight - gap;
    const float spaceBottom = l.boosterBar.y + barHeight + gap;
    const float spaceH = std::max(spaceTop - spaceBottom, 100.0f);
    // The board sits in the middle of its space; the timer bar stays right above it.
    const float by = spaceBottom + (spaceH - bh) * 0.5f;
    l.board = {x0 + (R::ReferenceWidth - bw) * 0.5f, by, bw, bh};
    l.timeBar = {l.board.x, by + bh + gap, bw, timeBarHeight};
    return l;
}

void ScreenLayout::ApplyNotch(engine::ui::Node& root) const {
    if (!fit || fit->notchNode.empty()) return;
    if (engine::ui::Node* node = root.Find(fit->notchNode))
        fit->notch.Apply(*node, insetTop, insetBottom);
}

void ScreenLayout::ApplyAdapters(engine::ui::Node& root) const {
    if (fit) fit->ApplyAdapters(root, aspect);
}

void ScreenLayout::ApplyTo(engine::Camera& camera) const {
    camera.pixelWidth = pixelWidth;
    camera.pixelHeight = pixelHeight;
    const float ppu = tileUnits * pixelsPerUnit;  // screen pixels per world unit
    camera.orthographicSize = static_cast<float>(pixelHeight) / (2.0f * ppu);
    const engine::Vec2 centre = board.Center() * pixelsPerUnit;
    camera.position = {(static_cast<float>(pixelWidth) * 0.5f - centre.x) / ppu,
                       (static_cast<float>(pixelHeight) * 0.5f - centre.y) / ppu};
    if (!fit) return;
    // The grid grown about its centre, the world origin, is the camera drawn in towards it.
    const float boardScale = fit->WorldScale(kBoardObject, aspect);
    if (boardScale > 0.0f) {
        camera.orthographicSize /= boardScale;
        camera.position = camera.position * (1.0f / boardScale);
    }
    if (fit->camera)
        fit->camera->Apply(camera, aspect);
    else
        CameraScaler{}.Apply(camera, aspect);
}

}  // namespace tilerise
