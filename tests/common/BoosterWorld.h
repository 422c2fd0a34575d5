#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Game.h"
#include "common/BoardLayout.h"
#include "common/TempFolder.h"
#include "engine/BackgroundWriter.h"
#include "engine/Files.h"
#include "state/SaveManager.h"

namespace tilerise::test {

// A whole headless game in a fresh data folder with a stock of every booster, and the finger
// moves a player makes on the board and on the booster bar.
class BoosterWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        const auto settings = Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
        ASSERT_TRUE(settings) << error;
        GameOptions options;
        options.dataFolder = folder.Path();
        game = std::make_unique<Game>(*settings, options);
        faults.Set([this](engine::WriteStep step) {
            if (step == engine::WriteStep::Rename) ++writes;
            return false;
        });
        GameSave& save = SaveManager::LoadedSave();
        save.TimeStopLeft = save.WildCardLeft = save.DeleteRowLeft = save.ChangeCardLeft = 5;
        SaveManager::SaveCurrentLoadedSave();
        SaveManager::Flush();
    }
    void TearDown() override { game.reset(); }

    Board& board() { return game->GetBoard(); }
    UpgradeControl& control() { return game->Upgrades(); }
    BoosterBar& bar() { return game->Boosters(); }

    // Starts a running game in the mode; rows are written top row first, the last is row 0,
    // and 0 is an empty place.
    void Play(GameBoardLevel mode, const std::vector<std::vector<int>>& rowsFromTop = {}) {
        board().CreateNewGame(mode, false, nullptr);
        board().UnPauseGame();
        if (!rowsFromTop.empty()) Layout(rowsFromTop);
    }
    void Layout(const std::vector<std::vector<int>>& rowsFromTop) {
        LayOutRows(board(), rowsFromTop);
    }
    int At(int x, int y) { return ValueAt(board(), x, y); }

    void Frame(double dt = 1.0 / 60.0) { game->Frame(dt); }
    void Run(double seconds, double dt = 1.0 / 60.0) {
        const double end = game->GetClock().Time() + seconds;
        while (game->GetClock().Time() + 1e-9 < end) Frame(dt);
    }

    // Finger positions: grid places on the board, node centres on the interface.
    engine::Vec2 Screen(int gx, int gy) {
        return game->GetCamera().WorldToScreen(board().CoordinatesToPosition({gx, gy}));
    }
    engine::Vec2 ButtonScreen(const std::string& name) {
        return game->UiToScreen(game->Ui().Find(name)->ScreenRect().Center());
    }
    void Press(int gx, int gy) { game->GetInput().PressMouse(Screen(gx, gy)); }
    void MoveTo(int gx, int gy) { game->GetInput().MoveMouse(Screen(gx, gy)); }
    void Release() { game->GetInput().ReleaseMouse(); }
    void PressButton(const std::string& name) { game->GetInput().PressMouse(ButtonScreen(name)); }
    // A tap: down on one frame, up on the next.
    void Tap(int gx, int gy) {
        Press(gx, gy);
        Frame();
        Release();
        Frame();
    }
    void TapButton(const std::string& name) {
        PressButton(name);
        Frame();
        Release();
        Frame();
    }
    // Down on the button, across to the grid place, and let go there.
    void DragFromButton(const std::string& name, int gx, int gy) {
        PressButton(name);
        Frame();
        MoveTo(gx, gy);
        Frame();
        Release();
        Frame();
    }

    // The save file as it is on disk.
    nlohmann::json SaveFile() {
        const auto text = engine::ReadFile(SaveManager::GameSavePath());
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }

    // The files written so far, once everything handed to the writers is on the disk.
    int Writes() {
        engine::BackgroundWriter::FlushAll();
        return writes;
    }
    void ResetWrites() {
        engine::BackgroundWriter::FlushAll();
        writes = 0;
    }

    TempFolder folder;
    std::unique_ptr<Game> game;
    // Counted on the writers' threads.
    std::atomic<int> writes = 0;
    engine::WriteFaults faults;
};

}  // namespace tilerise::test
