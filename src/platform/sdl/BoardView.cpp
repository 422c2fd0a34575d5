/*
 * Draws the board and its tiles through SDL and turns changes in the tiles' looks into particle
 * effects. Update compares the looks and the confetti total with what it saw before, emits
 * particles for what is new, then moves all particles on. Draw paints the cached background, the
 * cell layer, the effects and the front layer in that order, so a lifted tile covers the bursts.
 * Confetti is kept in a separate set with its own draw call, so the caller chooses what it falls
 * in front of.
 */
#include "platform/sdl/BoardView.h"

#include <algorithm>
#include <cmath>

namespace tilerise::sdl {

namespace {

// Particles carry their shape as a float, and DrawParticles compares it with ==; small whole
// numbers are exact in a float, so this works.
constexpr float kShapeDot = 0.0f, kShapeStar = 1.0f, kShapeStrip = 2.0f;

// A tile's burst: every particle is gone well inside the 2 s the burst outlives its tile.
constexpr engine::EmitSettings kBurst{.count = 22,
                                      .speedMin = 1.2f,
                                      .speedMax = 4.5f,
                                      .sizeMin = 0.10f,
                                      .sizeMax = 0.26f,
                                      .lifeMin = 0.5f,
                                      .lifeMax = 1.1f,
                                      .spawnExtent = {0.6f, 0.6f},
                                      .shape = kShapeDot};
constexpr engine::EmitSettings kSparkle{.count = 8,
                                        .speedMin = 0.3f,
                                        .speedMax = 1.6f,
                                        .sizeMin = 0.18f,
                                        .sizeMax = 0.36f,
                                        .lifeMin = 0.4f,
                                        .lifeMax = 0.8f,
                                        .spinMax = 180.0f,
                                        .spawnExtent = {0.9f, 0.9f},
                                        .shape = kShapeStar};

// Moves each channel the fraction t of its way to white and keeps alpha: 0.5 with t = 0.4 becomes
// 0.7.
engine::Color Lighter(const engine::Color& c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

}  // namespace

BoardView::BoardView(ProceduralArt& art, engine::Random& looks)
    : art_(art), effects_(looks), confetti_(looks) {
    // World y points up, so a negative value makes the papers fall.
    confetti_.gravity = {0.0f, -2.2f};
    confetti_.drag = 0.6f;
}

// The camera counts pixels from the bottom and SDL from the top, so y is flipped: in a view 800
// pixels high, 100 becomes 700.
SDL_FPoint BoardView::ToPixels(const engine::Camera& camera, engine::Vec2 world) const {
    const engine::Vec2 p = camera.WorldToScreen(world);
    return {p.x, static_cast<float>(camera.pixelHeight) - p.y};
}

void BoardView::Update(const CellLooks& looks, const engine::Camera& camera, float dt,
                       int confettiShots) {
    // The mark moves only after the loop, so several new bursts with the same time all play. With
    // the mark at 1.0, two bursts at 1.2 are both emitted, and the next frame skips them.
    double newest = lastBurstTime_;
    for (const TileBurst& burst : looks.Bursts()) {
        if (burst.time <= lastBurstTime_) continue;
        newest = std::max(newest, burst.time);
        effects_.Emit(kBurst, burst.position, {burst.color, Lighter(burst.color, 0.4f)});
    }
    lastBurstTime_ = newest;

    // A sparkle plays once per step of the tile's sparkle routine. Entries are kept in place
    // from frame to frame and those of tiles that are gone are dropped, so a frame allocates
    // nothing for tiles it has seen before.
    ++updates_;
    // Emits only the difference from the count last seen: 1 seen and 3 now gives two sparkles. If
    // the look's count drops, nothing plays and the stored count follows it down. The stamp marks
    // the entry as alive in this update.
    auto sparkles = [this](const CellLook& look) {
        SparkleSeen& seen = sparklesSeen_[&look];
        for (int i = seen.count; i < look.sparkleBursts; ++i)
            effects_.Emit(kSparkle, look.Position(),
                          {engine::Color::White(), engine::Color::FromRgb8(255, 236, 160)});
        seen = {look.sparkleBursts, updates_};
    };
    for (const auto& look : looks.TileLooks()) sparkles(*look);
    for (const auto& phony : looks.Phonies()) sparkles(*phony);
    // Entries are keyed by address, and a new look may be created where an old one was. An entry
    // left behind would pass its count on and swallow the new tile's first sparkles.
    std::erase_if(sparklesSeen_,
                  [this](const auto& entry) { return entry.second.update != updates_; });

    // confettiShots is a running total, not the number of shots in this frame.
    if (confettiShots > confettiSeen_) {
        // orthographicSize is half the view's height, so this is half its width. The papers start
        // across the full width, just above the upper edge.
        const float halfW = camera.orthographicSize * camera.Aspect();
        const float top = camera.position.y + camera.orthographicSize + 0.1f;
        std::vector<engine::Color> colours = {
            engine::Color::FromRgb8(245, 185, 113), engine::Color::FromRgb8(234, 115, 82),
            engine::Color::FromRgb8(63, 111, 194),  engine::Color::FromRgb8(59, 174, 122),
            engine::Color::FromRgb8(242, 194, 48),  engine::Color::FromRgb8(185, 67, 143)};
        if (confettiColours) {
            // Papers in steps across the theme's range.
            colours.clear();
            // Each colour mixes the two ends channel by channel: a red of 0.2 and 0.8 gives 0.398
            // at t = 0.33.
            for (float t : {0.0f, 0.33f, 0.67f, 1.0f}) {
                const engine::Color& a = confettiColours->minColor;
                const engine::Color& b = confettiColours->maxColor;
                colours.push_back({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t,
                                   a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
            }
        }
        // Shots missed between two updates are all made up here: 1 seen and 3 now emits two lots
        // of 140 papers.
        for (int shot = confettiSeen_; shot < confettiShots; ++shot) {
            engine::EmitSettings s;
            s.count = 140;
            s.speedMin = 0.5f;
            s.speedMax = 3.5f;
            s.angleMin = 200.0f;
            s.angleMax = 340.0f;
            s.sizeMin = 0.10f;
            s.sizeMax = 0.20f;
            s.lifeMin = 2.5f;
            s.lifeMax = 4.0f;
            s.spinMax = 400.0f;
            s.spawnExtent = {halfW * 2.0f, 0.2f};
            s.shape = kShapeStrip;
            confetti_.Emit(s, {camera.position.x, top}, colours);
        }
    }
    // Stored even when the total went down, so a counter that restarts at 0 fires again at 1.
    confettiSeen_ = confettiShots;

    effects_.Update(dt);
    confetti_.Update(dt);
}

BoardView::~BoardView() {
    // The view owns this texture. It has to die before the renderer does, because destroying an
    // SDL renderer frees its textures too.
    if (background_) SDL_DestroyTexture(background_);
}

// Returns the cached panel and paints a new one only when the scale, centre, grid size or palette
// has changed. If painting gave null, the next call tries again.
SDL_Texture* BoardView::Background(const Board& board, const engine::Camera& camera) {
    const float ppu = camera.PixelsPerUnit();
    const float gw = static_cast<float>(board.gridWidth), gh = static_cast<float>(board.gridHeight);
    // The background is a little larger than the grid, like the board's picture.
    const SDL_FPoint centre = ToPixels(camera, {0, 0});
    // The margin is 0.1 of a cell plus 0.12 of a cell: 5 columns at 100 pixels per unit give 522
    // pixels.
    const float bw = (gw + 0.1f) * ppu + ppu * 0.12f, bh = (gh + 0.1f) * ppu + ppu * 0.12f;
    const SDL_FRect rect{centre.x - bw * 0.5f, centre.y - bh * 0.5f, bw, bh};
    // Both grid sizes share one number, 5 by 7 giving 507 and 7 by 5 giving 705. This tells grids
    // apart as long as the height stays below 100.
    const float key[4] = {ppu, centre.x, centre.y, gw * 100 + gh};
    const SDL_Color colours[3] = {palette.page, palette.board, palette.slot};
    const auto same = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    const bool sameColours = std::equal(colours, colours + 3, backgroundColours_, same);
    if (!background_ || !std::equal(key, key + 4, backgroundKey_) || !sameColours) {
        if (background_) SDL_DestroyTexture(background_);
        // At least one pixel, so that a tiny view does not ask for an empty texture.
        const int tw = std::max(1, static_cast<int>(std::lround(bw)));
        const int th = std::max(1, static_cast<int>(std::lround(bh)));
        background_ = art_.MakeBoardPanel(tw, th, ppu, board.gridWidth, board.gridHeight,
                                          palette.page, palette.board, palette.slot);
        std::copy(key, key + 4, backgroundKey_);
        std::copy(colours, colours + 3, backgroundColours_);
        // Whole-pixel corners and the texture's own size let the panel be copied without scaling
        // or blurring.
        backgroundRect_ = {std::round(rect.x), std::round(rect.y), static_cast<float>(tw),
                           static_cast<float>(th)};
        // Starts as blended, and the panel counts as opaque only when SDL confirms that its
        // texture is copied without blending.
        SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
        backgroundOpaque_ = background_ && SDL_GetTextureBlendMode(background_, &blending) == 0 &&
                            blending == SDL_BLENDMODE_NONE;
    }
    return background_;
}

std::optional<SDL_Rect> BoardView::OpaqueBackground(const Board& board,
                                                    const engine::Camera& camera) {
    // Background must run first, as it refreshes both the opaque flag and the rectangle read
    // below. The casts lose nothing, since the rectangle was already rounded.
    if (!Background(board, camera) || !backgroundOpaque_) return std::nullopt;
    return SDL_Rect{static_cast<int>(backgroundRect_.x), static_cast<int>(backgroundRect_.y),
                    static_cast<int>(backgroundRect_.w), static_cast<int>(backgroundRect_.h)};
}

void BoardView::Draw(const Board& board, const CellLooks& looks, const engine::Camera& camera) {
    // This call also updates backgroundRect_, so it has to come before the copy that reads it.
    if (SDL_Texture* background = Background(board, camera))
        SDL_RenderCopyF(art_.Renderer(), background, nullptr, &backgroundRect_);
    DrawTiles(board, looks, camera, CellLayer::Cell);
    DrawJoints(board, looks, camera, CellLayer::Cell);
    DrawParticles(effects_, camera);
    DrawTiles(board, looks, camera, CellLayer::FrontCell);
    DrawJoints(board, looks, camera, CellLayer::FrontCell);
}

void BoardView::DrawTiles(const Board& board, const CellLooks& looks, const engine::Camera& camera,
                          CellLayer layer) {
    // Objects without a look are skipped. The phonies come from the looks alone and are drawn
    // afterwards, so they cover board tiles of the same layer.
    for (const auto& object : board.Objects()) {
        if (object->destroyed) continue;
        if (const CellLook* look = looks.Find(object.get())) DrawTile(*look, camera, layer);
    }
    for (const auto& phony : looks.Phonies())
        if (!phony->destroyed) DrawTile(*phony, camera, layer);
}

void BoardView::DrawTile(const CellLook& cell, const engine::Camera& camera, CellLayer layer) {
    SDL_Renderer* r = art_.Renderer();
    const float ppu = camera.PixelsPerUnit();
    const int pixels = static_cast<int>(std::lround(ppu));
    {
        // Each tile is offered once per layer pass and drawn only in its own. A scale of zero or
        // less leaves nothing to draw.
        if (cell.Layer() != layer || cell.scale <= 0.0f) return;
        const SDL_FPoint p = ToPixels(camera, cell.Position());
        const float size = ppu * cell.scale;
        if (layer == CellLayer::FrontCell && !cell.phony) {
            // A held tile is lifted off the board: a soft shadow under it.
            const SDL_FRect shadow{p.x - size * 0.65f, p.y - size * 0.55f, size * 1.3f,
                                   size * 1.3f};
            // The shadow is 1.3 tiles wide and its centre lies 0.1 tile below the tile's own,
            // since it starts 0.55 above and reaches 0.75 below.
            art_.DrawTinted(art_.SoftDot(), {0, 0, 0, 110}, shadow);
        }
        const int value = cell.numberText.empty() ? 0 : cell.spriteValue;
        // The picture is asked for at full cell size whatever the scale, so a tile that grows or
        // shrinks needs no new picture for each step.
        SDL_Texture* tile = art_.Tile(value, cell.sprite, pixels);
        if (!tile) return;
        SDL_FRect at{p.x - size * 0.5f, p.y - size * 0.5f, size, size};
        // At full size the picture lands on whole pixels at its own size, which the software
        // renderer copies straight instead of scaling.
        const bool ownSize = std::fabs(cell.scale - 1.0f) < 1e-3f;
        if (ownSize) {
            // Uses the rounded side rather than ppu: at 63.6 pixels per unit the picture is 64
            // wide, and any other target size would force scaling.
            const float side = static_cast<float>(pixels);
            at = {std::round(p.x - side * 0.5f), std::round(p.y - side * 0.5f), side, side};
        }
        // The game turns pictures counter-clockwise; SDL turns clockwise.
        if (std::fabs(cell.rotation) < 0.01f && ownSize) {
            // Both corners were rounded above, so the casts are exact.
            art_.CopyAtOwnSize(tile, static_cast<int>(at.x), static_cast<int>(at.y));
        } else if (std::fabs(cell.rotation) < 0.01f) {
            SDL_RenderCopyF(r, tile, nullptr, &at);  // the common case, and much cheaper
        } else {
            // The null centre makes SDL turn the picture about the middle of its rectangle.
            SDL_RenderCopyExF(r, tile, nullptr, &at, -cell.rotation, nullptr, SDL_FLIP_NONE);
        }
    }
}

void BoardView::DrawJoints(const Board& board, const CellLooks& looks, const engine::Camera& camera,
                           CellLayer layer) {
    const float ppu = camera.PixelsPerUnit();
    for (const auto& object : board.Objects()) {
        const Cell& cell = *object;
        const CellLook* look = looks.Find(&cell);
        if (!look || look->Layer() != layer || cell.destroyed) continue;
        const Cell::Joints& j = cell.CellJoints();
        // Each cell draws only its right and upper joints, so a link between two neighbours is
        // drawn once, by the left or lower one. That cell's layer also decides in which pass the
        // joint appears.
        const Cell* neighbours[2] = {j.rightJointVisual ? j.rightConnection : nullptr,
                                     j.upJointVisual ? j.upConnection : nullptr};
        for (int side = 0; side < 2; ++side) {
            const Cell* other = neighbours[side];
            if (!other || other->destroyed) continue;
            const SDL_FPoint a = ToPixels(camera, cell.position);
            const SDL_FPoint b = ToPixels(camera, other->position);
            const SDL_FPoint mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
            const bool horizontal = side == 0;
            // At 100 pixels per unit a joint is 34 by 17 pixels, and a radius of half the short
            // side gives it round ends. Joints upward swap the two lengths.
            const float along = ppu * 0.34f, across = ppu * 0.17f;
            const float w = horizontal ? along : across, h = horizontal ? across : along;
            art_.FillRoundedRect({mid.x - w * 0.5f, mid.y - h * 0.5f, w, h}, across * 0.5f,
                                 palette.joint);
            // The core is smaller by 0.45 of the joint's thickness, which leaves an even rim on
            // all sides: 17 pixels thick gives a core of 9.35.
            const float iw = w - across * 0.45f, ih = h - across * 0.45f;
            art_.FillRoundedRect({mid.x - iw * 0.5f, mid.y - ih * 0.5f, iw, ih},
                                 std::min(iw, ih) * 0.5f, palette.jointCore);
        }
    }
}

void BoardView::DrawParticles(const engine::Particles& particles, const engine::Camera& camera) {
    SDL_Renderer* r = art_.Renderer();
    const float ppu = camera.PixelsPerUnit();
    for (const engine::Particle& p : particles.Items()) {
        const SDL_FPoint at = ToPixels(camera, p.position);
        const float fade = p.Remaining();
        // Strips keep full alpha until a third of their life remains and then fade: 0.5 remaining
        // gives 1, and 0.2 gives 0.6. Other shapes fade all along.
        const SDL_Color c =
            ToSdl(p.color, p.shape == kShapeStrip ? std::min(1.0f, fade * 3) : fade);
        if (p.shape == kShapeStrip) {
            // A paper strip that tumbles: its height swings with the spin.
            const float w = p.size * ppu;
            // The factor turns degrees into radians. The height swings between 0.3 and 1 times its
            // full value, so a paper never vanishes edge on; at 60 degrees it is 0.65.
            const float h =
                w * 0.45f * (0.3f + 0.7f * std::fabs(std::cos(p.rotation * 0.0174533f)));
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            const SDL_FRect rect{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
            // An opaque paper filled without blending comes out the same, many times cheaper
            // on the software renderer.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(r, &rect);
            // The blend mode belongs to the renderer, so it is put back for the next strip, which
            // may be translucent.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            continue;
        }
        // A star turns with its rotation and keeps its size as it fades, while a dot also shrinks
        // to 0.6 of its size.
        const bool star = p.shape == kShapeStar;
        SDL_Texture* t = star ? art_.Star(p.rotation) : art_.SoftDot();
        // A star's picture has a margin around its points.
        const float s =
            p.size * ppu *
            (star ? static_cast<float>(ProceduralArt::StarSide) / 64.0f : 0.6f + 0.4f * fade);
        const SDL_FRect rect{at.x - s * 0.5f, at.y - s * 0.5f, s, s};
        art_.DrawTinted(t, c, rect);
    }
}

// Draw leaves the confetti out, so the papers show only when this is called as well.
void BoardView::DrawConfetti(const engine::Camera& camera) {
    DrawParticles(confetti_, camera);
}

}  // namespace tilerise::sdl
