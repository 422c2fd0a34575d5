#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "GameRecord.h"
#include "SimArgs.h"
#include "SimRun.h"
#include "app/Game.h"
#include "common/TempFolder.h"
#include "engine/Files.h"

namespace tilerise::sim {
namespace {

struct GameRun {
    std::string err;
    std::string dump;
    std::string trace;
    std::string record;
    std::string inputs;
    std::uint64_t shortFrames = 0;
};

// One bot game in `folder`, which it leaves empty again so the next run sees the same paths.
GameRun Play(std::vector<std::string> argv, const std::filesystem::path& folder) {
    const auto data = folder / "data", dump = folder / "dump.json", trace = folder / "trace.jsonl";
    argv.insert(argv.end(),
                {"--data-dir", data.string(), "--dump", dump.string(), "--trace", trace.string()});
    GameRun r;
    std::string error;
    const auto args = ParseSimArgs(argv, error);
    if (!args) {
        r.err = error;
        return r;
    }
    bots::GameRecord record;
    std::vector<InputEvent> inputs;
    SimHooks hooks;
    hooks.record = &record;
    hooks.inputs = &inputs;
    hooks.afterFrame = [&r](Game& game) {
        r.shortFrames = game.ShortFrames();
        return true;
    };
    std::ostringstream out, err;
    if (RunSim(*args, out, err, &hooks) != 0) {
        r.err = err.str();
        return r;
    }
    r.dump = engine::ReadFile(dump).value_or("");
    r.trace = engine::ReadFile(trace).value_or("");
    r.record = bots::ToJson(record).dump();
    r.inputs = WriteInputScript(inputs);
    std::filesystem::remove_all(data);
    return r;
}

// Passing over the steps that are at rest while a bot thinks gives the game that running every
// frame in full gives: the same board events at the same times, the same end state (board,
// score, save, boosters, timers, sounds, log) and the same inputs, for every bot and mode, with
// and without boosters, over many seeds.
TEST(IdleFramesTest, BotGamesComeOutAsWhenEveryFrameRunsInFull) {
    TempFolder folder;
    int games = 0;
    std::uint64_t shortFrames = 0;
    for (const char* bot : {"random", "greedy", "lookahead"}) {
        for (const char* mode : {"Easy", "Normal", "Hard", "Challenge", "PureChallenge"}) {
            for (int seed = 1; seed <= 4; ++seed) {
                // Every other game with boosters in stock, so the bots that use them do.
                std::vector<std::string> argv = {
                    "--bot",     bot,  "--mode", mode, "--seed", std::to_string(seed * 7 + games),
                    "--seconds", "240"};
                if (seed % 2 == 0) argv.insert(argv.end(), {"--stock", "2"});
                SCOPED_TRACE(testing::PrintToString(argv));
                const GameRun fast = Play(argv, folder.Path());
                argv.push_back("--every-frame");
                const GameRun full = Play(argv, folder.Path());
                ASSERT_EQ(fast.err, "");
                ASSERT_EQ(full.err, "");
                ASSERT_FALSE(fast.trace.empty());
                EXPECT_EQ(fast.trace, full.trace);
                EXPECT_EQ(fast.dump, full.dump);
                EXPECT_EQ(fast.record, full.record);
                EXPECT_EQ(fast.inputs, full.inputs);
                EXPECT_EQ(full.shortFrames, 0u);
                shortFrames += fast.shortFrames;
                ++games;
            }
        }
    }
    // The short way was taken, and often: most of a bot's frames are spent thinking.
    EXPECT_GT(shortFrames, static_cast<std::uint64_t>(games) * 240 * 60 / 4);
}

}  // namespace
}  // namespace tilerise::sim
