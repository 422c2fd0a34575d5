#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameRecord.h"
#include "SimArgs.h"
#include "SimRun.h"
#include "app/GameContent.h"
#include "common/TempFolder.h"
#include "engine/Files.h"

namespace tilerise::sim {
namespace {

struct Played {
    int status = 0;
    std::string err;
    bots::GameRecord record;
    std::vector<InputEvent> inputs;
    nlohmann::json dump;
    std::string trace;
};

Played Sim(const std::vector<std::string>& argv, const std::filesystem::path& folder,
           std::shared_ptr<const GameContent> content = nullptr) {
    std::vector<std::string> all = argv;
    const auto dump = folder / "dump.json", trace = folder / "trace.jsonl";
    all.insert(all.end(), {"--dump", dump.string(), "--trace", trace.string()});
    Played p;
    std::string error;
    const auto args = ParseSimArgs(all, error);
    if (!args) {
        p.status = 2;
        p.err = error;
        return p;
    }
    SimHooks hooks;
    hooks.record = &p.record;
    hooks.inputs = &p.inputs;
    hooks.content = std::move(content);
    std::ostringstream out, err;
    p.status = RunSim(*args, out, err, &hooks);
    p.err = err.str();
    if (p.status == 0) {
        p.dump = nlohmann::json::parse(*engine::ReadFile(dump));
        p.trace = *engine::ReadFile(trace);
    }
    return p;
}

// A bot's game is its seed and its inputs: written out as a script and played back, it gives
// the same trace, board, score and save, for every bot and in modes with and without penalty
// tiles and boosters.
TEST(BotPlayTest, ABotsGameReplaysExactlyFromItsScript) {
    // A board of more than 64 places is planned on boards the bot keeps on the heap.
    const struct {
        const char* bot;
        const char* mode;
        const char* seed;
        std::vector<std::string> sets;
    } cases[] = {{"random", "Hard", "4", {}},
                 {"greedy", "Normal", "7", {}},
                 {"lookahead", "Challenge", "11", {}},
                 {"lookahead", "PureChallenge", "2", {}},
                 {"lookahead", "Normal", "5", {"--set", "gridWidth=9", "--set", "gridHeight=9"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bot) + " " + c.mode);
        TempFolder folder;
        const auto script = folder / "inputs.jsonl";
        std::vector<std::string> argv = {"--bot",   c.bot,  "--mode",    c.mode,
                                         "--seed",  c.seed, "--seconds", "240",
                                         "--stock", "3",    "--record",  script.string()};
        argv.insert(argv.end(), c.sets.begin(), c.sets.end());
        const Played bot = Sim(argv, folder.Path());
        ASSERT_EQ(bot.status, 0) << bot.err;
        ASSERT_GT(bot.record.moves, 5);
        const std::string botTrace = bot.trace;
        const nlohmann::json botDump = bot.dump;
        // As many frames as the bot's game had, no more.
        const double seconds = (botDump["frames"].get<double>() - 0.5) / 60.0;
        std::vector<std::string> again = {
            "--input",   script.string(),         "--mode",  c.mode, "--seed", c.seed,
            "--seconds", std::to_string(seconds), "--stock", "3"};
        again.insert(again.end(), c.sets.begin(), c.sets.end());
        const Played replay = Sim(again, folder.Path());
        ASSERT_EQ(replay.status, 0) << replay.err;
        EXPECT_EQ(replay.trace, botTrace);
        for (const char* key : {"frames", "score", "board", "state", "save", "boosters", "popup"})
            EXPECT_EQ(replay.dump[key], botDump[key]) << key;
    }
}

// The bots end their games by declining the continue offer, through the buttons a player
// presses, and the stronger ones play better on the same seeds.
TEST(BotPlayTest, BotsFinishGamesAndTheStrongerOnesScoreMore) {
    TempFolder folder;
    std::map<std::string, int> total;
    for (const char* bot : {"random", "greedy", "lookahead"}) {
        for (const char* seed : {"1", "2", "3"}) {
            // The boosters that levels and best tiles pay keep the strongest bot in a Hard game
            // for up to about 35 minutes.
            const Played p =
                Sim({"--bot", bot, "--mode", "Hard", "--seed", seed, "--seconds", "3000"},
                    folder.Path());
            ASSERT_EQ(p.status, 0) << p.err;
            EXPECT_EQ(p.record.end, "gameOver") << bot << " " << seed;
            EXPECT_EQ(p.dump["popup"], "GameOverRegion") << bot << " " << seed;
            EXPECT_EQ(p.record.score, p.dump["score"]);
            EXPECT_EQ(p.record.errors, 0) << p.record.firstError;
            total[bot] += p.record.score;
        }
    }
    EXPECT_LT(total["random"], total["greedy"]);
    EXPECT_LT(total["greedy"], total["lookahead"]);
}

// The log without the line naming the run's throwaway data folder.
nlohmann::json LogOf(const nlohmann::json& dump) {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : dump["log"])
        if (line["text"].get<std::string>().rfind("Game Save Path Is", 0) != 0)
            lines.push_back(line);
    return lines;
}

// Content read once serves game after game, each of which plays, logs and saves as a game
// that read the files itself: with the files as shipped, and with files it finds fault with
// (a translation entry of the wrong shape, missions it cannot use).
TEST(BotPlayTest, ContentReadBeforehandPlaysAsTheFilesThemselves) {
    TempFolder faulty;
    for (const auto& file : std::filesystem::directory_iterator(ContentFolder()))
        std::filesystem::copy(file.path(), faulty / file.path().filename().string());
    nlohmann::json translations =
        nlohmann::json::parse(*engine::ReadFile(faulty / "translations.json"));
    translations["list"][3]["original"] = 5;
    std::ofstream(faulty / "translations.json") << translations.dump();
    std::ofstream(faulty / "missions.json") << "{}";
    for (const std::string& folder : {std::string(), faulty.Path().string()}) {
        SCOPED_TRACE(folder.empty() ? "as shipped" : "faulty");
        if (!folder.empty()) ::setenv("TILERISE_CONTENT_DIR", folder.c_str(), 1);
        const auto content = GameContent::Load(ContentFolder());
        for (const char* seed : {"3", "4"}) {
            TempFolder runs;
            const std::vector<std::string> argv = {"--bot",  "greedy", "--mode",    "Normal",
                                                   "--seed", seed,     "--seconds", "120"};
            const Played own = Sim(argv, runs.Path());
            const Played given = Sim(argv, runs.Path(), content);
            ASSERT_EQ(own.status, 0) << own.err;
            ASSERT_EQ(given.status, 0) << given.err;
            EXPECT_EQ(given.trace, own.trace);
            for (const char* key : {"score", "board", "save", "missions", "achievements"})
                EXPECT_EQ(given.dump[key], own.dump[key]) << key;
            EXPECT_EQ(LogOf(given.dump), LogOf(own.dump));
            // The fault is named, and named alike both ways.
            if (!folder.empty()) {
                EXPECT_NE(LogOf(own.dump).dump().find("missions"), std::string::npos);
            }
        }
        ::unsetenv("TILERISE_CONTENT_DIR");
    }
}

TEST(BotPlayTest, BotArgumentsThatCannotGoTogetherAreRefused) {
    std::string error;
    for (const std::vector<std::string>& argv :
         std::vector<std::vector<std::string>>{{"--bot", "clever"},
                                               {"--bot", "greedy", "--input", "x.jsonl"},
                                               {"--bot", "greedy", "--from-start"},
                                               {"--stock", "-1"}}) {
        EXPECT_FALSE(ParseSimArgs(argv, error)) << argv[1];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace tilerise::sim
