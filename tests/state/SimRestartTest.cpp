// A game played in the scenario runner, stopped, and started again on the same data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "common/TempFolder.h"
#include "engine/Files.h"

namespace {
using nlohmann::json;

// Runs the scenario runner as a separate process each time, so nothing in memory carries over
// between runs and whatever comes back was read from files.
class SimRestartTest : public ::testing::Test {
  protected:
    // Paths are put in single quotes for the shell, but `arguments` is passed as it stands, so
    // callers quote their own paths. A failed run is reported without stopping the test, and a
    // dump that was not written gives JSON null instead of an exception.
    json RunSim(const std::string& arguments, const std::string& dumpName) {
        const auto dump = folder_ / dumpName;
        const std::string command = std::string("'") + TILERISE_SIM + "' --data-dir '" +
                                    data_.string() + "' --dump '" + dump.string() + "' " +
                                    arguments;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return json::parse(engine::ReadFile(dump).value_or("null"));
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    json SaveOnDisk() const {
        return json::parse(engine::ReadFile(data_ / "gameSaveTest13.dat").value_or("null"));
    }

    TempFolder folder_;
    // Initialized from folder_, so it has to be declared after it. Scripts and dumps stay outside
    // this subfolder.
    std::filesystem::path data_ = folder_ / "data";
};

TEST_F(SimRestartTest, RecordsAndBoardComeBackFromTheDataFolder) {
    // Two pairs to merge on the bottom row, then the app goes to the background.
    json cells = json::array();
    for (int i = 0; i < 36; ++i) cells.push_back({{"Value", i < 4 ? 3 + i / 2 : 0}});
    Write("start.json",
          json{{"Cells", cells}, {"Score", 0}, {"TimeLeft", 30.0}, {"level", 0}}.dump());
    Write("play.jsonl",
          "{\"t\":0.1,\"down\":[1,0]}\n{\"t\":0.2,\"move\":[0.7,0]}\n{\"t\":0.3,\"move\":[0,0]}\n"
          "{\"t\":0.4,\"up\":true}\n"
          "{\"t\":0.6,\"down\":[3,0]}\n{\"t\":0.7,\"move\":[2.7,0]}\n{\"t\":0.8,\"move\":[2,0]}\n"
          "{\"t\":0.9,\"up\":true}\n{\"t\":1.5,\"background\":true}\n");
    const std::string state = (folder_ / "start.json").string();
    const json first = RunSim("--mode Easy --seconds 2 --state '" + state + "' --input '" +
                                  (folder_ / "play.jsonl").string() + "'",
                              "first.json");
    ASSERT_GT(first["score"].get<int>(), 0) << "the scripted merges did not happen";
    const json stored = SaveOnDisk();
    EXPECT_EQ(first["save"], stored) << "the dump's save is the file as it stands";
    EXPECT_EQ(stored["EasyBestScore"], first["score"]);
    EXPECT_EQ(stored["GameState"], first["state"]);

    // Started again: every record is read back. The run ends as the app quits, which writes
    // the game in progress: the new game replaces the stored snapshot and nothing else.
    const json second = RunSim("--mode Easy --seconds 0", "second.json");
    const json rewritten = SaveOnDisk();
    EXPECT_EQ(rewritten["GameState"], second["state"]) << "the quit wrote the game in progress";
    json records = second["save"], onDisk = rewritten, expected = stored;
    for (json* save : {&records, &onDisk, &expected}) save->erase("GameState");
    EXPECT_EQ(records, expected);
    EXPECT_EQ(onDisk, expected) << "a new game alone changed a record";

    // The stored snapshot rebuilds the board the first run left.
    Write("stored.json", stored["GameState"].dump());
    const json third =
        RunSim("--mode Easy --seconds 0 --state '" + (folder_ / "stored.json").string() + "'",
               "third.json");
    EXPECT_EQ(third["board"], first["board"]);
    EXPECT_EQ(third["score"], first["score"]);
}

// Without a data folder the run plays in a throwaway one and ends its process without tearing
// the game down: the dump still comes out whole on the standard output, and the folder is gone.
TEST_F(SimRestartTest, RunWithoutADataFolderLeavesNothingBehind) {
    const auto scratch = folder_ / "tmp";
    std::filesystem::create_directories(scratch);
    const auto out = folder_ / "out.json";
    const std::string command = std::string("TMPDIR='") + scratch.string() + "' '" + TILERISE_SIM +
                                "' --mode Normal --seed 2 --bot greedy --seconds 60 --dump - > '" +
                                out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const json dump = json::parse(engine::ReadFile(out).value_or(""), nullptr, false);
    ASSERT_TRUE(dump.is_object()) << "the dump on the standard output was cut short";
    EXPECT_GT(dump["frames"].get<int>(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "the throwaway data folder was left";
}

}  // namespace
