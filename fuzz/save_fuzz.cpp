// Feeds arbitrary bytes to the game as its save file: loading must never crash, whatever loads
// must write and load back to the same bytes, an unusable file must be kept rather than lost,
// and the board rebuilt from the file must stay sound through a few frames of play.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "state/GameSaveJson.h"
#include "state/SaveManager.h"
#include "state/SaveSession.h"

namespace {
namespace fs = std::filesystem;

void CheckBoard(const tilerise::Board& board) {
    for (int y = 0; y < board.gridHeight; ++y) {
        for (int x = 0; x < board.gridWidth; ++x) {
            const tilerise::Cell* cell = board.cells[y][x];
            if (!cell) continue;
            if (cell->Value < 1 || cell->Value > tilerise::Cell::MaxTileValue) std::abort();
            if (cell->ArrayCoors.x != x || cell->ArrayCoors.y != y) std::abort();
            for (auto dir : {tilerise::Direction::Left, tilerise::Direction::Right,
                             tilerise::Direction::Up, tilerise::Direction::Down}) {
                const tilerise::Cell* other = cell->CellJoints().ConnectionAtDirection(dir);
                if (!other) continue;
                const auto back = tilerise::Cell::Joints::ReverseDirection(dir);
                if (other->CellJoints().ConnectionAtDirection(back) != cell) std::abort();
            }
        }
    }
}

// Presses the tile at (x, y), drags it one column over, and lets go.
void Drag(tilerise::Game& game, int x, int y, int dx) {
    const tilerise::Board& board = game.GetBoard();
    const auto at = [&](float gx, float gy) {
        const engine::Vec2 world = board.CoordinatesToPosition({0, 0});
        return game.GetCamera().WorldToScreen({world.x + gx, world.y + gy});
    };
    game.GetInput().PressMouse(at(static_cast<float>(x), static_cast<float>(y)));
    game.Frame(1.0 / 60);
    for (int i = 1; i <= 6; ++i) {
        game.GetInput().MoveMouse(at(static_cast<float>(x) + dx * i / 6.0f, static_cast<float>(y)));
        game.Frame(1.0 / 60);
        CheckBoard(board);
    }
    game.GetInput().ReleaseMouse();
    game.Frame(1.0 / 60);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = [] {
        engine::Log::SetEchoToStderr(false);
        // Memory-backed when the system has it: every run syncs the file to disk.
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("tilerise-fuzz-save-" + std::to_string(::getpid()));
    }();
    static const tilerise::BoardSettings settings = [] {
        std::string error;
        auto loaded = tilerise::Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
        if (!loaded) std::abort();
        return *loaded;
    }();
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The whole run is one launch's save; the game below shares it.
    tilerise::SaveSession session(folder);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = tilerise::SaveManager::GameSavePath();
    if (!engine::WriteFileAtomic(file, bytes)) std::abort();

    {
        // The launch path: the board loads the file and rebuilds its snapshot, paused.
        tilerise::GameOptions options;
        options.dataFolder = folder;
        tilerise::Game game(settings, options);
        if (!fs::exists(file)) {
            bool kept = false;
            for (const auto& entry : fs::directory_iterator(folder))
                kept = kept || engine::ReadFile(entry.path()) == bytes;
            if (!kept) std::abort();
        }
        tilerise::Board& board = game.GetBoard();
        CheckBoard(board);

        // The same snapshot played under its own mode, as a tool's start state is.
        const tilerise::GameState stored = tilerise::SaveManager::LoadedSave().GameState;
        board.CreateNewGame(stored.level, false, &stored);
        board.UnPauseGame();
        CheckBoard(board);
        const int seed = size > 0 ? data[size / 2] : 0;
        Drag(game, seed % board.gridWidth, 0, seed & 1 ? 1 : -1);
        for (int i = 0; i < 20; ++i) game.Frame(1.0 / 60);
        CheckBoard(board);
        game.OnApplicationPause(true);
    }

    tilerise::GameSave& save = session.Save();
    const int score = save.GameState.Score == 7 ? 8 : 7;
    save.GameState.Score = score;
    const std::string written = tilerise::GameSaveJson::Serialize(save);
    if (!tilerise::SaveManager::SaveCurrentLoadedSave()) std::abort();
    if (tilerise::SaveManager::LoadSave().GameState.Score != score) std::abort();
    if (tilerise::SaveManager::SerializedLoadedSave() != written) std::abort();
    return 0;
}
