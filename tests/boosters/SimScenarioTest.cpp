/*
 * Runs the simulator in process with scripted input and reads its JSON dump to see what a booster
 * did. An idle run comes first and serves as the baseline; each scripted run then starts from the
 * same save, so a difference in the board comes from the script. This needs runs that repeat
 * exactly from equal input. The last test covers the script's own checks, by the parser and by the
 * simulator.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "SimRun.h"
#include "app/InputScript.h"
#include "common/TempFolder.h"
#include "engine/Files.h"
#include "state/SaveManager.h"
#include "state/SaveSession.h"

namespace tilerise::test {
namespace {

// Whole runs of tilerise-sim with a stock of every booster, pressing the bar's buttons by
// name as a player would.
class SimScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            // The session closes at the end of this block, before the simulator opens the same
            // folder.
            SaveSession session(folder.Path());
            GameSave& save = session.Save();
            save.TimeStopLeft = save.WildCardLeft = save.DeleteRowLeft = save.ChangeCardLeft = 3;
            ASSERT_TRUE(SaveManager::SaveCurrentLoadedSave());
        }
        // An empty script plays no input. This call also fixes the save that later runs go back
        // to.
        baseline = Run("");
        ASSERT_TRUE(baseline.is_object());
    }
    // Runs one second from the stocked save (restored first) and returns the dump.
    nlohmann::json Run(const std::string& script) {
        const auto save = engine::ReadFile(folder / "gameSaveTest13.dat");
        // The first call keeps the stocked save. Later calls write it back over what the run
        // before left, since a used booster would otherwise be missing from the next case.
        if (!savedStock) savedStock = save;
        engine::WriteFileAtomic(folder / "gameSaveTest13.dat", *savedStock);
        engine::WriteFileAtomic(inputs / "input.jsonl", script);
        sim::SimArgs args;
        args.dataDir = folder.Path().string();
        args.inputFile = (inputs / "input.jsonl").string();
        // The longest script lets go at 2.4 seconds, so the run has to last beyond that.
        args.seconds = 3.0;
        // A dash sends the dump to the output stream, where it is parsed below.
        args.dumpFile = "-";
        std::ostringstream out, err;
        EXPECT_EQ(sim::RunSim(args, out, err), 0) << err.str();
        // With exceptions off, bad output gives a discarded value, so callers check is_object
        // before reading it.
        return nlohmann::json::parse(out.str(), nullptr, false);
    }
    int Base(int x) { return baseline["board"][0][x].get<int>(); }
    // A column of row 0 whose tile differs from the one in column 0.
    int OtherColumn() {
        // Swapping two equal tiles would look the same before and after, so the partner must have
        // another value.
        for (int x = 1; x < 6; ++x)
            if (Base(x) != 0 && Base(x) != Base(0)) return x;
        return 1;
    }

    TempFolder folder;
    TempFolder inputs;
    std::optional<std::string> savedStock;
    nlohmann::json baseline;
};

TEST_F(SimScenarioTest, EachBoosterWorksFromItsButton) {
    ASSERT_NE(Base(0), 0);
    // The wild card raises tiles up to 9, so a higher tile in column 0 would refuse it.
    ASSERT_LE(Base(0), 9);
    const int other = OtherColumn();
    const std::string o = std::to_string(other);
    struct Case {
        std::string name;
        std::string script;
        const char* count;
    };
    // A script has one JSON event per line, with the time in seconds and places as column and row.
    // "button" is a whole tap, while "button_down" stays held until "up", which makes a drag. The
    // long press lasts from 0.1 to 2.4 seconds, and the swap scripts insert the partner column as
    // text.
    const Case cases[] = {
        {"wild card dragged onto a tile",
         R"({"t":0.1,"button_down":"WildCardUI"}
{"t":0.2,"move":[0,0]}
{"t":0.3,"up":true})",
         "WildCardLeft"},
        {"bomb dragged onto a tile",
         R"({"t":0.1,"button_down":"DeleteRowUI"}
{"t":0.2,"move":[0,0]}
{"t":0.3,"up":true})",
         "DeleteRowLeft"},
        {"bomb by a long press", R"({"t":0.1,"down":[0,0]}
{"t":2.4,"up":true})",
         "DeleteRowLeft"},
        {"stop-timer tapped", R"({"t":0.1,"button":"TimePauseUI"})", "TimeStopLeft"},
        {"swap card by taps", R"({"t":0.1,"button":"ChangeCardUI"}
{"t":0.5,"down":[0,0]}
{"t":0.6,"up":true}
{"t":0.9,"down":[)" + o + R"(,0]}
{"t":1.0,"up":true})",
         "ChangeCardLeft"},
        {"swap card dragged onto the first tile", R"({"t":0.1,"button_down":"ChangeCardUI"}
{"t":0.2,"move":[0,0]}
{"t":0.3,"up":true}
{"t":0.9,"down":[)" + o + R"(,0]}
{"t":1.0,"up":true})",
         "ChangeCardLeft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json dump = Run(c.script);
        ASSERT_TRUE(dump.is_object());
        // Each booster began at 3, and one use must reach the save as 2.
        EXPECT_EQ(dump["save"][c.count], 2);
        const auto& row = dump["board"][0];
        if (c.name.starts_with("wild")) {
            EXPECT_EQ(row[0], Base(0) + 1);
        } else if (c.name.starts_with("bomb")) {
            // The bomb must leave fewer tiles than the baseline row has. Zeros are empty places,
            // so a row of six with one zero counts as five tiles.
            int left = 0;
            for (const auto& v : row) left += v.get<int>() != 0;
            EXPECT_LT(left,
                      baseline["board"][0].size() -
                          std::count(baseline["board"][0].begin(), baseline["board"][0].end(), 0));
        } else if (c.name.starts_with("stop")) {
            EXPECT_TRUE(dump["boosters"]["timeFrozen"]);
            EXPECT_FALSE(dump["boosters"]["timerGoing"]);
            // The tap comes at 0.1 seconds, so almost three seconds of the freeze have gone and
            // more than 30 must remain.
            EXPECT_EQ(dump["boosters"]["timerFrozenFor"].get<float>() > 30.0f, true);
        } else {
            EXPECT_EQ(row[0], Base(other));
            EXPECT_EQ(row[other], Base(0));
            // Step 0 means no swap is waiting for a tile.
            EXPECT_EQ(dump["boosters"]["changeCardStep"], 0);
        }
    }
}

TEST_F(SimScenarioTest, ButtonEventsAreCheckedBeforeTheRun) {
    std::string error;
    EXPECT_FALSE(ParseInputScript(R"({"t":0,"button":""})", error));
    EXPECT_NE(error.find("needs a node name"), std::string::npos) << error;
    EXPECT_FALSE(ParseInputScript(R"({"t":0,"button_down":3})", error));

    // This event is well formed, so the parser has no complaint; the unknown button is found by
    // the simulator, which returns 2 and names it.
    engine::WriteFileAtomic(inputs / "input.jsonl", R"({"t":0.1,"button":"NoSuchUI"})");
    sim::SimArgs args;
    args.dataDir = folder.Path().string();
    args.inputFile = (inputs / "input.jsonl").string();
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunSim(args, out, err), 2);
    EXPECT_NE(err.str().find("NoSuchUI"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tilerise::test
