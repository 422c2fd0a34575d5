/*
 * Exercises how the game's record is loaded, written and restored against a real temporary folder,
 * with write failures injected at chosen steps. Each test changes the shared in-memory record,
 * asks for a save, and compares the bytes on disk with the record or with what was there before.
 * Saves may still be waiting for a writer, so tests that depend on the outcome of a write call
 * Flush before looking. A restarted session or a second LoadSave stands in for the next launch.
 */
#include "state/SaveManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>
#include "common/TempFolder.h"
#include "engine/BackgroundWriter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "state/GameSaveJson.h"
#include "state/LogLines.h"
#include "state/SaveSession.h"

namespace tilerise {
namespace {
namespace fs = std::filesystem;
using engine::LogLevel;

// A missing file gives a marker text, so it can be told apart from an empty file, which reads as
// "".
std::string Slurp(const fs::path& path) {
    return engine::ReadFile(path).value_or("<missing>");
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// when the function returns. Binary mode keeps them unchanged.
void Spit(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The listing order is unspecified, so callers use the count, or an element only once they know
// there is exactly one. Returning a vector also lets a caller delete files while looping over the
// result.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

class SaveManagerTest : public ::testing::Test {
  protected:
    fs::path SavePath() const { return folder_ / "gameSaveTest13.dat"; }

    // Declaration order matters: the session is built from the folder's path, so the folder must
    // come first. Destruction runs in reverse, ending the session before the folder goes.
    TempFolder folder_;
    engine::WriteFaults faults_;
    SaveSession session_{folder_.Path()};
};

TEST_F(SaveManagerTest, FirstLaunchGivesAFreshRecordAndWritesNothing) {
    engine::LogCapture log;
    GameSave& save = SaveManager::LoadedSave();
    EXPECT_EQ(SaveManager::GameSavePath(), SavePath().string());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Game Save Path Is " + SavePath().string()));
    EXPECT_EQ(save.rewardScore, 0);
    EXPECT_TRUE(save.MusicOn);
    EXPECT_TRUE(save.GameState.Cells.empty());
    EXPECT_LE(save.DailyBonusAvailableAtDT(), std::chrono::system_clock::now());
    EXPECT_TRUE(FilesIn(folder_.Path()).empty());
    // Asking again must give the same object, not a second fresh record.
    EXPECT_EQ(&SaveManager::LoadedSave(), &save);
}

TEST_F(SaveManagerTest, ARecordWrittenComesBackOnTheNextLaunch) {
    GameSave& save = SaveManager::LoadSave();
    save.rewardScore = 321;
    save.SetHardBestTile(11);
    save.GameState.Cells = {{3, false, false, true, false}, {3, false, false, false, true}};
    save.GameState.level = GameBoardLevel::Hard;
    ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
    const std::string written = Slurp(SavePath());
    EXPECT_EQ(written, SaveManager::SerializedLoadedSave());

    session_.Restart();
    const GameSave& again = SaveManager::LoadedSave();
    EXPECT_EQ(again.rewardScore, 321);
    EXPECT_EQ(again.HardBestTile(), 11);
    EXPECT_EQ(again.GameState.Cells.size(), 2u);
    EXPECT_EQ(again.GameState.level, GameBoardLevel::Hard);
    // Saving what was just read back must reproduce the same bytes, so a load followed by a save
    // loses or reorders nothing.
    ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
    EXPECT_EQ(Slurp(SavePath()), written);
    EXPECT_EQ(FilesIn(folder_.Path()).size(), 1u) << "no temporary file may be left behind";
}

TEST_F(SaveManagerTest, ADataFolderRemovedWhileRunningIsMadeAgainByTheNextSave) {
    GameSave& save = SaveManager::LoadSave();
    save.rewardScore = 5;
    ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
    // The folder goes between writes: one still being written could put its file back while
    // the folder is taken apart.
    ASSERT_TRUE(SaveManager::Flush());
    // The second round shows that the folder is made again each time it disappears, not just once.
    // The score goes from 5 to 6 and then 7, so each round has new bytes to write.
    for (int round = 0; round < 2; ++round) {
        fs::remove_all(folder_.Path());
        save.rewardScore += 1;
        ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
        ASSERT_TRUE(SaveManager::Flush());
        EXPECT_EQ(Slurp(SavePath()), SaveManager::SerializedLoadedSave()) << round;
    }
}

TEST_F(SaveManagerTest, ReloadingKeepsEarlierReferencesValid) {
    GameSave& held = SaveManager::LoadSave();
    held.WildCardLeft = 4;
    ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
    // The 9 is never saved. The reload must fill the same object in place, so the older reference
    // reads the stored 4 again.
    held.WildCardLeft = 9;
    GameSave& reloaded = SaveManager::LoadSave();
    EXPECT_EQ(&reloaded, &held);
    EXPECT_EQ(held.WildCardLeft, 4);
}

TEST_F(SaveManagerTest, SavingWithNothingLoadedLogsAndWritesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(SaveManager::SaveCurrentLoadedSave());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to save a game save that is null!"));
    EXPECT_TRUE(FilesIn(folder_.Path()).empty());
}

// A crash, a kill or a full disk at any step leaves the previous file whole, and the game keeps
// the record it has in memory; the failure is logged once per kind, and the record is written
// at the next flush once the disk takes it.
TEST_F(SaveManagerTest, AFailedWriteAtAnyStepKeepsTheOldFileAndTheRecord) {
    GameSave& save = SaveManager::LoadSave();
    save.EasyBestScore = 100;
    ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
    ASSERT_TRUE(SaveManager::Flush());
    const std::string before = Slurp(SavePath());

    for (auto step :
         {engine::WriteStep::OpenTemp, engine::WriteStep::Write, engine::WriteStep::Flush,
          engine::WriteStep::Close, engine::WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The disk holds 100 and memory 200, so old and new contents can be told apart after the
        // failure.
        save.EasyBestScore = 200;
        const std::string inMemory = SaveManager::SerializedLoadedSave();
        faults_.Set([step](engine::WriteStep at) { return at == step; });
        engine::LogCapture log;
        // Every merge of a burst saves; the file fails the same way each time.
        for (int merge = 0; merge < 20; ++merge) SaveManager::SaveCurrentLoadedSave();
        EXPECT_FALSE(SaveManager::Flush());
        // After a flush has failed, a save reports false straight away, while the saves in the
        // burst above have their results ignored.
        EXPECT_FALSE(SaveManager::SaveCurrentLoadedSave()) << "the file is known to fail";
        EXPECT_FALSE(SaveManager::Flush());
        faults_.Clear();

        EXPECT_EQ(
            CountLinesContaining(log, LogLevel::Error,
                                 "The game save could not be written to " + SavePath().string()),
            1);
        EXPECT_EQ(Slurp(SavePath()), before);
        // Whichever step failed, the save file is the only one left, with no partial temporary
        // beside it.
        EXPECT_EQ(FilesIn(folder_.Path()).size(), 1u);
        EXPECT_EQ(SaveManager::SerializedLoadedSave(), inMemory);

        // The record kept in memory reaches the disk at the next flush, and that is news too.
        ASSERT_TRUE(SaveManager::Flush());
        EXPECT_EQ(CountLinesContaining(log, LogLevel::Info,
                                       "is written to " + SavePath().string() + " again"),
                  1);
        EXPECT_EQ(Slurp(SavePath()), inMemory);
        // Puts 100 back on disk so that the next step starts from the same bytes as `before`.
        save.EasyBestScore = 100;
        ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
        ASSERT_TRUE(SaveManager::Flush());
    }
    save.EasyBestScore = 200;
    ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
    EXPECT_EQ(SaveManager::LoadSave().EasyBestScore, 200);
}

// Merges hand the record to the writer and return; when several wait, the newest is written,
// and a restore drops what still waits rather than letting it bring the old record back.
TEST_F(SaveManagerTest, WritesStayInOrderAndARestoreDropsWhatWaits) {
    GameSave& save = SaveManager::LoadSave();
    for (int score = 1; score <= 200; ++score) {
        save.EasyBestScore = score;
        ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
    }
    ASSERT_TRUE(SaveManager::Flush());
    EXPECT_EQ(nlohmann::json::parse(Slurp(SavePath()))["EasyBestScore"], 200);

    // The 300 may still be waiting when the restore runs. If it were written afterwards, the file
    // would exist again and the load below would give 300 instead of 0.
    save.EasyBestScore = 300;
    SaveManager::SaveCurrentLoadedSave();
    SaveManager::RestoreSaveAndState();
    ASSERT_TRUE(SaveManager::Flush());
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(SaveManager::LoadSave().EasyBestScore, 0);
}

// Within a frame the record is written once, as the frame's last save found it: a change made
// after that save waits for the next one. A flush within the frame still finds the newest.
TEST_F(SaveManagerTest, AFrameWritesTheRecordOnceAsItsLastSaveFoundIt) {
    // Atomic because the hook may run on a writer's thread while the test reads the count.
    std::atomic<int> renames = 0;
    // Returning false lets every step succeed; the hook only counts renames, one for each
    // completed write.
    faults_.Set([&](engine::WriteStep s) {
        if (s == engine::WriteStep::Rename) ++renames;
        return false;
    });
    GameSave& save = SaveManager::LoadSave();
    engine::BackgroundWriter::BeginFrame();
    for (int score = 1; score <= 3; ++score) {
        save.EasyBestScore = score;
        EXPECT_TRUE(SaveManager::SaveCurrentLoadedSave());
    }
    // Set after the frame's last save, so the file gets 3, not 4.
    save.EasyBestScore = 4;
    engine::BackgroundWriter::EndFrame();
    EXPECT_TRUE(SaveManager::Flush());
    EXPECT_EQ(nlohmann::json::parse(Slurp(SavePath()))["EasyBestScore"], 3);
    EXPECT_EQ(renames.load(), 1);

    engine::BackgroundWriter::BeginFrame();
    // The flush inside the frame writes 5 at once, the second rename. Ending the frame must not
    // add a third.
    save.EasyBestScore = 5;
    SaveManager::SaveCurrentLoadedSave();
    EXPECT_TRUE(SaveManager::Flush());
    EXPECT_EQ(nlohmann::json::parse(Slurp(SavePath()))["EasyBestScore"], 5);
    engine::BackgroundWriter::EndFrame();
    EXPECT_TRUE(SaveManager::Flush());
    EXPECT_EQ(renames.load(), 2) << "what the flush wrote is not written again";
}

// An unusable file is never overwritten: it is kept under a new name, both paths are logged,
// and the game goes on with a fresh record.
TEST_F(SaveManagerTest, AnUnusableFileIsKeptAsideAndAFreshRecordUsed) {
    // Half of a valid record is cut-off JSON, while the array and the number below parse but are
    // not objects.
    const std::string valid = GameSaveJson::Serialize(GameSave{});
    const std::string cases[] = {
        "",
        "not json at all",
        valid.substr(0, valid.size() / 2),
        "[1,2,3]",
        "42",
        std::string("{\"rewardScore\":5,\xff\xfe}"),
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        // Removes what the previous case left, so the one file found below must come from this
        // case.
        for (const auto& file : FilesIn(folder_.Path())) fs::remove(file);
        Spit(SavePath(), bytes);

        engine::LogCapture log;
        GameSave& save = SaveManager::LoadSave();
        EXPECT_EQ(save.rewardScore, 0);
        EXPECT_FALSE(fs::exists(SavePath()));
        const auto files = FilesIn(folder_.Path());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(Slurp(files[0]), bytes);
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[1].text.find(SavePath().string()), std::string::npos);
        EXPECT_NE(log.Lines()[1].text.find(files[0].string()), std::string::npos);

        save.rewardScore = 7;
        ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
        // The new record goes to the usual path and leaves the kept copy as it was.
        EXPECT_EQ(Slurp(files[0]), bytes);
        EXPECT_EQ(SaveManager::LoadSave().rewardScore, 7);
    }
}

TEST_F(SaveManagerTest, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
    // The test relies on a folder without write permission refusing the rename, which does not
    // hold for root.
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    Spit(SavePath(), "garbage");
    fs::permissions(folder_.Path(), fs::perms::owner_write, fs::perm_options::remove);
    engine::LogCapture log;
    SaveManager::LoadSave().rewardScore = 3;
    // Write permission is back before the save is tried, so its refusal comes from the earlier
    // failure to move the file, not from the folder.
    fs::permissions(folder_.Path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(CountLinesContaining(log, LogLevel::Error, "could not be moved aside"), 1);
    EXPECT_FALSE(SaveManager::SaveCurrentLoadedSave());
    EXPECT_EQ(Slurp(SavePath()), "garbage");
}

TEST_F(SaveManagerTest, RestoreDeletesTheFileAndStartsFresh) {
    GameSave& save = SaveManager::LoadSave();
    save.totalMaxCount = 12;
    save.SoundsOn = false;
    ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());

    GameSave& fresh = SaveManager::RestoreSaveAndState();
    EXPECT_EQ(fresh.totalMaxCount, 0);
    EXPECT_TRUE(fresh.SoundsOn);
    EXPECT_FALSE(fs::exists(SavePath()));
    // A restore must not block later saves: the fresh record is written and read back with 0, not
    // the old 12.
    ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
    EXPECT_EQ(SaveManager::LoadSave().totalMaxCount, 0);
}

}  // namespace
}  // namespace tilerise
