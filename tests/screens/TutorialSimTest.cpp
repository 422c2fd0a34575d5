// The tutorials as a player goes through them: whole runs of the scenario runner from launch,
// scripted by board places and button names.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "SimArgs.h"
#include "SimRun.h"
#include "common/TempFolder.h"

namespace tilerise::test {
namespace {

using Json = nlohmann::json;
using Script = std::vector<Json>;

constexpr const char* Icon = "TutorialUpgrade";
constexpr const char* Next = "TutorialUI.NextButton_OnClick";
constexpr const char* Close = "TutorialUI.CloseButton_OnClick";

// Consent, then Classic and Easy: a new player's first game.
Script Launch() {
    return {{{"t", 0.1}, {"button", "SplashScreenUI.OnAgreementToggleChange"}},
            {{"t", 0.2}, {"button", "SplashScreenUI.OnEnterGameBtnClick"}},
            {{"t", 1.0}, {"button", "SplashScreenUI.ClassicBTN_OnClick"}},
            {{"t", 1.4}, {"button", "SplashScreenUI.ClassicEasyBtnClick"}}};
}

// A finger pressed at the first place, moved through the others a tenth of a tile at a time,
// lifted at the last.
void Drag(Script& s, double t, const std::vector<std::array<float, 2>>& path) {
    s.push_back({{"t", t}, {"down", {path[0][0], path[0][1]}}});
    for (std::size_t i = 1; i < path.size(); ++i) {
        for (int k = 1; k <= 10; ++k) {
            const float f = static_cast<float>(k) / 10.0f;
            t += 0.01;
            s.push_back({{"t", t},
                         {"move",
                          {path[i - 1][0] + (path[i][0] - path[i - 1][0]) * f,
                           path[i - 1][1] + (path[i][1] - path[i - 1][1]) * f}}});
        }
    }
    s.push_back({{"t", t + 0.05}, {"up", true}});
}

void Hold(Script& s, double from, double to, float x, float y) {
    s.push_back({{"t", from}, {"down", {x, y}}});
    s.push_back({{"t", to}, {"up", true}});
}

// The wild card taken from the icon and let go over a board place.
void WildCard(Script& s, double t, float x, float y) {
    s.push_back({{"t", t}, {"button_down", Icon}});
    s.push_back({{"t", t + 0.1}, {"move", {x - 0.5f, y + 0.5f}}});
    s.push_back({{"t", t + 0.2}, {"move", {x, y}}});
    s.push_back({{"t", t + 0.3}, {"up", true}});
}

void Tap(Script& s, double t, const char* button) {
    s.push_back({{"t", t}, {"button", button}});
}

class TutorialSimTest : public ::testing::Test {
  protected:
    // The dump after `seconds` of the script, from launch or straight into an Easy game.
    Json Run(const Script& script, double seconds, bool fromStart = true) {
        const auto input = folder / "input.jsonl";
        {
            std::ofstream out(input);
            for (const Json& line : script) out << line.dump() << "\n";
        }
        std::vector<std::string> argv = {"--input",    input.string(),
                                         "--seconds",  std::to_string(seconds),
                                         "--dump",     "-",
                                         "--data-dir", data.string(),
                                         "--seed",     "3"};
        if (fromStart) argv.push_back("--from-start");
        std::string error;
        auto args = sim::ParseSimArgs(argv, error);
        EXPECT_TRUE(args) << error;
        if (!args) return {};
        // Every run starts from the same data: the launch and the tutorial write the save.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (!saveText.empty()) std::ofstream(data / "gameSaveTest13.dat") << saveText;
        std::ostringstream out, err;
        EXPECT_EQ(sim::RunSim(*args, out, err), 0) << err.str();
        return Json::parse(out.str());
    }

    TempFolder folder;
    std::filesystem::path data = folder / "data";
    std::string saveText;
};

// Every way through the first-run tutorial that the player may take ends in the chosen game,
// scored from nothing with a full row timer, with the records the player held before it.
TEST_F(TutorialSimTest, ANewPlayerIsTaughtEveryMoveAndLandsInTheChosenGame) {
    // A player of an earlier build: records of their own, the tutorial never marked as seen.
    saveText = R"({"EasyBestScore": 480, "_EasyBestTile": 7, "EasyMaxCount": 2})";
    const double fullRow = Run({}, 0.0, false)["timeUntilNewRow"];

    struct Variant {
        const char* name;
        Script moves;
        // The step the script is at 7.6 s in: waiting on the second merge, or past it.
        int minStepAt7_6, maxStepAt7_6;
        // The board place the wild card is let go over last.
        int wildX, wildY;
        // Nothing falls into row 0 when row 1 goes, so it shows which row was cleared.
        bool rowZeroStays = true;
    };
    std::vector<Variant> variants;
    {
        Variant v{"as shown", {}, 11, 11, 5, 0};
        Drag(v.moves, 6.0, {{5, 0}, {3, 0}});
        Drag(v.moves, 8.0, {{2, 0}, {2, 3}, {0, 3}});
        Hold(v.moves, 12.0, 14.3, 3, 1);
        WildCard(v.moves, 18.5, 5, 0);
        variants.push_back(std::move(v));
    }
    {
        // The 1 onto column 0 merges all the way down: the second lesson is skipped.
        Variant v{"two merges in the first move", {}, 12, 19, 3, 0, false};
        Drag(v.moves, 6.0, {{2, 0}, {2, 3}, {0, 3}});
        Hold(v.moves, 12.0, 14.3, 3, 1);
        WildCard(v.moves, 18.5, 3, 0);
        variants.push_back(std::move(v));
    }
    {
        // Let go too early on (1,1), held long enough on (4,0): row 1 goes, as first pressed;
        // the wild card let go over an empty place is ignored and may be tried again.
        Variant v{"early release and a missed wild card", {}, 11, 11, 3, 0};
        Drag(v.moves, 6.0, {{5, 0}, {3, 0}});
        Drag(v.moves, 8.0, {{2, 0}, {2, 3}, {0, 3}});
        Hold(v.moves, 12.0, 13.0, 1, 1);
        Hold(v.moves, 13.5, 15.8, 4, 0);
        WildCard(v.moves, 18.5, 2, 0);
        WildCard(v.moves, 19.5, 3, 0);
        variants.push_back(std::move(v));
    }

    for (Variant& v : variants) {
        SCOPED_TRACE(v.name);
        Script script = Launch();
        script.insert(script.end(), v.moves.begin(), v.moves.end());
        Tap(script, 26.0, Icon);
        Tap(script, 31.0, Next);

        const Json second = Run(script, 7.6);
        EXPECT_EQ(second["tutorial"]["kind"], "first");
        EXPECT_GE(second["tutorial"]["step"], v.minStepAt7_6);
        EXPECT_LE(second["tutorial"]["step"], v.maxStepAt7_6);

        const Json beforeBomb = Run(script, 11.9);
        EXPECT_EQ(beforeBomb["tutorial"]["header"], "BOMB");
        const Json afterBomb = Run(script, 16.5);
        // Row 1 goes and what stood on it falls; row 0, the row never pressed first, stays.
        auto tiles = [](const Json& board) {
            int n = 0;
            for (const Json& row : board)
                for (const Json& v : row) n += v.get<int>() > 0;
            return n;
        };
        int rowOne = 0;
        for (const Json& v : beforeBomb["board"][1]) rowOne += v.get<int>() > 0;
        EXPECT_GT(rowOne, 0);
        if (v.rowZeroStays) {
            EXPECT_EQ(tiles(afterBomb["board"]), tiles(beforeBomb["board"]) - rowOne);
            EXPECT_EQ(afterBomb["board"][0], beforeBomb["board"][0]) << afterBomb["board"];
        } else {
            EXPECT_LT(tiles(afterBomb["board"]), tiles(beforeBomb["board"]));
        }
        EXPECT_EQ(afterBomb["tutorial"]["header"], "WILD CARD");

        const int wildBefore = afterBomb["board"][v.wildY][v.wildX];
        ASSERT_GT(wildBefore, 0);
        const Json wild = Run(script, 21.0);
        EXPECT_EQ(wild["board"][v.wildY][v.wildX], wildBefore + 1) << wild["board"];
        EXPECT_EQ(wild["tutorial"]["header"], "STOP TIMER");

        const Json end = Run(script, 30.8);
        EXPECT_EQ(end["popup"], "TutorialEndRegion");
        EXPECT_EQ(end["tutorial"]["next"], "DONE");

        const Json back = Run(script, 31.1);
        EXPECT_FALSE(back["tutorial"]["running"]);
        EXPECT_TRUE(back["isPaused"]) << "the countdown runs first";
        EXPECT_EQ(back["score"], 0);
        EXPECT_FLOAT_EQ(back["timeUntilNewRow"].get<float>(), static_cast<float>(fullRow));
        const Json& save = back["save"];
        EXPECT_TRUE(save["InitialTutorialSeen"]);
        EXPECT_EQ(save["EasyBestScore"], 480);
        EXPECT_EQ(save["_EasyBestTile"], 7);
        EXPECT_EQ(save["EasyMaxCount"], 2);
        EXPECT_EQ(back["levels"]["score"], 0) << "a lesson's merges earn no level points";
        // Nor do its merges and boosters count toward a mission or an achievement; only the
        // mode tap counts, for the game the player lands in.
        for (int slot : {0, 1, 3, 4, 5}) EXPECT_EQ(back["missions"][slot]["currValue"], 0) << slot;
        EXPECT_EQ(back["missions"][2]["currValue"], 1);
        for (const auto& [key, achievement] : back["achievements"].items())
            EXPECT_EQ(achievement["totalValue"], key == "1" ? 1 : 0) << key;

        const Json playing = Run(script, 36.0);
        EXPECT_FALSE(playing["isPaused"]);
        EXPECT_EQ(playing["mode"], "Easy");
    }
}

// The replay from the pause popup, closed wherever the player is, gives back the game it set
// aside and resumes it after the countdown; NEXT taps every half second go through it all.
TEST_F(TutorialSimTest, TheReplayClosedAtAnyStepGivesTheGameBack) {
    Script open;
    Tap(open, 1.0, "MainUI.PauseBTN_OnClick");
    Tap(open, 1.6, "PausedRegion.TutorialBTN_OnClick");
    const Json before = Run(open, 1.5, false);
    ASSERT_EQ(before["popup"], "PausedRegion");

    struct Case {
        double closeAt;
        int minStep;
    };
    int lastStep = 0;
    for (const Case c : {Case{5.0, 6}, Case{9.0, 12}, Case{14.0, 21}, Case{20.5, 38}}) {
        SCOPED_TRACE(c.closeAt);
        Script script = open;
        for (double t = 5.0; t < c.closeAt - 0.1; t += 0.5) Tap(script, t, Next);
        Tap(script, c.closeAt, Close);

        const Json at = Run(script, c.closeAt - 0.02, false);
        EXPECT_TRUE(at["tutorial"]["running"]);
        EXPECT_EQ(at["tutorial"]["kind"], "replay");
        EXPECT_GE(at["tutorial"]["step"], c.minStep);
        EXPECT_GT(at["tutorial"]["step"], lastStep) << "each close comes at a later step";
        lastStep = at["tutorial"]["step"];

        const Json closed = Run(script, c.closeAt + 0.2, false);
        EXPECT_FALSE(closed["tutorial"]["running"]);
        EXPECT_EQ(closed["board"], before["board"]);
        EXPECT_EQ(closed["score"], before["score"]);
        EXPECT_TRUE(closed["save"]["InitialTutorialSeen"]);
        EXPECT_TRUE(closed["isPaused"]);

        const Json resumed = Run(script, c.closeAt + 4.0, false);
        EXPECT_FALSE(resumed["isPaused"]);
        EXPECT_TRUE(resumed["popup"].is_null());
    }
}

}  // namespace
}  // namespace tilerise::test
