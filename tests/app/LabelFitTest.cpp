// Every screen and popup, drawn in every language with the installed fonts, keeps each label
// inside its node and finds a glyph for every character.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "bridges/AdsModify.h"
#include "common/TempFolder.h"
#include "engine/ui/Label.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "presentation/ScreenFit.h"
#include "screens/ContinueRegion.h"
#include "screens/HudTree.h"
#include "state/SaveManager.h"

namespace tilerise {
namespace {

// A language and a screen width in pixels: the window's default (half a phone's pixels) and a
// phone's; the screen is 9:16.
using Case = std::tuple<int, int>;

// Gives each case its own canvas: a software renderer that draws into a surface in memory, so no
// window is needed and the finished pixels can be saved as a picture. The test takes its screen
// size back from the surface.
class EveryScreenFits : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        const int width = std::get<1>(GetParam());
        // The multiplication comes first to keep the height exact in whole numbers: 540 * 16 / 9
        // is 960 and 1080 gives 1920. Dividing first would turn 16 / 9 into 1 and make the screen
        // square.
        canvas_ =
            SDL_CreateRGBSurfaceWithFormat(0, width, width * 16 / 9, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(canvas_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(canvas_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        // The renderer draws into the surface, so it goes first. GoogleTest runs TearDown even
        // when an assertion stopped SetUp early, hence the null checks.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (canvas_) SDL_FreeSurface(canvas_);
    }

    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Rounds to whole pixels for the failure message, so a small overrun may not show in the numbers:
// a text starting at 9.6 in a node starting at 10.4 is a fault, yet both print as 10.
std::string Describe(const SDL_FRect& r) {
    std::ostringstream out;
    out << static_cast<int>(std::lround(r.w)) << "x" << static_cast<int>(std::lround(r.h)) << " at "
        << static_cast<int>(std::lround(r.x)) << "," << static_cast<int>(std::lround(r.y));
    return out.str();
}

// Plays one game from the consent screen to the rate popup and checks each screen on the way. Most
// steps start from the screen the step before left open, so moving or dropping one can break those
// after it. Faults are gathered and reported together at the end, so a single run names every
// label that does not fit.
TEST_P(EveryScreenFits, EveryLabelStaysInsideItsNodeWithEveryGlyph) {
    const Language language = static_cast<Language>(std::get<0>(GetParam()));
    const int width = canvas_->w, height = canvas_->h;
    const std::string languageName(LanguageName(language));
    // An empty folder makes this a first launch, which the consent screen and the locked mode
    // below depend on. It is declared before the game so that it outlives it.
    TempFolder folder;
    std::string error;
    const std::optional<BoardSettings> settings = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
    ASSERT_TRUE(settings) << error;
    GameOptions options;
    options.dataFolder = folder.Path();
    options.contentFolder = TILERISE_DATA_DIR;
    options.fromStart = true;
    options.language = language;
    Game game(*settings, options);
    Board& board = game.GetBoard();

    sdl::TextRenderer text(renderer_);
    ASSERT_TRUE(text.Ok());
    HudTree hud(game.Ui(), &game.Themes());
    const ScreenLayout layout =
        ScreenFit().Compute(width, height, board.gridWidth, board.gridHeight);
    layout.ApplyTo(game.GetCamera());
    game.uiPixelsPerUnit = layout.pixelsPerUnit;
    hud.Build(layout);
    game.Boosters().SetRect(layout.boosterBar);
    sdl::SceneRenderer scene(renderer_, &text, game.LooksRandom());
    // Makes the view keep the labels it draws, with the rectangles of text and node; check reads
    // them after each draw.
    scene.Ui().recordLabels = true;

    // Steps the game and the HUD in frames of a sixtieth of a second, at least one. The 1e-9
    // absorbs the rounding error of the summed frame times, which could otherwise add a frame:
    // half a second is 30 frames, not 31.
    auto run = [&](double seconds) {
        const double end = game.GetClock().Time() + seconds;
        do {
            game.Update(1.0 / 60.0);
            hud.Sync(&game.HUD(), &game.Scores(), &game.Countdown(), &game.Popups(),
                     static_cast<int>(board.BoardLevel));
            game.EndOfFrame();
        } while (game.GetClock().Time() + 1e-9 < end);
    };
    // A refused press is recorded but does not stop the walk. The single frame afterwards lets the
    // HUD take up what the press changed; longer animations need a run of their own.
    auto press = [&](const char* name) {
        EXPECT_TRUE(game.Ui().Press(name)) << languageName << ": " << name << " cannot be pressed";
        run(1.0 / 60.0);
    };

    // A folder named by TILERISE_SCREENS_DIR receives every screen checked, for a person to
    // look through.
    const char* shotsDir = std::getenv("TILERISE_SCREENS_DIR");
    std::vector<std::string> faults;
    int labels = 0;
    auto check = [&](const std::string& screen) {
        // Taken from the game's current language at each check, not from the test's parameter, so
        // the text is drawn in the language the game is really using.
        text.SetLanguage(std::string(LanguageLocaleId(Local::currentLang)));
        scene.Draw(board, game.Looks(), game.GetCamera(), game.GetParticleCamera(), game.Ui(),
                   layout.pixelsPerUnit);
        for (const sdl::UiView::DrawnLabel& drawn : scene.Ui().drawnLabels) {
            ++labels;
            const engine::ui::Label& label = *drawn.label;
            const std::string where =
                languageName + ", " + screen + ", " + label.Name() + " \"" + label.text + "\": ";
            // Half a pixel either way is the rounding onto whole pixels.
            const SDL_FRect& node = drawn.node;
            const SDL_FRect& shown = drawn.text;
            // Both edges are tested, so a short text pushed out of one side is caught too. For a
            // node from 10 to 110 the text may reach from 9.49 to 110.51.
            if (shown.x < node.x - 0.51f || shown.x + shown.w > node.x + node.w + 0.51f) {
                faults.push_back(where + "text " + Describe(shown) + " is wider than its node " +
                                 Describe(node));
            }
            if (shown.y < node.y - 0.51f || shown.y + shown.h > node.y + node.h + 0.51f) {
                faults.push_back(where + "text " + Describe(shown) + " is taller than its node " +
                                 Describe(node));
            }
            // Asked separately because a text can fit its node and still lack a glyph.
            if (!text.CanRender(label.text)) faults.push_back(where + "a glyph is missing");
        }
        if (shotsDir) {
            std::filesystem::create_directories(shotsDir);
            // SDL may hold draw commands back until the present; without it the surface could be
            // saved before they are carried out.
            SDL_RenderPresent(renderer_);
            // The width is part of the name because both widths of a language write into the same
            // folder.
            const std::string path = std::string(shotsDir) + "/" + languageName + "-" +
                                     std::to_string(width) + "-" + screen + ".png";
            IMG_SavePNG(canvas_, path.c_str());
        }
    };

    run(1.0);
    check("consent");
    // Entering before the agreement is ticked brings up the tip; the toggle and a second press
    // then lead on to the start screen.
    press("SplashScreenUI.OnEnterGameBtnClick");
    check("consent-tip");
    press("SplashScreenUI.OnAgreementToggleChange");
    press("SplashScreenUI.OnEnterGameBtnClick");
    run(1.0);
    check("start");
    press("SplashScreenUI.ClassicBTN_OnClick");
    run(0.5);
    check("classic");
    // On a new save this mode is still locked, so the press opens the lock panel instead of a
    // game.
    press("SplashScreenUI.ClassicNormalBtnClick");
    run(0.5);
    check("lock-panel");
    press("LockPanel.Close");
    press("SplashScreenUI.BackBtnClick");
    run(0.5);
    press("SplashScreenUI.AboutUsBTN_OnClick");
    run(0.6);
    check("about-us");
    game.GetInput().PressKey(engine::Key::Escape);
    run(1.0);
    // The lists with rewards waiting, a claim popup and a reward taken.
    game.Missions().UpdateMission(0, 99);
    // Only mission 4 is claimed below, so the reopened list shows a taken reward beside the one of
    // mission 0 still waiting.
    game.Missions().UpdateMission(4, 99);
    press("SplashScreenUI.MissionBTN_OnClick");
    run(0.6);
    check("missions");
    press("DailyMissionDetail[4].Claim");
    run(0.6);
    check("mission-claim");
    press("ClaimRegion.Claim");
    run(0.3);
    check("mission-claimed");
    press("ClaimRegion.CloseBTN");
    run(0.6);
    press("SplashScreenUI.MissionBTN_OnClick");
    run(0.6);
    check("missions-one-taken");
    press("DailyMissionRegion.CloseBTN");
    run(0.6);
    game.Achievements().SetAchievement("6", 150);
    // Achievement 7 is the one claimed; 6 keeps its progress for the second look at the list.
    game.Achievements().SetAchievement("7", 5);
    press("SplashScreenUI.AchievementBTN_OnClick");
    run(0.6);
    check("achievements");
    press("AchievementDetail[7].Claim");
    run(0.6);
    press("ClaimRegion.Claim");
    run(0.3);
    press("ClaimRegion.CloseBTN");
    run(0.6);
    press("SplashScreenUI.AchievementBTN_OnClick");
    run(0.6);
    check("achievements-one-taken");
    press("AchievementRegion.CloseBTN");
    run(0.6);
    SaveManager::LoadedSave().rewardScore = 2400;
    press("SplashScreenUI.ShopBTN_OnClick");
    run(0.6);
    check("shop");
    press("ShopRegion.StopTimerBTN_OnClick");
    run(0.6);
    check("shop-news");
    press("NewsRegion.CloseBTN_OnClick");
    run(0.6);
    press("ShopRegion.CloseBTN_OnClick");
    run(1.0);
    press("SplashScreenUI.SignBTN_OnClick");
    run(0.6);
    check("daily-bonus");
    press("DailyBonusRegion.ClaimBTN_OnClick");
    run(0.3);
    check("daily-bonus-claimed");
    press("DailyBonusRegion.CloseBTN_OnClick");
    run(1.0);
    // A returning player: the mode starts its game (the tutorial is checked from the pause
    // popup below).
    SaveManager::LoadedSave().InitialTutorialSeen = true;
    press("SplashScreenUI.ClassicBTN_OnClick");
    run(0.5);
    press("SplashScreenUI.ClassicEasyBtnClick");
    run(1.0);
    check("countdown");
    // One second in, the countdown is still showing; three more take the game past it and into
    // play.
    run(3.0);
    check("play");
    // With none left, a press on a booster explains it under the bar, in the player's
    // language; the claims above may have handed out Wild Cards.
    game.Upgrades().SetWildCardLeft(0);
    game.GetInput().PressMouse(
        game.UiToScreen(game.Ui().Find("WildCardUI")->ScreenRect().Center()));
    // Keeps the button down for one frame, so press and release do not fall into the same one.
    run(1.0 / 60.0);
    game.GetInput().ReleaseMouse();
    run(0.2);
    const engine::ui::Node* hint = game.Ui().Find("BoosterHint");
    EXPECT_TRUE(hint && hint->active) << languageName << ": no booster hint";
    check("booster-hint");
    if (language != Language::English && hint) {
        // rfind with position 0 matches only at the start and then returns 0, so any other result
        // means the hint does not begin with the English name.
        EXPECT_NE(static_cast<const engine::ui::Label*>(hint)->text.rfind("Wild Card", 0), 0u)
            << languageName << ": the hint is not translated";
    }
    // The rewards' popups over a running game; the third level-up carries the video offer.
    board.EnsurePaused(false);
    game.Levels().showTimes = 3;
    game.Popups().ShowLevelUpPopup(LevelsControl::LevelReward::ChangeCard1x);
    run(0.6);
    check("level-up");
    game.Popups().ClosePopup(false);
    game.Popups().ShowLevelUpPopup(LevelsControl::LevelReward::CurrentScoreDouble);
    run(0.6);
    check("level-up-x2");
    game.Popups().ClosePopup(false);
    // The popups were opened from code, so the test lets the board run again itself.
    board.UnPauseGame();
    run(2.5);  // the swap card's plus-one lands
    // 16 is the highest value a tile can have.
    game.Popups().ShowRewardPopup(16);
    run(0.6);
    check("best-tile");
    game.Popups().ShowClaimPopup({{UpgradeType::DeleteRow, 1}, {UpgradeType::WildCard, 2}}, {});
    run(0.6);
    check("claim");
    press("ClaimRegion.DoubleClaim");
    check("claimed");
    board.UnPauseGame();
    game.Popups().ShowNewsPopup(LevelsControl::LevelReward::DeleteRow1x);
    run(0.6);
    check("news");
    game.Popups().ShowNewsPopup();
    run(0.6);
    check("news-best-score");
    game.Popups().ClosePopup(false);
    board.UnPauseGame();
    run(0.6);
    press("MainUI.PauseBTN_OnClick");
    run(0.6);
    check("pause");
    game.GetInput().PressKey(engine::Key::Escape);
    run(2.0);
    // The tutorial's replay at each lesson and its end popup.
    auto runUntilStep = [&](int step) {
        // The limit of 20 seconds on the game's clock turns a script that never reaches the step
        // into a failed expectation instead of an endless loop.
        const double end = game.GetClock().Time() + 20.0;
        while (game.Tutorials().Script().step != step && game.GetClock().Time() < end)
            run(1.0 / 60.0);
        EXPECT_EQ(game.Tutorials().Script().step, step) << languageName;
        run(0.6);
    };
    press("MainUI.PauseBTN_OnClick");
    run(0.6);
    press("PausedRegion.TutorialBTN_OnClick");
    const std::pair<int, const char*> lessons[] = {
        {6, "tutorial-merge"},      {9, "tutorial-second-merge"}, {21, "tutorial-bomb"},
        {27, "tutorial-wild-card"}, {33, "tutorial-stop-timer"},  {39, "tutorial-end"}};
    // Each press on Next leaves the lesson just checked, and the script then runs on to the next
    // listed step, as from 6 to 9.
    for (const auto& [step, screen] : lessons) {
        runUntilStep(step);
        check(screen);
        press("TutorialUI.NextButton_OnClick");
    }
    run(4.0);
    game.Popups().ShowContinuePopup();
    run(0.6);
    check("continue");
    game.Popups().ShowGameOverRegion();
    run(0.6);
    check("game-over");
    press("GameOverRegion.SettingsBTN_OnClick");
    run(0.6);
    check("settings");
    game.Popups().ShowRatePopup();
    run(0.6);
    check("rate-us");

    // Without labels there would be no faults either, and the test would pass having checked
    // nothing. The count is of labels drawn, so one seen on several screens counts each time.
    EXPECT_GT(labels, 60) << "the screens were not reached";
    std::string all;
    for (const std::string& fault : faults) all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " labels do not fit:" << all;
}

// Pairs every language index, from 0 up to but not including LanguageCount, with both widths.
INSTANTIATE_TEST_SUITE_P(
    AllLanguages, EveryScreenFits,
    ::testing::Combine(::testing::Range(0, LanguageCount), ::testing::Values(540, 1080)),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest needs unique case names of letters, digits and underscores, so the language
        // names must keep to these; the width tells the two cases of a language apart.
        return std::string(LanguageName(static_cast<Language>(std::get<0>(info.param)))) + "_" +
               std::to_string(std::get<1>(info.param));
    });

}  // namespace
}  // namespace tilerise
