// The desktop game: one window, the game's frames, drawing, and the screenshot path.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/InputScriptPlayer.h"
#include "app/StillFrames.h"
#include "app/WindowFit.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/sdl/BoosterBarView.h"
#include "platform/sdl/FirstText.h"
#include "platform/sdl/FontChoiceCache.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SideThread.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TutorialView.h"
#include "screens/HudTree.h"
#include "state/GameSaveJson.h"

#ifndef TILERISE_CONTENT_DIR
#define TILERISE_CONTENT_DIR "data"
#endif

namespace {

using namespace tilerise;

// A snapshot from a file the player or a test handed over; any fault is reported and the game
// goes on without it.
std::optional<GameState> ReadState(const std::string& path, const BoardSettings& settings) {
    const std::optional<std::string> bytes = engine::ReadFile(path);
    if (!bytes) {
        engine::Log::Error("Could not read the game state " + path);
        return std::nullopt;
    }
    const nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("The game state " + path + " is not a JSON object");
        return std::nullopt;
    }
    try {
        GameState state = GameSaveJson::StateFromJson(json);
        FitCellsToGrid(state, settings.gridWidth, settings.gridHeight);
        return state;
    } catch (const std::exception& e) {
        engine::Log::Error("The game state " + path + " cannot be used: " + e.what());
        return std::nullopt;
    }
}

std::string DefaultDataDir() {
    char* pref = SDL_GetPrefPath("Tilerise", "tilerise");
    std::string dir = pref ? pref : ".";
    SDL_free(pref);
    return dir;
}

// The script a --input option names; nullopt (reported) when it cannot be read or parsed.
std::optional<InputScriptPlayer> ReadScript(const std::string& path) {
    if (path.empty()) return InputScriptPlayer();
    const std::optional<std::string> text = engine::ReadFile(path);
    std::string error = "cannot be read";
    if (text)
        if (auto events = ParseInputScript(*text, error))
            return InputScriptPlayer(std::move(*events));
    std::fprintf(stderr, "tilerise: input file '%s' %s\n", path.c_str(), error.c_str());
    return std::nullopt;
}

int Run(const CommandLine& cl) {
    const bool shooting = !cl.screenshot.empty();
    // The fonts of the last run are read back from the user's cache folder; only when
    // something they depend on changed does fontconfig read its whole configuration to choose
    // them again. Either happens on a thread of its own, started first, while SDL starts, the
    // window opens and the game is built; that thread then measures and draws the texts the
    // last start's first frame had, so the first frame finds them ready; or, when the fonts
    // and the program are the ones that drew the last start's first frame, it reads that
    // frame's labels whole and no font is needed for it at all. It runs on another CPU than
    // this thread's, side by side with it.
    const std::string firstTextPath = sdl::FirstText::DefaultPath();
    const std::string firstPicturesPath = sdl::FirstPictures::DefaultPath();
    sdl::SideThread<std::unique_ptr<sdl::TextRenderer>> fonts([firstTextPath, firstPicturesPath] {
        return sdl::TextRenderer::Prepare(
            std::make_unique<sdl::FontCatalog>(sdl::FontChoiceCache::DefaultPath()),
            sdl::FirstText::Read(firstTextPath), sdl::FirstPictures::Read(firstPicturesPath),
            sdl::LaterFonts::Read(sdl::LaterFonts::DefaultPath()));
    });
    std::optional<InputScriptPlayer> script = ReadScript(cl.inputFile);
    if (!script) return 2;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return 1;
    }

    std::string error;
    const std::string contentDir = cl.contentDir.empty() ? TILERISE_CONTENT_DIR : cl.contentDir;
    std::optional<BoardSettings> settings = Game::LoadBoardSettings(contentDir, error);
    if (!settings) {
        engine::Log::Error(error);
        SDL_Quit();
        return 1;
    }

    sdl::WindowOptions wo;
    wo.width = cl.width;
    wo.height = cl.height;
    wo.software = cl.software;
    wo.hidden = shooting;
    std::unique_ptr<sdl::SdlWindow> window = sdl::SdlWindow::Create(wo);
    if (!window) {
        SDL_Quit();
        return 1;
    }

    int exitCode = 0;
    {
        // A player's game reads the device's date; screenshots begin at the game's fixed date
        // so they come out the same on every day.
        const engine::SystemWallClock deviceClock;
        GameOptions go;
        if (!shooting) go.wallClock = &deviceClock;
        go.dataFolder = cl.dataDir.empty() ? DefaultDataDir() : cl.dataDir;
        // Where reports go and how they are signed: the environment or the data folder's
        // settings, never the repository. With an alias the game reports as a build with a
        // host would; only an endpoint makes it send.
        go.host.reports = ReportSettings::Load(go.dataFolder);
        go.seed = cl.seedGiven ? cl.seed : std::random_device{}();
        go.developmentKeys = cl.dev;
        // Without a usable tuning file the boosters keep their built-in values.
        if (auto boosters = Game::LoadBoosterSettings(contentDir, error))
            go.boosters = *boosters;
        else
            engine::Log::Error(error);
        go.contentFolder = contentDir;
        // A player begins at the consent page; a mode or a state goes straight into a game.
        go.fromStart = cl.stateFile.empty() && !cl.mode;
        go.language = cl.language;
        // Screenshots stay silent; a player hears the game and feels it on a controller. Both
        // outlive the game that plays through them.
        std::unique_ptr<sdl::SdlAudio> audio;
        std::unique_ptr<sdl::SdlHaptics> haptics;
        Game game(*settings, go);
        // The fonts have been read and the last start's first texts made meanwhile.
        const std::unique_ptr<sdl::TextRenderer> textRenderer = fonts.Get();
        sdl::TextRenderer& text = *textRenderer;
        text.Attach(window->Renderer());
        if (!text.Ok()) engine::Log::Warning("No fonts found: the game runs without text");
        bool firstFrame = true;
        bool fontsAhead = false;
        Board& board = game.GetBoard();
        if (!shooting) {
            audio = std::make_unique<sdl::SdlAudio>();
            haptics = std::make_unique<sdl::SdlHaptics>();
            game.Sound().SetOutput(audio.get());
            game.Haptics().SetOutput(haptics.get());
            // Started straight into a game there is no start screen to cue the music.
            if (!go.fromStart) game.Sound().StartBgMusic();
        }

        if (!cl.stateFile.empty()) {
            if (std::optional<GameState> state = ReadState(cl.stateFile, *settings)) {
                board.CreateNewGame(cl.mode.value_or(state->level), true, &*state);
            } else {
                board.CreateNewGame(cl.mode.value_or(GameBoardLevel::Easy), true, nullptr);
            }
        } else if (cl.mode) {
            board.CreateNewGame(*cl.mode, true, nullptr);
        }

        engine::ui::UiTree& tree = game.Ui();
        HudTree hud(tree, &game.Themes());
        if (cl.theme) ThemeManager::ChangeTheme(*cl.theme);
        sdl::SdlUrlOpener urlOpener;
        sdl::SceneRenderer scene(window->Renderer(), &text, game.LooksRandom());
        sdl::BoosterBarView boosterView(scene.Art());
        sdl::TutorialView tutorialView(scene.Art());
        scene.Ui().tileLook = [&game](int value) { return game.TileLook(value); };
        scene.Board().confettiColours = &game.ConfettiColours();

        InputScriptPlayer::Hooks scriptHooks;
        scriptHooks.jumpWall = [&game](double seconds) {
            if (!game.JumpWallClock(seconds))
                engine::Log::Warning("advance_wall: a player's game reads the device's clock");
        };
        scriptHooks.hostAd = [](const std::string&, const std::string&) {
            engine::Log::Warning(
                "host_ad: the window has no host app's ads (tilerise-sim --ads-host)");
        };
        sdl::SdlInput input;
        sdl::FramePacer pacer;
        StillFrames still;
        bool visible = true;
        // The fit's curves are read once; the game is laid out again whenever the window
        // changes.
        WindowFit fit(game, hud, ScreenFit::Load(contentDir));
        const ScreenLayout& layout = fit.Layout();
        bool pausedByPlatform = false;
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        auto seconds = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };

        for (;;) {
            const int pw = window->PixelWidth(), ph = window->PixelHeight();
            if (fit.Follow(pw, ph, window->SafeArea(cl.notchTop, cl.notchBottom)))
                scene.Art().ClearTiles();
            const sdl::PlatformNotices notices =
                input.Poll(game.GetInput(), window->PixelsPerPoint(), pw, ph);
            if (notices.quit || game.QuitRequested()) {
                // The window's close button, a quit by the back key or the host app, or the
                // system ending the app: the game in progress is written before the window goes.
                if (!shooting) game.OnApplicationQuit();
                // The fonts this start wanted after its first frame, for the next to open ahead.
                if (std::optional<sdl::LaterFonts> later = text.KeepLaterFonts())
                    sdl::LaterFonts::Write(sdl::LaterFonts::DefaultPath(), *later);
                break;
            }
            // The interface exists once it is laid out: a script naming a node it lacks stops.
            if (game.GetClock().FrameCount() == 0) {
                if (const std::string missing = script->MissingNode(game); !missing.empty()) {
                    std::fprintf(stderr, "tilerise: input file '%s' names no interface node '%s'\n",
                                 cl.inputFile.c_str(), missing.c_str());
                    exitCode = 2;
                    break;
                }
            }
            if (notices.toggleFullscreen) window->ToggleFullscreen();
            if (notices.hidden) visible = false;
            if (notices.shown) visible = true;
            if (notices.pause && !pausedByPlatform && !shooting) {
                pausedByPlatform = true;
                game.OnApplicationPause(true);
            }
            if (notices.resume && pausedByPlatform) {
                pausedByPlatform = false;
                game.OnApplicationPause(false);
            }

            // A stalled window must not teleport tiles: at most a third of a second a frame.
            const Uint64 now = SDL_GetPerformanceCounter();
            double dt = std::min(static_cast<double>(now - last) / frequency, 1.0 / 3.0);
            last = now;
            if (shooting) dt = 1.0 / 60.0;
            if (game.GetClock().FrameCount() == 0) dt = 0.0;
            script->ApplyUpTo(game, game.GetClock().Time() + dt, scriptHooks);

            game.Update(dt);
            // The fonts and line breaks follow the language the texts are in.
            text.SetLanguage(std::string(LanguageLocaleId(Local::currentLang)));
            hud.Sync(&game.HUD(), &game.Scores(), &game.Countdown(), &game.Popups(),
                     static_cast<int>(board.BoardLevel));
            scene.Update(game.Looks(), game.GetCamera(), static_cast<float>(dt),
                         game.Confetti().shots);

            const bool lastShot = shooting && game.GetClock().Time() + 1e-9 >= cl.after;
            // A game at rest is drawn only when its picture changes.
            const bool draw =
                lastShot ||
                (!shooting &&
                 pacer.ShouldDraw(seconds(),
                                  notices.exposed || notices.resized ||
                                      still.Changed(game, scene.Board().ParticleCount() > 0),
                                  visible));
            if (draw) {
                // The theme's colours, read each frame so a change shows at once.
                scene.background = sdl::ToSdl(game.GetCamera().backgroundColor);
                sdl::BoardView::Palette& palette = scene.Board().palette;
                palette.board = sdl::ToSdl(game.BoardLook().color);
                palette.slot = sdl::ToSdl(game.EmptyCellLook().color);
                palette.joint = sdl::ToSdl(game.JointLook().color);
                palette.jointCore = scene.background;
                scene.Draw(board, game.Looks(), game.GetCamera(), game.GetParticleCamera(), tree,
                           layout.pixelsPerUnit);
                boosterView.Draw(game.Boosters(), game.HUD().timerFrozen, layout.timeBar,
                                 game.GetCamera(), layout.pixelsPerUnit, game.GetClock().Time());
                tutorialView.Draw(game.Tutorials().Finger(), game.GetCamera());
                if (firstFrame) {
                    firstFrame = false;
                    std::optional<sdl::FirstPictures> pictures;
                    if (std::optional<sdl::FirstText> changed = text.EndFirstFrame(&pictures))
                        sdl::FirstText::Write(firstTextPath, *changed);
                    if (pictures) sdl::FirstPictures::Write(firstPicturesPath, *pictures);
                }
            }
            if (lastShot) {
                if (!sdl::SaveScreenshot(window->Renderer(), cl.screenshot)) exitCode = 1;
                game.EndOfFrame();
                break;
            }
            if (draw) {
                SDL_RenderPresent(window->Renderer());
                still.Drawn();
                // With the first frame on screen, the fonts the next texts want are opened
                // beside the game rather than when a text first needs one.
                if (!fontsAhead) {
                    fontsAhead = true;
                    text.OpenFontsAhead();
                }
            }
            game.EndOfFrame();
            if (!shooting) {
                // Never more than 60 frames a second, vsync or not; at rest a press, a key or
                // the window's own events end the longer sleep at once.
                const auto ms = [](double s) { return static_cast<Uint32>(std::ceil(s * 1000.0)); };
                if (const double wait = pacer.WaitAfter(seconds()); wait > 0.0) SDL_Delay(ms(wait));
                // Looked at every 10 ms rather than waited on: some video drivers (offscreen)
                // cannot wait for an event and SDL would look a thousand times a second.
                for (double rest = pacer.RestAfter(seconds()); rest > 0.0;
                     rest = pacer.RestAfter(seconds())) {
                    SDL_PumpEvents();
                    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) break;
                    SDL_Delay(std::min<Uint32>(ms(rest), 10));
                }
            }
        }
    }
    window.reset();
    SDL_Quit();
    return exitCode;
}

}  // namespace

// In sanitizer builds the window loads and unloads graphics drivers whose allocations the leak
// checker cannot attribute once they are gone; memory errors are still caught, and our own
// code's leaks are checked in the test binaries, which run the same game in-process.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    tilerise::CommandLine cl;
    std::string error;
    if (!tilerise::CommandLine::Parse({argv + 1, argv + argc}, cl, error)) {
        std::fprintf(stderr, "tilerise: %s\n\n%s", error.c_str(), tilerise::CommandLine::Usage());
        return 2;
    }
    if (cl.help) {
        std::fputs(tilerise::CommandLine::Usage(), stdout);
        return 0;
    }
    return Run(cl);
}
