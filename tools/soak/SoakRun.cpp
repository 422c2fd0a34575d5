/*
 * Plays many simulated games in worker processes and stops at the first that fails. RunSoak hands
 * each index to PlayChecked, which runs that game under FrameChecks and returns a JSON text; a
 * second callback reads the text, adds up the totals and decides whether to go on. Both callbacks
 * work out a game's mode, bot and seed from its index through GameArgs, so the JSON need not carry
 * them.
 */
#include "SoakRun.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <thread>

#include "Bot.h"
#include "FrameChecks.h"
#include "GamePool.h"
#include "SimRun.h"
#include "app/GameContent.h"
#include "engine/Files.h"

namespace tilerise::soak {

namespace {
using Json = nlohmann::ordered_json;

// Takes the text only if all of it is one number: from_chars skips no spaces and the end check
// refuses leftovers, so "12x", " 12" and "" fail, as does a number too large for T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Depends on nothing but its arguments, so worker and parent get the same game. With five modes,
// index 7 gets mode 2, the bot at 7 / 5 = 1 (wrapped by the number of bots) and seed + 7; the
// unsigned sum wraps past the largest seed.
sim::SimArgs GameArgs(const SoakArgs& args, int index) {
    sim::SimArgs s;
    s.mode = static_cast<GameBoardLevel>(index % GameBoardLevelCount);
    const auto& names = bots::BotNames();
    s.bot = names[static_cast<std::size_t>(index / GameBoardLevelCount) % names.size()];
    s.seed = args.seed + static_cast<std::uint32_t>(index);
    s.seconds = args.seconds;
    s.secondsGiven = true;
    return s;
}

// The options both replay commands share; the caller adds what drives the game, --bot or --input.
std::string Replay(const sim::SimArgs& s) {
    return std::string("--mode ") + GameBoardLevelName(s.mode) + " --seed " +
           std::to_string(s.seed);
}

// The rules' answer to a tile due where there is no room for it: none is placed. Play comes to
// that (a row rising under a penalty tile's fall can fill every column but the one the
// penalty must avoid), so the line is no broken promise; any other error line is.
constexpr std::string_view kNoRoom = "All cells are occupied!";

// One game in a worker: its figures, or the fault with the replay's script written out.
std::string PlayChecked(const SoakArgs& args, int index,
                        const std::shared_ptr<const GameContent>& content) {
    const sim::SimArgs s = GameArgs(args, index);
    // Made in the started hook because it needs the running game; still null after the run if that
    // hook was never called.
    std::unique_ptr<FrameChecks> checks;
    bots::GameRecord record;
    std::vector<InputEvent> inputs;
    sim::SimHooks hooks;
    hooks.started = [&](Game& game) { checks = std::make_unique<FrameChecks>(game); };
    hooks.afterFrame = [&](Game&) { return checks->AfterFrame(); };
    // The checks read the save file after every write.
    hooks.watchesWrites = true;
    hooks.record = &record;
    hooks.inputs = &inputs;
    hooks.content = content;
    std::ostringstream simOut, simErr;
    if (sim::RunSim(s, simOut, simErr, &hooks) != 0) return Json{{"error", simErr.str()}}.dump();
    std::string fault = checks ? checks->Fault() : "the game did not start";
    // A broken frame check comes first; the logged errors are searched only when there was none.
    if (fault.empty())
        for (const std::string& line : record.errorLines)
            if (line != kNoRoom) {
                fault = "the game logged an error: " + line;
                break;
            }
    Json result{{"seconds", record.seconds}, {"frames", record.frames}};
    if (fault.empty()) return result.dump();
    result["fault"] = fault;
    result["at"] = record.seconds;
    // The error code keeps a failure here from throwing. The script entry is added only if the
    // write succeeds, and without it the parent prints the fault with no replay line.
    std::error_code ec;
    std::filesystem::create_directories(args.faultsDir, ec);
    const std::string script = args.faultsDir + "/" + GameBoardLevelName(s.mode) + "-" + s.bot +
                               "-" + std::to_string(s.seed) + ".jsonl";
    if (engine::WriteFileAtomic(script, WriteInputScript(inputs))) result["script"] = script;
    return result.dump();
}
}  // namespace

// The defaults quoted here are set in SoakArgs, and the one for --jobs in ParseSoakArgs; change
// them together.
std::string SoakUsage() {
    return "Usage: tilerise-soak [options]\n"
           "Plays a mix of every mode and bot with the rules' promises checked after every\n"
           "frame; at the first broken one it stops, names the game and writes its replay.\n"
           "  --help                 show this text\n"
           "  --games N              games to play (default 10000)\n"
           "  --seed N               seed of the first game; game i plays seed + i (default 1)\n"
           "  --jobs N               games played at once (default: one per core)\n"
           "  --seconds S            a game still going after S game seconds is stopped there\n"
           "                         and counts as played (default 900)\n"
           "  --faults DIR           where a broken game's input script goes (default\n"
           "                         soak-faults)\n"
           "  --quiet                no progress lines\n";
}

// Reads the options left to right over the defaults, so a repeated one keeps its last value. A bad
// argument gives nullopt with the reason in error.
std::optional<SoakArgs> ParseSoakArgs(const std::vector<std::string>& args, std::string& error) {
    SoakArgs out;
    // hardware_concurrency may return 0 when the count is unknown, and the pool needs at least one
    // job.
    out.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--quiet" || name == "--help" || name == "-h") {
            (name == "--quiet" ? out.quiet : out.help) = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        bool good = true;
        // Each range is tested only once the number has parsed. For --seconds, from_chars also
        // accepts "inf" and "nan", which isfinite refuses.
        if (name == "--games")
            good = ParseNumber(v, out.games) && out.games >= 1 && out.games <= 10'000'000;
        else if (name == "--seed")
            good = ParseNumber(v, out.seed);
        else if (name == "--jobs")
            good = ParseNumber(v, out.jobs) && out.jobs >= 1 && out.jobs <= 1024;
        else if (name == "--seconds")
            good = ParseNumber(v, out.seconds) && std::isfinite(out.seconds) && out.seconds > 0.0 &&
                   out.seconds <= 100'000.0;
        else if (name == "--faults")
            good = !(out.faultsDir = v).empty();
        else {
            error = "unknown argument '" + name + "'";
            return std::nullopt;
        }
        if (!good) {
            error = name + " cannot be '" + v + "'";
            return std::nullopt;
        }
    }
    return out;
}

int RunSoak(const SoakArgs& args, std::ostream& out, std::ostream& err) {
    const bool terminal = !args.quiet && ::isatty(STDERR_FILENO);
    const auto start = std::chrono::steady_clock::now();
    int done = 0;
    double gameSeconds = 0.0, cpuSeconds = 0.0;
    // Off a terminal (a CI log, a file) a line a minute says how far the run has come.
    auto lastLine = start;
    // Stays empty while no game has failed; the callback fills it before returning false, and it
    // decides the exit status.
    std::string failure;
    // The content files are read once, here: each game's process starts with them read.
    const std::shared_ptr<const GameContent> content = GameContent::Load(sim::ContentFolder());
    bots::RunInProcesses(
        args.games, args.jobs, [&](int index) { return PlayChecked(args, index, content); },
        [&](const bots::PoolResult& r) {
            const sim::SimArgs s = GameArgs(args, r.index);
            const std::string game = "game " + std::to_string(r.index) + " (" +
                                     GameBoardLevelName(s.mode) + ", " + s.bot + ", seed " +
                                     std::to_string(s.seed) + ")";
            // With exceptions off, a text that is cut short or empty parses to a value that is no
            // object, so it is reported like a worker that ended badly.
            const Json j = nlohmann::json::parse(r.text, nullptr, false);
            if (!r.ok || !j.is_object()) {
                // No input script came back, so the replay lets the same bot play again from the
                // same seed.
                failure = game + " ended with " + r.status + "; replay: tilerise-sim --bot " +
                          s.bot + " " + Replay(s) + " --seconds " + std::to_string(args.seconds);
                return false;
            }
            if (j.contains("error")) {
                failure = game + ": " + j["error"].get<std::string>();
                return false;
            }
            if (j.contains("fault")) {
                failure = game + " broke a promise at t=" + std::to_string(j["at"].get<double>()) +
                          ": " + j["fault"].get<std::string>();
                // The replay runs one second past the fault so that it is reached: a fault at
                // t=12.5 gives --seconds 13.500000.
                if (j.contains("script"))
                    failure += "\nreplay: tilerise-sim " + Replay(s) + " --input " +
                               j["script"].get<std::string>() + " --seconds " +
                               std::to_string(j["at"].get<double>() + 1.0);
                return false;
            }
            // Only games that passed get here, so the closing summary leaves a failed game out of
            // its figures.
            ++done;
            gameSeconds += j.value("seconds", 0.0);
            cpuSeconds += r.cpuSeconds;
            if (terminal) {
                std::fprintf(stderr, "\rsoak: %d/%d games", done, args.games);
            } else if (!args.quiet) {
                const auto now = std::chrono::steady_clock::now();
                if (now - lastLine >= std::chrono::minutes(1)) {
                    lastLine = now;
                    std::fprintf(stderr, "soak: %d/%d games, %.1f game hours\n", done, args.games,
                                 gameSeconds / 3600.0);
                }
            }
            return true;
        });
    // Ends the progress line that each game rewrote with a carriage return.
    if (terminal) std::fputc('\n', stderr);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For example, 7200 game seconds played in 60 CPU seconds print as 2.0 game hours and 120 game
    // seconds per CPU second; with no CPU time counted the rate is 0.
    char line[256];
    std::snprintf(line, sizeof line,
                  "soak: %d games, %.1f game hours in %.1f s (%.0f game seconds per CPU second)\n",
                  done, gameSeconds / 3600.0, wall,
                  cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0.0);
    out << line;
    if (!failure.empty()) {
        err << "soak: " << failure << '\n';
        return 1;
    }
    return 0;
}

}  // namespace tilerise::soak
