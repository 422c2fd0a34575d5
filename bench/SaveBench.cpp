#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "app/Game.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "state/GameSaveJson.h"
#include "state/SaveManager.h"
#include "state/SaveSession.h"

namespace {
namespace fs = std::filesystem;

// Benchmarks write into a folder of their own, next to where the game keeps its data.
struct BenchFolder {
    BenchFolder() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("tilerise-bench-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The heaviest record a 6x6 game produces: every position filled, joints on every row.
void FillRecord(tilerise::GameSave& save) {
    save.rewardScore = 123456;
    save.EasyBestScore = 98765;
    save.SetEasyBestTile(5);
    save.GameState.Score = 45678;
    save.GameState.TimeLeft = 3.75f;
    save.GameState.BestTile = 14;
    save.GameState.MaxCount = 3;
    save.GameState.Cells.clear();
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            tilerise::GameState::CellState cell;
            cell.Value = (x * 7 + y * 3) % 16 + 1;
            cell.RightJoint = x % 2 == 0;
            cell.LeftJoint = x % 2 == 1;
            save.GameState.Cells.push_back(cell);
        }
    }
}

// What a merge's save costs the frame: the record serialized and handed to the save file's
// writer, which makes it durable on its own thread.
void BM_SaveFromFrame(benchmark::State& state) {
    BenchFolder folder;
    tilerise::SaveSession session(folder.path);
    FillRecord(session.Save());
    for (auto _ : state) {
        if (!tilerise::SaveManager::SaveCurrentLoadedSave()) state.SkipWithError("save failed");
    }
    if (!tilerise::SaveManager::Flush()) state.SkipWithError("flush failed");
    state.counters["bytes"] =
        static_cast<double>(tilerise::SaveManager::SerializedLoadedSave().size());
}
BENCHMARK(BM_SaveFromFrame)->UseRealTime();

// A save waited for until it is on the disk, as at a pause or quit.
void BM_SaveFlushed(benchmark::State& state) {
    BenchFolder folder;
    tilerise::SaveSession session(folder.path);
    FillRecord(session.Save());
    for (auto _ : state) {
        tilerise::SaveManager::SaveCurrentLoadedSave();
        if (!tilerise::SaveManager::Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_SaveFlushed)->UseRealTime();

// The floor: the same bytes made durable the cheapest way that is still atomic (a temporary
// file of its own, write, flush to disk, close, rename, flush of the folder), with no
// serialisation and no thread.
void BM_SaveWriteFloor(benchmark::State& state) {
    BenchFolder folder;
    tilerise::GameSave save;
    FillRecord(save);
    const std::string bytes = tilerise::GameSaveJson::Serialize(save);
    const std::string target = (folder.path / "gameSaveTest13.dat").string();
    const std::string temp = target + ".tmp.1.1";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temp.c_str(), target.c_str()) != 0)
            state.SkipWithError("write failed");
        const int dir = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_SaveWriteFloor)->UseRealTime();

void BM_SaveSerializeOnly(benchmark::State& state) {
    tilerise::GameSave save;
    FillRecord(save);
    for (auto _ : state) benchmark::DoNotOptimize(tilerise::GameSaveJson::Serialize(save));
}
BENCHMARK(BM_SaveSerializeOnly);

// Capture a full board with joints and rebuild it, as a launch or a tutorial does.
void BM_SnapshotCaptureApply(benchmark::State& state) {
    BenchFolder folder;
    std::string error;
    auto settings = tilerise::Game::LoadBoardSettings(TILERISE_DATA_DIR, error);
    if (!settings) {
        state.SkipWithError(error.c_str());
        return;
    }
    tilerise::GameOptions options;
    options.dataFolder = folder.path;
    tilerise::Game game(*settings, options);
    tilerise::Board& board = game.GetBoard();
    tilerise::GameSave save;
    FillRecord(save);
    board.ApplyGameStateValues(save.GameState);
    if (board.CreateStateFromCurrent().Cells != save.GameState.Cells)
        state.SkipWithError("the board did not rebuild the snapshot");
    for (auto _ : state) {
        const tilerise::GameState snapshot = board.CreateStateFromCurrent();
        board.ApplyGameStateValues(snapshot);
        // The tiles' routines end and their objects go as they would at the end of a frame.
        game.Scheduler().Update();
        game.Scheduler().UpdateEndOfFrame();
        board.CollectDestroyedObjects();
    }
}
BENCHMARK(BM_SnapshotCaptureApply);

}  // namespace
