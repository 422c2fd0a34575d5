#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Game.h"
#include "bridges/AdsModify.h"
#include "common/SavedRecord.h"
#include "common/TempFolder.h"
#include "screens/ContinueRegion.h"
#include "state/SaveManager.h"

namespace tilerise::test {

// A whole headless game in a fresh data folder, started from the consent page or straight
// into a game, with helpers to press the interface by name and to run time.
class ScreensWorld : public ::testing::Test {
  protected:
    void TearDown() override { game.reset(); }

    void Make(bool fromStart, std::optional<Language> language = std::nullopt) {
        game.reset();
        std::string error;
        auto settings = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
        ASSERT_TRUE(settings) << error;
        GameOptions options;
        options.dataFolder = folder.Path();
        options.contentFolder = TILERISE_DATA_DIR;
        options.fromStart = fromStart;
        options.language = language;
        options.wallClock = wallClock;
        game = std::make_unique<Game>(*settings, options);
    }

    // A running game in the mode, as after the countdown.
    void Play(GameBoardLevel mode) {
        Make(false);
        board().CreateNewGame(mode, false, nullptr);
        board().UnPauseGame();
    }

    Board& board() { return game->GetBoard(); }
    PopupPage& page() { return game->Popups(); }
    SplashScreenUI& splash() { return game->Splash(); }

    // Presses a control by name the way a finger would; fails the test when nothing takes it.
    void Press(const std::string& name) {
        ASSERT_TRUE(game->Ui().Press(name)) << name << " cannot be pressed";
        Frame();
    }
    bool CanPress(const std::string& name) {
        engine::ui::Node* node = game->Ui().Find(name);
        if (!node || !node->ActiveInHierarchy()) return false;
        const auto hit = game->Ui().HitTest(node->ScreenRect().Center());
        return hit.node == node && hit.interactable;
    }

    void Frame(double dt = 1.0 / 60.0) { game->Frame(dt); }
    void Run(double seconds, double dt = 1.0 / 60.0) {
        const double end = game->GetClock().Time() + seconds;
        while (game->GetClock().Time() + 1e-9 < end) Frame(dt);
    }
    double Now() const { return game->GetClock().Time(); }

    std::string Popup() { return page().ShownRegionTypeName(); }

    TempFolder folder;
    // The date and zone the game reads, when a test sets one before Make; otherwise a clock
    // that starts at the game's fixed date and moves with the game clock.
    const engine::WallClock* wallClock = nullptr;
    std::unique_ptr<Game> game;
};

}  // namespace tilerise::test
