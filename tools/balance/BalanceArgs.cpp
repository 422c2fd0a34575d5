/*
 * Turns the command line of the balance tool into a BalanceArgs and holds the help text that
 * describes it. Parsing is one pass from left to right over the arguments: each option is matched
 * by name, takes the next argument if it needs a value, and is checked on the spot. The first bad
 * argument ends the pass with a message. Modes and bots gather in lists during the pass, and a
 * list still empty at the end is filled with every choice.
 */
#include "BalanceArgs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

#include "Bot.h"

namespace tilerise::balance {

namespace {
// Succeeds only if the number uses up the whole text, so "12x", "" and " 5" all fail. A value too
// large for T fails too, through the error code.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// The defaults and limits in this text are written by hand, so a change to BalanceArgs or to the
// parser has to be repeated here: 10800 is the 3.0 * 3600.0 of the seconds field.
std::string BalanceUsage() {
    return "Usage: tilerise-balance [options]\n"
           "Plays many bot games of each mode and writes what they came to as NAME.json and an\n"
           "HTML page of charts, NAME.html.\n"
           "  --help                 show this text\n"
           "  --mode MODE            a mode to play: Easy, Normal, Hard, Challenge or\n"
           "                         PureChallenge (again for more; default every mode)\n"
           "  --bot NAME             a bot to play: random, greedy or lookahead (again for\n"
           "                         more; default every bot)\n"
           "  --games N              games per mode and bot (default 100)\n"
           "  --seed N               seed of the first game; game i plays seed + i (default 1)\n"
           "  --jobs N               games played at once (default: one per core)\n"
           "  --seconds S            a game still going after S game seconds is stopped there\n"
           "                         (default 10800)\n"
           "  --set FIELD=VALUE      change a board setting for every game, as tilerise-sim\n"
           "                         --set does (again for more)\n"
           "  --out NAME             the report's files (default balance)\n"
           "  --quiet                no progress bar\n";
}

// On success `error` is left as it came in, so callers must test the returned optional and not the
// string.
std::optional<BalanceArgs> ParseBalanceArgs(const std::vector<std::string>& args,
                                            std::string& error) {
    BalanceArgs out;
    // hardware_concurrency may return 0 when the number of cores is unknown; the max keeps at
    // least one job.
    out.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Moves `i` onto the value, so the loop's own step then goes past it. Whatever follows is
        // taken, even an option: "--out --quiet" names the report "--quiet".
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        const std::string* v = nullptr;
        // Parsing goes on after this, so a bad argument later in the line still fails.
        if (name == "--help" || name == "-h") {
            out.help = true;
        } else if (name == "--quiet") {
            out.quiet = true;
        } else if (name == "--mode") {
            if (!(v = value())) return std::nullopt;
            GameBoardLevel mode{};
            if (!ParseGameBoardLevel(v->c_str(), mode)) {
                error =
                    "--mode needs Easy, Normal, Hard, Challenge or PureChallenge, not '" + *v + "'";
                return std::nullopt;
            }
            // A mode named twice is kept once, in the place where it first came.
            if (std::find(out.modes.begin(), out.modes.end(), mode) == out.modes.end())
                out.modes.push_back(mode);
        } else if (name == "--bot") {
            if (!(v = value())) return std::nullopt;
            const auto& names = bots::BotNames();
            if (std::find(names.begin(), names.end(), *v) == names.end()) {
                error = "--bot needs random, greedy or lookahead, not '" + *v + "'";
                return std::nullopt;
            }
            if (std::find(out.bots.begin(), out.bots.end(), *v) == out.bots.end())
                out.bots.push_back(*v);
        } else if (name == "--games") {
            if (!(v = value())) return std::nullopt;
            if (!ParseNumber(*v, out.games) || out.games < 1 || out.games > 1'000'000) {
                error = "--games needs a whole number from 1 to 1000000, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--seed") {
            if (!(v = value())) return std::nullopt;
            // The unsigned 32-bit type sets the range: "-3" fails at the minus sign and
            // "4294967296" overflows.
            if (!ParseNumber(*v, out.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--jobs") {
            if (!(v = value())) return std::nullopt;
            if (!ParseNumber(*v, out.jobs) || out.jobs < 1 || out.jobs > 1024) {
                error = "--jobs needs a whole number from 1 to 1024, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--seconds") {
            if (!(v = value())) return std::nullopt;
            // from_chars also reads "nan" and "inf". A NaN compares false with both limits, so
            // only isfinite turns it away.
            if (!ParseNumber(*v, out.seconds) || !std::isfinite(out.seconds) ||
                out.seconds <= 0.0 || out.seconds > 100'000.0) {
                error = "--seconds needs a number of seconds above 0 and at most 100000, not '" +
                        *v + "'";
                return std::nullopt;
            }
        } else if (name == "--set") {
            if (!(v = value())) return std::nullopt;
            // Splits at the first '=', so "a=b=c" gives "a" and "b=c", and "a=" gives an empty
            // value. Field names are not checked here.
            const auto eq = v->find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs FIELD=VALUE, not '" + *v + "'";
                return std::nullopt;
            }
            out.sets.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else if (name == "--out") {
            if (!(v = value())) return std::nullopt;
            if (v->empty()) {
                error = "--out needs a file name";
                return std::nullopt;
            }
            out.out = *v;
        } else {
            error = "unknown argument '" + name + "'";
            return std::nullopt;
        }
    }
    // Filled in after the loop, so that naming one mode replaces the full list instead of adding
    // to it. The cast needs the enum values to run from 0 without gaps.
    if (out.modes.empty())
        for (int m = 0; m < GameBoardLevelCount; ++m)
            out.modes.push_back(static_cast<GameBoardLevel>(m));
    if (out.bots.empty()) out.bots = bots::BotNames();
    return out;
}

}  // namespace tilerise::balance
