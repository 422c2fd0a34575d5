// The tutorial's pieces inside a whole game: NEXT taps, the end popup's order per language,
// the one-instance rule, the lesson's layout following the view, and what the first-run
// tutorial does with an odd tile or a trip to the background.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "ScreensWorld.h"
#include "engine/Log.h"
#include "screens/FingerVisual.h"
#include "screens/GameUI.h"
#include "screens/TutorialEndRegion.h"
#include "screens/TutorialUI.h"
#include "screens/TutorialUpgrade.h"
#include "state/GameSaveJson.h"

namespace tilerise::test {
namespace {

class TutorialTest : public ScreensWorld {
  protected:
    Tutorial& script() { return game->Tutorials().Script(); }

    // Frames until the script stands at `step`; fails the test after `limit` seconds.
    void RunUntilStep(int step, double limit = 20.0) {
        const double end = Now() + limit;
        while (script().step != step && Now() < end) Frame();
        ASSERT_EQ(script().step, step) << "the script did not reach step " << step;
    }

    engine::Vec2 Screen(float x, float y) {
        const engine::Vec2 origin = board().CoordinatesToPosition({0, 0});
        return game->GetCamera().WorldToScreen(origin + engine::Vec2{x, y});
    }
    // A finger on the board from one place to the next in tenths of a tile, then lifted.
    void Drag(std::initializer_list<engine::Vec2> path) {
        engine::Input& input = game->GetInput();
        const engine::Vec2* last = path.begin();
        input.PressMouse(Screen(last->x, last->y));
        Frame();
        for (const engine::Vec2* p = path.begin() + 1; p != path.end(); last = p++) {
            for (int k = 1; k <= 10; ++k) {
                const engine::Vec2 at = *last + (*p - *last) * (static_cast<float>(k) / 10.0f);
                input.MoveMouse(Screen(at.x, at.y));
                Frame();
            }
        }
        input.ReleaseMouse();
        Frame();
    }
    void PressIcon() {
        const engine::ui::Node* icon = game->Ui().Find("TutorialUpgrade");
        game->GetInput().PressMouse(game->UiToScreen(icon->ScreenRect().Center()));
        Frame();
    }

    // A new player through the start screen, into the first-run tutorial's bomb lesson.
    void PlayFirstTutorialToTheBomb() {
        Make(true);
        splash()._isAgreeAgreement = splash()._isClickEnterGame = true;
        Run(0.5);
        Press("SplashScreenUI.ClassicBTN_OnClick");
        Press("SplashScreenUI.ClassicEasyBtnClick");
        RunUntilStep(7);
        Drag({{5, 0}, {3, 0}});
        RunUntilStep(11);
        Drag({{2, 0}, {2, 3}, {0, 3}});
        RunUntilStep(24);
    }

    // The lessons' bar spans the board and the icon stands on its place, in the view as it is.
    void ExpectBarAndIconInPlace(const char* after) {
        const TutorialUpgrade& icon = game->Tutorials().Upgrade();
        const engine::ui::Node* bar = TutorialUI::Instance->timeSlider;
        const engine::Vec2 half{0.5f, 0.5f};
        const engine::Vec2 low = game->WorldToUi(board().CoordinatesToPosition({0, 0}) - half);
        const engine::Vec2 high = game->WorldToUi(
            board().CoordinatesToPosition({board().gridWidth - 1, board().gridHeight - 1}) + half);
        EXPECT_NEAR(bar->rect.x, low.x, 0.01f) << after;
        EXPECT_NEAR(bar->rect.w, high.x - low.x, 0.01f) << after;
        const engine::ui::Rect button = game->Ui().Find("TutorialUpgrade")->rect;
        const engine::Vec2 centre = game->WorldToUi(icon.position);
        const float tile = (game->WorldToUi(icon.position + engine::Vec2{1.0f, 0.0f}) - centre).x;
        EXPECT_NEAR(button.w, tile * icon.size, 0.01f) << after;
        EXPECT_NEAR(button.x + button.w * 0.5f, centre.x, 0.01f) << after;
    }
};

TEST_F(TutorialTest, OneNextTapAdvancesOneWaitAndATapWithNoWaitIsLost) {
    Play(GameBoardLevel::Easy);
    Press("MainUI.PauseBTN_OnClick");
    Run(0.6);
    Press("PausedRegion.TutorialBTN_OnClick");
    RunUntilStep(6);
    Run(0.2);
    // Two taps within one frame.
    ASSERT_TRUE(game->Ui().Press("TutorialUI.NextButton_OnClick"));
    ASSERT_TRUE(game->Ui().Press("TutorialUI.NextButton_OnClick"));
    Run(2.0);
    EXPECT_EQ(script().step, 9) << "one wait passed, the second demonstration waits";
    // One tap, then one while the script glides (no NEXT wait; the button is hidden, so only
    // its binding can be called): the second is gone two frames later.
    Press("TutorialUI.NextButton_OnClick");
    Run(0.1);
    ASSERT_EQ(script().step, 10);
    EXPECT_FALSE(CanPress("TutorialUI.NextButton_OnClick"));
    game->Tutorials().UI().NextButton_OnClick();
    Run(4.0);
    EXPECT_EQ(script().step, 21);
}

TEST_F(TutorialTest, TheEndPopupPutsTheHandOverLineLastInKoreanAndSecondElsewhere) {
    struct Case {
        Language language;
        const char* first;
        const char* second;
        const char* third;
    };
    const char* awesome = "TutorialEndRegion.awesomeText";
    const char* completed = "TutorialEndRegion.tutorialCompletText";
    const char* nowMake = "TutorialEndRegion.nowMakeText";
    for (const Case& c : {Case{Language::Korean, awesome, completed, nowMake},
                          Case{Language::English, awesome, nowMake, completed},
                          Case{Language::Japanese, awesome, nowMake, completed}}) {
        SCOPED_TRACE(LanguageName(c.language));
        Make(false, c.language);
        page().ShowTutorialEndPopup();
        Run(0.6);
        EXPECT_EQ(Popup(), "TutorialEndRegion");
        const engine::ui::Node* lines = game->Ui().Find("TutorialEndRegion.Lines");
        ASSERT_NE(lines, nullptr);
        ASSERT_EQ(lines->Children().size(), 3u);
        EXPECT_EQ(lines->Children()[0]->Name(), c.first);
        EXPECT_EQ(lines->Children()[1]->Name(), c.second);
        EXPECT_EQ(lines->Children()[2]->Name(), c.third);
        // Stacked top to bottom in that order.
        EXPECT_GT(lines->Children()[0]->rect.y, lines->Children()[2]->rect.y);
    }
}

TEST_F(TutorialTest, ASecondOverlayFingerOrIconLogsAndTheFirstStays) {
    Make(false);
    TutorialUI* overlay = TutorialUI::Instance;
    FingerVisual* finger = FingerVisual::Instance;
    TutorialUpgrade* icon = TutorialUpgrade::Instance;
    ASSERT_TRUE(overlay && finger && icon);
    engine::LogCapture log;
    {
        TutorialUpgrade secondIcon(game->Ui().Root(), nullptr);
        TutorialUI secondOverlay(game->Ui().Root(), game->Scheduler(), secondIcon);
        FingerVisual secondFinger;
        EXPECT_EQ(TutorialUI::Instance, overlay);
        EXPECT_EQ(FingerVisual::Instance, finger);
        EXPECT_EQ(TutorialUpgrade::Instance, icon);
    }
    EXPECT_EQ(log.Count("There can only be one object of this type!"), 2);
    EXPECT_EQ(log.Count("There should only be 1 object of this type!"), 1);
    EXPECT_EQ(TutorialUI::Instance, overlay) << "the second leaves the first in place";
    EXPECT_EQ(FingerVisual::Instance, finger);
    EXPECT_EQ(TutorialUpgrade::Instance, icon);
}

// The lesson's bar spans the board and its icon sits on its board place wherever the view
// puts them: after a camera slide or zoom, or a new interface scale or origin, the next frame
// has them there again, and a view put back brings them back.
TEST_F(TutorialTest, TheLessonsBarAndIconFollowEveryChangeOfTheView) {
    PlayFirstTutorialToTheBomb();
    const auto expectInPlace = [&](const char* after) { ExpectBarAndIconInPlace(after); };
    expectInPlace("the lesson's start");
    engine::Camera& camera = game->GetCamera();
    const engine::Camera startCamera = camera;
    const float startScale = game->uiPixelsPerUnit;
    const engine::Vec2 startOrigin = game->uiOrigin;
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a camera slide",
         [&] {
             camera.position += engine::Vec2{0.3f, -0.2f};
         }},
        {"a camera zoom", [&] { camera.orthographicSize *= 1.1f; }},
        {"a narrower window", [&] { camera.pixelWidth -= 40; }},
        {"a new interface scale", [&] { game->uiPixelsPerUnit = startScale * 1.25f; }},
        {"a new interface origin",
         [&] {
             game->uiOrigin += engine::Vec2{6.0f, -4.0f};
         }},
        {"the view put back",
         [&] {
             camera = startCamera;
             game->uiPixelsPerUnit = startScale;
             game->uiOrigin = startOrigin;
         }},
    };
    for (const Change& change : changes) {
        change.make();
        Frame();
        expectInPlace(change.name);
    }
}

// With no lesson under way the pieces rest, and still follow the view, the screen and the HUD
// to where a lesson would find them.
TEST_F(TutorialTest, WithNoLessonThePiecesStillFollowTheViewTheScreenAndTheHud) {
    Play(GameBoardLevel::Easy);
    Run(1.0);
    ASSERT_TRUE(game->Tutorials().AtRest());
    engine::ui::Node& screen = game->Ui().Root();
    engine::ui::Node& hud = *GameUI::Instance->cGroup;
    const auto expectInPlace = [&](const char* after) {
        ExpectBarAndIconInPlace(after);
        const engine::ui::Rect overlay = TutorialUI::Instance->cGroup->rect;
        EXPECT_EQ(overlay.w, screen.rect.w) << after;
        EXPECT_EQ(overlay.h, screen.rect.h) << after;
        // The title keeps clear of the notch, under the HUD's top.
        const engine::ui::Rect title = TutorialUI::Instance->tutorialLabel->rect;
        const engine::ui::Rect safe = hud.ScreenRect();
        EXPECT_LE(title.y + title.h, safe.y + safe.h + 0.01f) << after;
    };
    expectInPlace("at rest");
    engine::Camera& camera = game->GetCamera();
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a camera slide",
         [&] {
             camera.position += engine::Vec2{0.3f, -0.2f};
         }},
        {"a camera zoom", [&] { camera.orthographicSize *= 1.1f; }},
        {"a new interface scale", [&] { game->uiPixelsPerUnit *= 1.25f; }},
        {"a taller screen", [&] { screen.rect.h += 200.0f; }},
        {"the HUD under a notch", [&] { hud.rect.h -= 300.0f; }},
    };
    for (const Change& change : changes) {
        change.make();
        Frame();
        EXPECT_TRUE(game->Tutorials().AtRest()) << change.name;
        expectInPlace(change.name);
    }
}

// The wild card has no upper bound in the lesson: a 9 becomes a 10.
TEST_F(TutorialTest, TheLessonsWildCardRaisesANineAsWell) {
    PlayFirstTutorialToTheBomb();
    game->GetInput().PressMouse(Screen(3, 1));
    Run(2.2);
    game->GetInput().ReleaseMouse();
    RunUntilStep(31);
    board().DestroyCellAt({3, 0});
    board().CreateTileAt({3, 0}, 9);
    Run(0.5);
    PressIcon();
    game->GetInput().MoveMouse(Screen(3.2f, 0.2f));
    Frame();
    game->GetInput().MoveMouse(Screen(3, 0));
    Frame();
    game->GetInput().ReleaseMouse();
    RunUntilStep(34);
    ASSERT_NE(board().CellInCoordinates({3, 0}), nullptr);
    EXPECT_EQ(board().CellInCoordinates({3, 0})->Value, 10);
}

// The system may send the game away in the middle of a lesson: the file keeps the game the
// tutorial set aside, and no pause popup comes up over the lesson.
TEST_F(TutorialTest, ATutorialSentToTheBackgroundKeepsThePlayersGameInTheFile) {
    PlayFirstTutorialToTheBomb();
    const GameState aside = board().TutorialState;
    ASSERT_NE(aside.Cells, board().CreateStateFromCurrent().Cells);
    game->OnApplicationPause(true);
    game->OnApplicationPause(false);
    Run(0.5);
    EXPECT_EQ(Popup(), "");
    EXPECT_TRUE(script().Running());
    std::ifstream file(folder.Path() / "gameSaveTest13.dat");
    const GameSave onDisk = GameSaveJson::SaveFromJson(nlohmann::json::parse(file));
    EXPECT_EQ(onDisk.GameState.Cells, aside.Cells);
    EXPECT_EQ(onDisk.GameState.Score, aside.Score);
}

}  // namespace
}  // namespace tilerise::test
