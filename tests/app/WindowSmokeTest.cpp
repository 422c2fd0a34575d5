/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, its
 * screenshot, its error output and the save it leaves. To know what a picture should hold, the
 * theme test computes the layout, camera, palette and interface tree in its own process, with the
 * same window size and board as the run it starts. The runs that play write to a temporary folder,
 * so a player's own data plays no part. Inputs such as the state and the script must be on disk
 * before the command starts.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Game.h"
#include "board/BoardSettings.h"
#include "common/TempFolder.h"
#include "engine/ui/UiTree.h"
#include "presentation/ScreenFit.h"
#include "presentation/ThemeData.h"
#include "screens/HudTree.h"
#include "state/GameSaveJson.h"

namespace tilerise {
namespace {

struct Rgb {
    int r, g, b;
};

// The sum of the three channel differences, from 0 for equal colours to 765 for black against
// white. For example {10,20,30} and {12,20,25} are 2 + 0 + 5 = 7 apart. The limits in the tests
// below are in this unit.
int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A channel of 0.5 becomes 0.5 + 0.5 * 0.08 = 0.54, which is 138 of 255. A channel of 0 becomes
// 20, and a full one stays 255.
Rgb Expected(const engine::Color& c) {
    // The face of a tile is lit a little toward white at its middle height.
    auto ch = [](float v) { return static_cast<int>((v + (1 - v) * 0.08f) * 255 + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

// For flat colours that get no lighting. Adding 0.5 before the cast rounds to the nearest step, so
// 0.5 gives 128.
Rgb ToRgb(const engine::Color& c) {
    auto ch = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

class Screenshot {
  public:
    // The picture is converted to one known pixel format, which At relies on to take the channels
    // apart. If loading or converting fails, the surface stays null and Ok tells the caller.
    // SDL_FreeSurface accepts null, so the failed case needs no branch.
    explicit Screenshot(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Screenshot() { SDL_FreeSurface(surface_); }
    bool Ok() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    // Pixels counted from the bottom-left corner, as the game counts them.
    Rgb At(float x, float yFromBottom) const {
        // The surface stores its top row first, so the height is turned round: in a picture 960
        // high, 0 from the bottom is row 959. The caller checks Ok first and keeps the point
        // inside the picture.
        const int px = static_cast<int>(x), py = surface_->h - 1 - static_cast<int>(yFromBottom);
        // The pitch is the length of a row in bytes and may include padding, so the row is found
        // with a byte pointer and only then read as 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface_->pixels) + py * surface_->pitch);
        // Alpha sits in the top eight bits and is ignored; red, green and blue follow it
        // downwards.
        const Uint32 v = row[px];
        return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                static_cast<int>(v & 255)};
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

// Rows 0 and 1 full and row 2 half full with every value from 1 to 15 once, so no two equal
// tiles touch, nothing falls and nothing merges.
GameState KnownState() {
    GameState state;
    state.Cells.resize(36);
    // Places are stored row by row from the bottom, six to a row: index 7 is x 1, y 1 and holds 8.
    // The theme test works out the expected value in the same way.
    for (int i = 0; i < 15; ++i) state.Cells[i].Value = i + 1;
    state.TimeLeft = 30.0f;
    state.Score = 4321;
    return state;
}

// Every theme's tile palette, empty places and score panel reach the picture. A game started
// without a theme shows White.
TEST(WindowSmokeTest, TilesEmptyPlacesAndTheScoreAreDrawnInEachTheme) {
    std::string error;
    const std::optional<ThemeData> themes =
        ThemeData::Load(std::filesystem::path(TILERISE_DATA_DIR) / "themes.json", &error);
    ASSERT_TRUE(themes) << error;
    // A theme file that loads but still leaves a message fails here too.
    ASSERT_TRUE(error.empty()) << error;
    const ScreenLayout layout = ScreenFit().Compute(540, 960, 6, 6);
    engine::Camera camera;
    layout.ApplyTo(camera);
    const float ppu = camera.PixelsPerUnit();

    const std::pair<const char*, ThemeType> cases[] = {{"", ThemeType::White},
                                                       {"Black", ThemeType::Black},
                                                       {"Brown", ThemeType::Brown},
                                                       {"Pink", ThemeType::Pink},
                                                       {"Red", ThemeType::Red}};
    // The empty option leaves --theme off the command line, which is how the first case checks the
    // default.
    for (const auto& [option, theme] : cases) {
        SCOPED_TRACE(std::string(ThemeTypeName(theme)));
        TempFolder folder;
        const std::string statePath = (folder / "state.json").string();
        const std::string shot = (folder / "shot.png").string();
        std::ofstream(statePath) << GameSaveJson::ToJson(KnownState()).dump();
        const std::string command = std::string("\"") + TILERISE_EXE + "\" --software --seed 1" +
                                    " --data-dir \"" + (folder / "data").string() + "\"" +
                                    " --state \"" + statePath + "\" --size 540x960" +
                                    (*option ? std::string(" --theme ") + option : std::string()) +
                                    " --screenshot \"" + shot + "\" --after 1.2";
        // A failed run ends the whole test, as there would be no picture to look at.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;

        ASSERT_EQ(SDL_Init(0), 0);
        Screenshot image(shot);
        ASSERT_TRUE(image.Ok()) << IMG_GetError();
        ASSERT_EQ(image.Width(), 540);
        ASSERT_EQ(image.Height(), 960);

        const auto& tiles = *CustomExtensions::TargetOrAny(themes->cells.at("Tile"), theme, false);
        const auto& emptyPlace =
            *CustomExtensions::TargetOrAny(themes->spriteRenderers.at("EmptyCell"), theme, false);
        const auto& panel =
            *CustomExtensions::TargetOrAny(themes->images.at("Panel"), theme, false);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                // The board is centred on the world's origin, so columns 0 to 5 lie at -2.5 to
                // 2.5, and rows likewise.
                const engine::Vec2 centre = camera.WorldToScreen({x - 2.5f, y - 2.5f});
                const int value = y * 6 + x + 1;
                if (value <= 15) {
                    // Left of the number, at the tile's middle height.
                    const Rgb seen = image.At(centre.x - 0.33f * ppu, centre.y);
                    // The seen colour must be closer to its own value's palette entry than to any
                    // other, and also close to it in itself. The first check catches swapped
                    // tiles, the second a picture whose colours are all off. Palette entry 0
                    // belongs to value 1.
                    int nearest = 0;
                    for (int v = 1; v <= 16; ++v) {
                        if (Distance(seen, Expected(tiles.sprites[v - 1].fill)) <
                            Distance(seen, Expected(tiles.sprites[nearest].fill)))
                            nearest = v - 1;
                    }
                    EXPECT_EQ(nearest + 1, value) << "tile at " << x << "," << y;
                    EXPECT_LT(Distance(seen, Expected(tiles.sprites[value - 1].fill)), 40)
                        << "tile at " << x << "," << y;
                } else {
                    // An empty place is drawn in a flat colour, so it is compared without the
                    // lighting and held to a tighter limit.
                    EXPECT_LT(Distance(image.At(centre.x, centre.y), ToRgb(emptyPlace.color)), 12)
                        << "empty place at " << x << "," << y;
                }
            }
        }

        // This tree is never drawn; it is built from the same layout only to learn where the score
        // label lies.
        engine::ui::UiTree tree;
        HudTree hud(tree);
        hud.Build(layout);
        const engine::ui::Rect label = tree.Find("currentScoreLabel")->ScreenRect();
        int inked = 0;
        // Every second unit across the label is sampled, and a point far from the panel's colour
        // counts as part of a digit. The label is measured in layout units, so each point is
        // scaled to pixels before the picture is read.
        for (float py = label.y; py < label.y + label.h; py += 2) {
            for (float px = label.x; px < label.x + label.w; px += 2) {
                const Rgb seen = image.At(px * layout.pixelsPerUnit, py * layout.pixelsPerUnit);
                if (Distance(seen, ToRgb(panel.color)) > 150) ++inked;
            }
        }
        EXPECT_GT(inked, 40) << "the score label area is empty";
        SDL_Quit();
    }
}

// Bad options end the process with a non-zero code: a size without a height, a notch with one
// number or a negative one, and an unknown mode or language. Asking for help is a success.
TEST(WindowSmokeTest, BadOptionsAndAnUnreadableStateAreReportedNotFatal) {
    TempFolder folder;
    const std::string exe = std::string("\"") + TILERISE_EXE + "\"";
    EXPECT_NE(std::system((exe + " --size 12x 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((exe + " --notch 40 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((exe + " --notch 40,-1 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((exe + " --mode Impossible 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((exe + " --lang Klingon 2>/dev/null").c_str()), 0);
    EXPECT_EQ(std::system((exe + " --help >/dev/null").c_str()), 0);

    // A garbage snapshot: the game says so and starts a fresh game instead.
    const std::string statePath = (folder / "state.json").string();
    // The text breaks off inside a word, so it cannot be parsed. The run must still exit with 0
    // and take its screenshot, and the reason must appear in its error output.
    std::ofstream(statePath) << "{\"Cells\": [tru";
    const std::string shot = (folder / "shot.png").string();
    const std::string command = exe + " --software --data-dir \"" + (folder / "data").string() +
                                "\" --state \"" + statePath + "\" --screenshot \"" + shot +
                                "\" 2>" + (folder / "log.txt").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::ifstream log(folder / "log.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("is not a JSON object"), std::string::npos) << text;
}

// The window plays an input script as the scenario runner does: through the consent page and
// the start screen by button names, then a merge by grid coordinates, which the save records.
// A script naming a node the game lacks is refused before anything is played.
TEST(WindowSmokeTest, AnInputScriptPlaysThroughTheScreensIntoAMerge) {
    TempFolder folder;
    const std::string exe = std::string("\"") + TILERISE_EXE + "\"";
    const std::string script = (folder / "input.jsonl").string();
    // The last event is at 6.0 and the screenshot at 7, so the whole script has played by then.
    // Moving an event later may need a larger --after.
    std::ofstream(script) << R"({"t":0.1,"button":"SplashScreenUI.OnAgreementToggleChange"}
{"t":0.2,"button":"SplashScreenUI.OnEnterGameBtnClick"}
{"t":1.0,"button":"SplashScreenUI.ClassicBTN_OnClick"}
{"t":1.6,"button":"SplashScreenUI.ClassicEasyBtnClick"}
{"t":5.0,"down":[0,0]}
{"t":5.1,"move":[1,0]}
{"t":5.2,"up":true}
{"t":6.0,"button":"MainUI.PauseBTN_OnClick"}
)";
    const std::string data = (folder / "data").string();
    // A returning player: the mode tap starts a game rather than the first-run lesson.
    std::filesystem::create_directories(data);
    std::ofstream(folder / "data" / "gameSaveTest13.dat") << R"({"InitialTutorialSeen":true})";
    const std::string shot = (folder / "shot.png").string();
    // The command stops after --input so that each run below only adds the path of its script.
    const std::string run = exe + " --software --seed 1 --data-dir \"" + data +
                            "\" --screenshot \"" + shot + "\" --after 7 --input ";
    ASSERT_EQ(std::system((run + "\"" + script + "\" 2>/dev/null").c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::ifstream saved(folder / "data" / "gameSaveTest13.dat");
    // With exceptions off, text that cannot be parsed gives a discarded value, which the next
    // check turns into a plain test failure.
    const auto save = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_TRUE(save.is_object());
    // The 20 belongs to this drag and seed 1; another seed may put other tiles under it.
    EXPECT_EQ(save["EasyBestScore"], 20);

    const std::string wrong = (folder / "wrong.jsonl").string();
    std::ofstream(wrong) << R"({"t":0.1,"button":"NoSuchNode"})"
                         << "\n";
    // std::system gives a wait status here, not the exit code. The process must have ended by
    // itself, not by a signal, before its code is compared with 2.
    const int status = std::system((run + "\"" + wrong + "\" 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    // For a script that does not exist, any non-zero status will do.
    EXPECT_NE(
        std::system((run + "\"" + (folder / "none.jsonl").string() + "\" 2>/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace tilerise
