#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SimArgs.h"
#include "SimRun.h"
#include "common/TempFolder.h"

namespace tilerise::sim {
namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result Sim(const std::vector<std::string>& argv) {
    std::string error;
    const auto args = ParseSimArgs(argv, error);
    if (!args) return {2, "", error};
    std::ostringstream out, err;
    const int status = RunSim(*args, out, err);
    return {status, out.str(), err.str()};
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(SimTest, BadArgumentsAndFilesExitWithTwoAndOneLine) {
    TempFolder folder;
    Write(folder / "bad.jsonl", "{\"t\":0.5,\"down\":[1]}\n");
    Write(folder / "state.json", "[1,2]");
    ASSERT_EQ(::mkfifo((folder / "pipe.jsonl").c_str(), 0600), 0);
    Write(folder / "ad.jsonl", "{\"t\":1,\"host_ad\":\"banner.show\"}\n");
    const std::vector<std::vector<std::string>> cases = {
        {"--mode", "Medium"},
        {"--dt", "0"},
        {"--seed", "-3"},
        {"--seconds"},
        {"--frobnicate"},
        {"--set", "speed=3"},
        {"--set", "gridWidth=1"},
        {"--set", "levels=100,ten"},
        {"--input", (folder / "missing.jsonl").string()},
        {"--input", (folder / "bad.jsonl").string()},
        {"--state", (folder / "state.json").string()},
        // Only regular files: these would block for ever or fill the memory.
        {"--state", "/dev/zero"},
        {"--input", "/dev/zero"},
        {"--input", (folder / "pipe.jsonl").string()},
        {"--input", (folder / "ad.jsonl").string()},
        {"--reports", (folder / "no-such-folder" / "reports.jsonl").string()},
    };
    for (const auto& c : cases) {
        const Result r = Sim(c);
        EXPECT_EQ(r.status, 2) << c[0];
        EXPECT_FALSE(r.err.empty()) << c[0];
        EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// A ladder set on the command line: three presses of the points key (50 each) pass the first
// rung of 100, and the dump shows the new level and the level-up popup's texts.
TEST(SimTest, ALadderFromTheCommandLineShowsItsLevelAndPopupInTheDump) {
    TempFolder folder;
    Write(folder / "keys.jsonl",
          "{\"t\":0.1,\"key\":\"L\"}\n{\"t\":0.2,\"key\":\"L\"}\n{\"t\":0.3,\"key\":\"L\"}\n");
    const Result r = Sim({"--mode", "Normal", "--set", "levels=100,250", "--input",
                          (folder / "keys.jsonl").string(), "--seconds", "2", "--dump", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["levels"]["index"], 1);
    EXPECT_EQ(dump["levels"]["score"], 0);
    EXPECT_EQ(dump["levels"]["label"], "LEVEL -02");
    EXPECT_EQ(dump["levels"]["progress"], 0.0);
    EXPECT_EQ(dump["popup"], "LevelUpRegion");
    EXPECT_EQ(dump["popupLabels"]["LevelUpRegion.titleLabel"], "LEVEL UP");
    EXPECT_EQ(dump["popupLabels"]["LevelUpRegion.rewardTitleLabel"], "WILD CARD");
    EXPECT_EQ(dump["shopBadge"], false);
}

TEST(SimTest, AScriptedMergeShowsInTheDumpTheTraceAndTheSave) {
    TempFolder folder;
    Write(folder / "state.json",
          nlohmann::json{
              {"Cells", {{{"Value", 3}}, {{"Value", 3}}, {}, {}, {{"Value", 1}}, {{"Value", 1}}}},
              {"Score", 0},
              {"TimeLeft", 50},
              {"BestTile", 3},
              {"MaxCount", 0},
              {"level", 0}}
              .dump());
    Write(folder / "input.jsonl",
          "{\"t\":0.1,\"down\":[0,0]}\n{\"t\":0.2,\"move\":[0.6,0]}\n{\"t\":0.3,\"up\":true}\n");
    const auto data = folder / "data";
    const Result r = Sim({"--data-dir", data.string(), "--state", (folder / "state.json").string(),
                          "--input", (folder / "input.jsonl").string(), "--seconds", "1", "--dump",
                          "-", "--trace", (folder / "trace.jsonl").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["frames"], 60);
    EXPECT_EQ(dump["mode"], "Easy");
    EXPECT_EQ(dump["score"], 20);
    EXPECT_EQ(dump["board"][0][1], 4);
    EXPECT_EQ(dump["board"][0][0], 0);
    EXPECT_EQ(dump["board"].size(), 6u);
    EXPECT_EQ(dump["state"]["Cells"][1]["Value"], 4);
    EXPECT_TRUE(dump["save"].contains("GameState"));
    EXPECT_TRUE(dump["log"].is_array());
    EXPECT_TRUE(std::filesystem::exists(data / "gameSaveTest13.dat"));

    std::ifstream trace(folder / "trace.jsonl");
    std::string line;
    bool merged = false;
    while (std::getline(trace, line)) {
        const auto e = nlohmann::json::parse(line);
        if (e["event"] == "merge") {
            merged = true;
            EXPECT_EQ(e["x"], 1);
            EXPECT_EQ(e["value"], 4);
            EXPECT_EQ(e["points"], 20);
            EXPECT_GE(e["t"].get<double>(), 0.19);
        }
    }
    EXPECT_TRUE(merged);
}

// The run ends while a button of the game's interface is still held: the screens owning that
// button go before the booster bar, which then tells the tree to forget its own node. Under the
// sanitizer build a pressed node left behind in the tree is a use after free here.
TEST(SimTest, ARunEndingWithAButtonHeldShutsDownCleanly) {
    TempFolder folder;
    Write(folder / "held.jsonl", "{\"t\":1,\"button_down\":\"MainUI.OnDarkModeBTN\"}\n");
    const Result r = Sim({"--data-dir", (folder / "data").string(), "--mode", "Easy", "--seconds",
                          "3", "--input", (folder / "held.jsonl").string()});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(SimTest, SettingsOverridesAndTheRowTime) {
    const Result r =
        Sim({"--set", "newRowDelta=1", "--mode", "Hard", "--seconds", "2.5", "--dump", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    int rows = 0;
    for (const auto& row : dump["board"])
        if (std::any_of(row.begin(), row.end(), [](const auto& v) { return v != 0; })) ++rows;
    EXPECT_GE(rows, 2);  // rows rise every second
    EXPECT_EQ(dump["mode"], "Hard");
}

// A press takes the tile drawn under the finger, even where the grid place beneath holds
// another tile or none: a tile half-way through its fall, a row half-way through its rise.
TEST(SimTest, APressTakesTheTileWhereItIsDrawn) {
    TempFolder folder;
    nlohmann::json cells = nlohmann::json::array();
    for (int i = 0; i < 36; ++i) cells.push_back(nlohmann::json::object());
    for (int x = 0; x < 6; ++x) cells[x] = {{"Value", 1 + x % 5}};
    cells[3 * 6 + 4] = {{"Value", 6}};  // hangs over an empty place and falls
    Write(folder / "state.json", nlohmann::json{{"Cells", cells},
                                                {"Score", 0},
                                                {"TimeLeft", 50},
                                                {"BestTile", 6},
                                                {"MaxCount", 0},
                                                {"level", 0}}
                                     .dump());
    struct Case {
        const char* what;
        const char* script;
        double seconds;
        nlohmann::json dragged;
    };
    // Tiles glide one unit a second: 0.6 s in, the falling 6 is drawn over (4, 2.4) on its way
    // down from row 3, whose place is empty; half a second after the row rises the old bottom
    // row is drawn at y 0.5 and the new one at -0.5, so y 0.3 is the old row's tile.
    const Case cases[] = {
        {"falling tile", R"({"t":0.6,"down":[4,2.7]})", 0.7, {4, 2}},
        {"rising row", "{\"t\":0.5,\"key\":\"A\"}\n{\"t\":1.0,\"down\":[2,0.3]}", 1.1, {2, 1}},
        {"nothing drawn there", R"({"t":0.6,"down":[4,1.6]})", 0.7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(folder / "input.jsonl", std::string(c.script) + "\n");
        const Result r = Sim({"--state", (folder / "state.json").string(), "--set", "moveSpeed=1",
                              "--input", (folder / "input.jsonl").string(), "--seconds",
                              std::to_string(c.seconds), "--dump", "-"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["dragged"], c.dragged);
    }
}

// The help names every option the parser takes and every event a script may hold.
TEST(SimTest, HelpNamesEveryOptionAndEvent) {
    std::string error;
    const auto args = ParseSimArgs({"--help"}, error);
    ASSERT_TRUE(args) << error;
    EXPECT_TRUE(args->help);
    const std::string usage = SimUsage();
    for (const char* word :
         {"--seed",           "--mode",     "--from-start",    "--state",  "--input",
          "--seconds",        "--dt",       "--set",           "--now",    "--utc-offset",
          "--data-dir",       "--dump",     "--trace",         "--bot",    "--record",
          "--stock",          "--reports",  "--ads-host",      "\"down\"", "\"move\"",
          "\"up\"",           "\"button\"", "\"button_down\"", "\"key\"",  "\"background\"",
          "\"advance_wall\"", "\"host_ad\""})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace tilerise::sim
