// A drawn frame of a busy game against the cheapest possible frame on the same renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "engine/Log.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextRenderer.h"
#include "presentation/ScreenFit.h"
#include "screens/HudTree.h"

namespace {

using namespace tilerise;

constexpr int kWidth = 1080, kHeight = 1920;

// One software-rendered 1080x1920 window for both benchmarks, so they share every cost but
// the drawing itself.
struct RenderRig {
    RenderRig() {
        // Must come before SDL_Init, which reads it. The last argument 0 keeps a driver already
        // chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Log::SetEchoToStderr(false);
        SDL_Init(SDL_INIT_VIDEO);
        sdl::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.software = true;
        options.hidden = true;
        window = sdl::SdlWindow::Create(options);
    }
    ~RenderRig() {
        // Members are destroyed only after this body, so without the reset the window would
        // outlive SDL_Quit.
        window.reset();
        SDL_Quit();
    }
    std::unique_ptr<sdl::SdlWindow> window;
};

// Built on the first call and kept until the program exits, so whichever benchmark runs first pays
// for the setup before its timed loop.
RenderRig& Rig() {
    static RenderRig rig;
    return rig;
}

// Each frame is one clear, one copy that covers the window and one present; the texture is made
// and freed outside the loop.
void BM_RenderFloor(benchmark::State& state) {
    SDL_Renderer* r = Rig().window->Renderer();
    SDL_Texture* full =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 43, 45, 66, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, full, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    SDL_DestroyTexture(full);
}
BENCHMARK(BM_RenderFloor)->Unit(benchmark::kMillisecond);

// A full board with joined chains, a held chain in front, bursts, sparkles and confetti in
// the air, and the whole HUD.
void BM_RenderFrame(benchmark::State& state) {
    SDL_Renderer* r = Rig().window->Renderer();
    std::string error;
    auto settings = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
    if (!settings) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / "tilerise-render-bench";
    std::filesystem::remove_all(folder);
    GameOptions options;
    options.dataFolder = folder;
    // The texts a player reads: translated, in English, as the game shows them.
    options.contentFolder = TILERISE_DATA_DIR;
    options.language = Language::English;
    auto game = std::make_unique<Game>(*settings, options);
    Board& board = game->GetBoard();
    board.ClearCurrentGame();
    for (int y = 0; y < board.gridHeight; ++y) {
        for (int x = 0; x < board.gridWidth; ++x) board.CreateTileAt({x, y}, 1 + (x + y * 5) % 16);
    }
    for (int y = 0; y < board.gridHeight; y += 2) {
        Cell* a = board.CellInCoordinates({1, y});
        Cell* b = board.CellInCoordinates({2, y});
        a->CellJoints().AddConnection(b, Direction::Right);
        b->CellJoints().AddConnection(a, Direction::Left);
        a->CellJoints().UpdateVisuals();
        b->CellJoints().UpdateVisuals();
    }
    board.SelectDragged(board.CellInCoordinates({1, 4}));
    board.draggedCell->position = board.draggedCell->position + engine::Vec2{0.3f, 0.2f};

    const ScreenLayout layout = ScreenFit().Compute(kWidth, kHeight, 6, 6);
    layout.ApplyTo(game->GetCamera());
    HudTree hud(game->Ui(), &game->Themes());
    hud.Build(layout);
    sdl::TextRenderer text(r);
    text.SetLanguage(std::string(LanguageLocaleId(Local::currentLang)));
    // The theme's looks and colours, as the game's window takes them.
    sdl::SceneRenderer scene(r, &text, game->LooksRandom());
    scene.Ui().tileLook = [&game](int value) { return game->TileLook(value); };
    scene.Board().confettiColours = &game->ConfettiColours();
    scene.background = sdl::ToSdl(game->GetCamera().backgroundColor);
    sdl::BoardView::Palette& palette = scene.Board().palette;
    palette.board = sdl::ToSdl(game->BoardLook().color);
    palette.slot = sdl::ToSdl(game->EmptyCellLook().color);
    palette.joint = sdl::ToSdl(game->JointLook().color);
    palette.jointCore = scene.background;
    // What a new game of the board's mode shows, with a score well on.
    game->HUD().SetModeText(board.BoardLevel);
    game->Scores().SetAllInstant(900, 1234, 12, 0, 15, 2);
    hud.Sync(&game->HUD(), &game->Scores(), &game->Countdown(), nullptr,
             static_cast<int>(board.BoardLevel));

    int shots = 0;
    int frame = 0;
    for (auto _ : state) {
        // Keep the air busy: a burst every few frames and confetti whenever it has settled.
        if (frame % 6 == 0) {
            Cell* c = board.CellInCoordinates({4, frame / 6 % 6});
            if (c) {
                const int value = c->Value;
                board.DestroyCellAtVisual(c->ArrayCoors, 0.0f);
                game->Frame(0.0);
                board.CreateTileAt({4, frame / 6 % 6}, value);
                game->Looks()
                    .Of(*board.CellInCoordinates({4, frame / 6 % 6}))
                    .PlayCircularSparkleEffect(0.0f);
            }
        }
        if (scene.Board().ParticleCount() < 100) ++shots;
        scene.Update(game->Looks(), game->GetCamera(), 1.0f / 60.0f, shots);
        scene.Draw(board, game->Looks(), game->GetCamera(), game->GetParticleCamera(), game->Ui(),
                   layout.pixelsPerUnit);
        SDL_RenderPresent(r);
        ++frame;
    }
    state.counters["particles"] = static_cast<double>(scene.Board().ParticleCount());
    game.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace
