#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "platform/sdl/SoftwareTint.h"
#include "platform/sdl/TextSource.h"
#include "presentation/TileSprite.h"

namespace tilerise::sdl {

SDL_Color ToSdl(const engine::Color& c, float alphaScale = 1.0f);

// Every picture of the game, made in code on first use and kept as a texture: tiles with
// their numbers, discs and soft dots for corners and particles, the sparkle star and the
// pause icon. Textures belong to the renderer they were made on.
class ProceduralArt {
  public:
    // Without a text source tiles have no numbers and labels are not drawn.
    ProceduralArt(SDL_Renderer* renderer, TextSource* text);
    ~ProceduralArt();
    ProceduralArt(const ProceduralArt&) = delete;
    ProceduralArt& operator=(const ProceduralArt&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    TextSource* Text() const { return text_; }

    // A tile of that value in that look (fill and number colour), `pixels` wide, with its
    // number baked in, in bold; value 0 has no number. Cached per value and size; a tile asked for
    // in another look (the theme changed) is made again.
    SDL_Texture* Tile(int value, const TileSprite& look, int pixels);
    // Draws a picture at its own size with its top left at (x, y); a tile's opaque middle is
    // copied rather than blended, which gives the same pixels for less work.
    void CopyAtOwnSize(SDL_Texture* texture, int x, int y);
    // A white disc with soft edges; tinted for particles and for panel corners.
    SDL_Texture* Disc();
    // Draws one of the white pictures here (disc, soft dot, star) in `tint`, its alpha
    // included, stretched over `to`. The software renderer is handed it tinted and at its size.
    void DrawTinted(SDL_Texture* picture, SDL_Color tint, const SDL_FRect& to);
    // A white dot that fades from the centre: glow, burst and sparkle particles.
    SDL_Texture* SoftDot();
    // A four-pointed white star turned clockwise by `degrees`, made ahead in steps of a few
    // degrees: turning a picture as it is drawn costs the software renderer many times more
    // than drawing it. The star is 64 pixels across its points, in the middle of the
    // `StarSide`-pixel picture whatever its turn.
    SDL_Texture* Star(float degrees);
    static constexpr int StarSide = 66;
    static constexpr int StarTurns = 32;  // steps in a quarter turn
    // The tutorial's pointing hand, upright; its fingertip is at `FingerTip` of the texture.
    SDL_Texture* Finger();
    static constexpr int FingerWidth = 128;
    static constexpr int FingerHeight = 176;
    // The fingertip, in texture pixels from the top left.
    static constexpr float FingerTipX = 50.0f;
    static constexpr float FingerTipY = 6.0f;

    // The booster pictures ("booster.PauseTime", "booster.WildCard", "booster.DeleteRow",
    // "booster.ChangeCard", "booster.forbid"); null for a name it does not know.
    SDL_Texture* Icon(const std::string& name);
    // Draws the booster picture `name` stretched over `to` with `alpha`. The software renderer
    // copies a copy made once at that size: stretching as it blends costs it many times more.
    void DrawIcon(const std::string& name, const SDL_FRect& to, Uint8 alpha);
    // An interface picture ("icon.lock", "icon.tick", "icon.sound.off", ...) in white, `pixels`
    // square, for the node to tint; null for a name it does not know.
    SDL_Texture* InterfaceIcon(const std::string& name, int pixels);

    // The board's picture, `width` x `height` pixels: a rounded panel with one rounded place
    // per grid position, `cell` pixels apart, on the page colour. The caller owns it.
    SDL_Texture* MakeBoardPanel(int width, int height, float cell, int columns, int rows,
                                SDL_Color page, SDL_Color board, SDL_Color slot);

    // A rounded rectangle of any size from the disc's four quarters and three strips.
    void FillRoundedRect(const SDL_FRect& rect, float radius, SDL_Color color);
    // Two vertical bars.
    void DrawPauseIcon(const SDL_FRect& rect, SDL_Color color);

    // Drops cached tiles and interface pictures (the window size changed, so they need another
    // pixel size).
    void ClearTiles();

  private:
    // A picture cut into the parts that are wholly opaque and the rest; the opaque parts are
    // drawn from a copy of the picture without alpha.
    struct Pieces {
        std::vector<SDL_Rect> opaque, blended;
        SDL_Texture* opaqueCopy = nullptr;
    };
    SDL_Texture* MakeTexture(SDL_Surface* surface);
    // A white picture whose alpha is kept too, for tinting it in our own code.
    SDL_Texture* MakeWhiteTexture(SDL_Surface* surface);
    // The disc's four quarters in `color`, `side` pixels each, side by side in two rows: the
    // corners of a rounded rectangle. Made once per colour and size.
    SDL_Texture* Corners(SDL_Color color, int side);
    // The `w` x `h` picture on the current render target, cut along the lines of its rounded
    // rim (`edge` and `corner` pixels in from each side) and around what in its middle is not
    // opaque.
    Pieces SplitOpaque(int w, int h, int edge, int corner);
    void DropPieces(const SDL_Texture* texture);

    SDL_Renderer* renderer_;
    TextSource* text_;
    // On the software renderer white pictures are tinted here rather than by SDL.
    bool software_ = false;
    TintedCopier tinted_;
    std::unordered_map<const SDL_Texture*, AlphaMask> masks_;
    std::map<std::pair<Uint32, int>, SDL_Texture*> corners_;
    SDL_Texture* disc_ = nullptr;
    SDL_Texture* softDot_ = nullptr;
    std::array<SDL_Texture*, StarTurns> stars_{};
    SDL_Texture* finger_ = nullptr;
    struct CachedTile {
        TileSprite look;
        SDL_Texture* texture = nullptr;
    };
    std::map<std::pair<int, int>, CachedTile> tiles_;
    // A tile's shape at one size, pixel by pixel: how much of the pixel it covers and how much
    // of that is its face rather than its lip.
    struct TileShapePixel {
        float coverage = 0, face = 0;
        bool inside = false;
    };
    std::map<int, std::vector<TileShapePixel>> tileShapes_;
    std::unordered_map<const SDL_Texture*, Pieces> pieces_;
    std::map<std::string, SDL_Texture*> icons_;
    // Booster pictures at the sizes they are drawn, on the software renderer.
    std::map<std::tuple<std::string, int, int>, SDL_Texture*> sizedIcons_;
    std::map<std::pair<std::string, int>, SDL_Texture*> interfaceIcons_;
};

}  // namespace tilerise::sdl
