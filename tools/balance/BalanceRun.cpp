/*
 * Numbers every game to be played, runs them in worker processes and builds the report from the
 * records that come back. A game's index fixes its mode, bot and seed, while a separate job order
 * decides when it starts; both pool callbacks go from job number to index through that order.
 * Records travel to the parent as JSON text, and a text starting with "error: " marks a failed
 * run. Any such failure ends the whole run with 2 before a report file is written.
 */
#include "BalanceRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <optional>
#include <sstream>

#include "BalanceHtml.h"
#include "BalanceReport.h"
#include "Bot.h"
#include "GamePool.h"
#include "GameRecord.h"
#include "SimRun.h"
#include "app/GameContent.h"
#include "engine/Files.h"

namespace tilerise::balance {

namespace {
using Json = nlohmann::ordered_json;

// Redraws one line in place: the carriage return goes back to its start, and the newline comes
// only with the last game. With 30 of 120 games done, 30 * 40 / 120 fills 10 of the 40 places; a
// total of zero shows a full bar instead of dividing by it.
void Progress(int done, int total, bool terminal) {
    if (!terminal) return;
    constexpr int kWidth = 40;
    const int filled = total ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\r[%s%s] %d/%d games", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, ' ').c_str(), done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}
}  // namespace

int RunBalance(const BalanceArgs& args, std::ostream& out, std::ostream& err) {
    const int groups = static_cast<int>(args.modes.size() * args.bots.size());
    const int total = groups * args.games;
    // The bot changes fastest, then the mode, then the seed. With 2 modes and 3 bots there are 6
    // groups, so index 8 is group 2: the first mode, the third bot and the base seed plus 1.
    auto simArgs = [&](int index) {
        const int group = index % groups;
        sim::SimArgs s;
        s.mode = args.modes[static_cast<std::size_t>(group) / args.bots.size()];
        s.bot = args.bots[static_cast<std::size_t>(group) % args.bots.size()];
        // Every mode and bot plays the same seeds, so their spreads compare like with like.
        s.seed = args.seed + static_cast<std::uint32_t>(index / groups);
        s.seconds = args.seconds;
        s.secondsGiven = true;
        s.sets = args.sets;
        return s;
    };
    // The longest games start first, so no worker is left with one while the others idle at
    // the end: the strongest bot's (BotNames lists them weakest first), easiest mode first.
    std::vector<int> order(static_cast<std::size_t>(total));
    std::iota(order.begin(), order.end(), 0);
    auto expectedLength = [&](int index) {
        const int group = index % groups;
        const auto& names = bots::BotNames();
        const auto strength =
            std::find(names.begin(), names.end(), args.bots[group % args.bots.size()]) -
            names.begin();
        // Strength is negated because the sort is ascending, which puts the strongest bot first.
        // Games that tie on bot and mode keep their index order, so their seeds ascend.
        return std::pair{-strength, static_cast<int>(args.modes[group / args.bots.size()])};
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return expectedLength(a) < expectedLength(b); });
    const bool terminal = !args.quiet && ::isatty(STDERR_FILENO);
    // By game index, so the report lists them in the same order however the workers finish.
    std::vector<std::optional<bots::GameRecord>> played(static_cast<std::size_t>(total));
    int finished = 0;
    std::string failure;
    Speed speed;
    const auto start = std::chrono::steady_clock::now();
    Progress(0, total, terminal);
    // The content files are read once, before the workers start: each starts with them read.
    const std::shared_ptr<const GameContent> content = GameContent::Load(sim::ContentFolder());
    bots::RunInWorkers(
        total, args.jobs,
        [&](int job) {
            // This runs in a worker process, where changes to captured variables would not reach
            // the parent, so the record has to go back as the returned text.
            bots::GameRecord record;
            sim::SimHooks hooks;
            hooks.record = &record;
            hooks.content = content;
            std::ostringstream simOut, simErr;
            if (sim::RunSim(simArgs(order[static_cast<std::size_t>(job)]), simOut, simErr,
                            &hooks) != 0)
                return "error: " + simErr.str();
            return bots::ToJson(record).dump();
        },
        [&](const bots::PoolResult& r) {
            // Results carry the job number, not the game index, so it is mapped back before the
            // seed is named or a slot is filled.
            const int index = order[static_cast<std::size_t>(r.index)];
            if (!r.ok || r.text.rfind("error: ", 0) == 0) {
                const sim::SimArgs s = simArgs(index);
                failure = r.text.rfind("error: ", 0) == 0
                              ? r.text.substr(7)
                              : "a game ended with " + r.status + " (replay: tilerise-sim --bot " +
                                    s.bot + " --mode " + GameBoardLevelName(s.mode) + " --seed " +
                                    std::to_string(s.seed) + ")";
                return false;
            }
            auto& record = played[static_cast<std::size_t>(index)];
            record = bots::GameRecordFromJson(nlohmann::json::parse(r.text));
            speed.cpuSeconds += r.cpuSeconds;
            speed.gameSeconds += record->seconds;
            Progress(++finished, total, terminal);
            return true;
        });
    if (!failure.empty()) {
        // Leaves the unfinished progress bar, so that the message starts on a line of its own.
        if (terminal) std::fputc('\n', stderr);
        while (!failure.empty() && failure.back() == '\n') failure.pop_back();
        err << "tilerise-balance: " << failure << '\n';
        return 2;
    }
    std::vector<bots::GameRecord> games;
    games.reserve(played.size());
    for (auto& record : played)
        if (record) games.push_back(std::move(*record));
    speed.games = static_cast<int>(games.size());
    speed.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The ordered JSON type keeps keys as inserted, so the settings appear in the file in the
    // order they are set here.
    Json settings;
    Json modes = Json::array();
    for (GameBoardLevel m : args.modes) modes.push_back(GameBoardLevelName(m));
    settings["modes"] = std::move(modes);
    settings["bots"] = args.bots;
    settings["games"] = args.games;
    settings["seed"] = args.seed;
    settings["seconds"] = args.seconds;
    Json sets = Json::object();
    for (const auto& [field, value] : args.sets) sets[field] = value;
    settings["sets"] = std::move(sets);
    const Json report = MakeReport(games, settings, speed);
    const std::string json = args.out + ".json", html = args.out + ".html";
    // The HTML is attempted only once the JSON is written, so a failure there can leave the JSON
    // file behind.
    if (!engine::WriteFileAtomic(json, report.dump(1) + "\n") ||
        !engine::WriteFileAtomic(html, ReportHtml(report))) {
        err << "tilerise-balance: the report cannot be written to '" << json << "' and '" << html
            << "'\n";
        return 2;
    }
    out << HeadlineTable(report);
    char line[200];
    // The wall time has a tiny floor and a CPU time of zero prints 0, so neither rate divides by
    // zero.
    std::snprintf(
        line, sizeof line,
        "%d games in %.1f s (%.1f games/s); %.0f game seconds per CPU second; report: %s, "
        "%s\n",
        speed.games, speed.wallSeconds, speed.games / std::max(speed.wallSeconds, 1e-9),
        speed.cpuSeconds > 0 ? speed.gameSeconds / speed.cpuSeconds : 0.0, json.c_str(),
        html.c_str());
    out << line;
    return 0;
}

}  // namespace tilerise::balance
