/*
 * Turns the command line of the headless simulator into a SimArgs, or into nothing and a message
 * in `error`. Small parsers accept a text only when the whole of it is valid; ParseSimArgs walks
 * the arguments once, hands each value to the parser it needs and stops at the first fault. Rules
 * that tie several options together are checked after the walk, so the order of options on the
 * command line doesn't matter to them. File names are just stored: nothing is opened here.
 */
#include "SimArgs.h"

#include "Bot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "app/InputScript.h"

namespace tilerise::sim {

namespace {
// The end check refuses trailing text: "1/60" would otherwise parse as 1. from_chars also reads
// "inf" and "nan", which isfinite turns away, so the range checks of the callers compare real
// numbers. A leading space or "+" is refused as well.
bool ParseDouble(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}
// Plain digits, with no sign or space. Callers must bound the length: the date and offset parsers
// pass pieces of two or four characters, and --stock checks the size itself.
bool ParseDigits(std::string_view text, int& out) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // The result isn't looked at: a number too big for an int leaves `out` as it was and the
    // function still returns true.
    std::from_chars(text.data(), text.data() + text.size(), out);
    return true;
}
// YYYY-MM-DDTHH:MM:SS, a year from 1970 to 2200.
bool ParseLocalTime(const std::string& text, engine::WallClock::LocalTime& out) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const std::string_view v = text;
    // The length comes first, since the fixed positions after it are read without a check of their
    // own. Each number must fill its place with digits, so "2024-3-05T10:00:00" fails and the
    // month has to be "03".
    if (v.size() != 19 || v[4] != '-' || v[7] != '-' || v[10] != 'T' || v[13] != ':' ||
        v[16] != ':' || !ParseDigits(v.substr(0, 4), y) || !ParseDigits(v.substr(5, 2), mo) ||
        !ParseDigits(v.substr(8, 2), d) || !ParseDigits(v.substr(11, 2), h) ||
        !ParseDigits(v.substr(14, 2), mi) || !ParseDigits(v.substr(17, 2), s))
        return false;
    // The casts can't wrap, as ParseDigits yields no negative number.
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    // ok() knows the length of each month and leap years: 2023-02-29 is refused, 2024-02-29
    // passes. Second 60 is refused too.
    if (y < 1970 || y > 2200 || !date.ok() || h > 23 || mi > 59 || s > 59) return false;
    // Stays local time: the zone's offset is a separate option and isn't applied here.
    out = local_days{date} + hours{h} + minutes{mi} + seconds{s};
    return true;
}
// +HH:MM or -HH:MM, at most 14 hours either way.
bool ParseUtcOffset(const std::string& text, std::chrono::seconds& out) {
    int h = 0, m = 0;
    const std::string_view v = text;
    // Minutes need their own limit, because the total alone would let "+12:75" through as 795
    // minutes. The total is held to 840, so "+14:00" passes and "+14:01" doesn't.
    if (v.size() != 6 || (v[0] != '+' && v[0] != '-') || v[3] != ':' ||
        !ParseDigits(v.substr(1, 2), h) || !ParseDigits(v.substr(4, 2), m) || m > 59 ||
        h * 60 + m > 14 * 60)
        return false;
    out = std::chrono::hours(h) + std::chrono::minutes(m);
    // The sign covers hours and minutes together: "-05:30" is 19800 seconds, then -19800.
    if (v[0] == '-') out = -out;
    return true;
}
// Reading into an unsigned 32-bit number sets the range: "-1" is no match, and 4294967296 comes
// back as out of range instead of wrapping to 0.
bool ParseSeed(const std::string& text, std::uint32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// The defaults and limits in this text are written by hand, so a change to an option in
// ParseSimArgs has to be made here too. The script format's own help follows at the end.
std::string SimUsage() {
    return std::string(
               "Usage: tilerise-sim [options]\n"
               "Plays the game headless from a seed and a script of timed inputs, or with a bot\n"
               "playing, then writes what it came to.\n"
               "  --help                 show this text\n"
               "  --seed N               seed of the tile draws (default 1)\n"
               "  --mode MODE            Easy (default), Normal, Hard, Challenge or PureChallenge\n"
               "  --from-start           begin at the consent page, as a player does, instead of\n"
               "                         inside a game\n"
               "  --state FILE           begin from the game snapshot in FILE (JSON)\n"
               "  --input FILE           play the input script in FILE (below)\n"
               "  --bot NAME             a bot plays the game instead of a script: random, greedy\n"
               "                         or lookahead; the run ends when the game is over\n"
               "  --record FILE          write the inputs the run played to FILE as an input\n"
               "                         script (a bot's game replays from it with --input)\n"
               "  --stock N              each booster's stock at the start, 0 to 1000\n"
               "  --seconds S            game time to run (default 10; with --bot up to 3 hours)\n"
               "  --dt S                 seconds a frame, above 0 and at most 1 (default 1/60)\n"
               "  --set FIELD=VALUE      override a board setting of board.json (repeatable)\n"
               "  --now YYYY-MM-DDTHH:MM:SS  local date and time at start\n"
               "  --utc-offset +HH:MM    the zone's offset from UTC (default +00:00)\n"
               "  --data-dir DIR         keep the save file there (default: a temporary folder)\n"
               "  --dump FILE            write the end state as JSON to FILE (- for stdout): "
               "time,\n"
               "                         board, score, popup, save, boosters, timers, the dragged\n"
               "                         tile, the tutorial, today's missions, the achievements,\n"
               "                         sounds played, haptic moments, log lines\n"
               "  --trace FILE           write the board's events (merges, rows, ...) as JSON\n"
               "                         Lines to FILE\n"
               "  --reports FILE         write every event report the game builds to FILE as\n"
               "                         JSON Lines (event, body as sent, authorization)\n"
               "  --ads-host             play against a stand-in of the host app's ads: each ad\n"
               "                         loads at once, a rewarded video plays to its reward\n"
               "  --every-frame          run every frame in full; by default the frames in which\n"
               "                         nothing can change but the clocks take a short way, with\n"
               "                         the same outcome\n"
               "Exit status: 0 when the run finished, 2 for a bad argument or file.\n\n") +
           InputScriptHelp;
}

// `error` is written only on failure, and a failed parse drops everything read so far. An option
// given twice keeps its last value, except --set, which collects them all.
std::optional<SimArgs> ParseSimArgs(const std::vector<std::string>& args, std::string& error) {
    SimArgs out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Takes the argument after the option and moves `i` onto it, so the loop's own step then
        // passes it: with "--seed 7" at 0 and 1, `i` becomes 1 and the loop goes on at 2. What
        // follows is taken whatever it looks like, so "--dump --trace" names a file "--trace". At
        // the end of the list it sets the error itself, and callers just return.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        const std::string* v = nullptr;
        if (name == "--help" || name == "-h") {
            // Parsing goes on after this, so a bad argument further along still fails the whole
            // call.
            out.help = true;
        } else if (name == "--from-start") {
            out.fromStart = true;
        } else if (name == "--every-frame") {
            out.everyFrame = true;
        } else if (name == "--data-dir") {
            if (!(v = value())) return std::nullopt;
            out.dataDir = *v;
        } else if (name == "--seed") {
            if (!(v = value())) return std::nullopt;
            if (!ParseSeed(*v, out.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--dt") {
            if (!(v = value())) return std::nullopt;
            // Zero must be refused here because the frame count at the end divides by dt.
            if (!ParseDouble(*v, out.dt) || out.dt <= 0.0 || out.dt > 1.0) {
                error = "--dt needs a number of seconds above 0 and at most 1, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--mode") {
            if (!(v = value())) return std::nullopt;
            if (!ParseGameBoardLevel(v->c_str(), out.mode)) {
                error =
                    "--mode needs Easy, Normal, Hard, Challenge or PureChallenge, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--state") {
            if (!(v = value())) return std::nullopt;
            out.stateFile = *v;
        } else if (name == "--input") {
            if (!(v = value())) return std::nullopt;
            out.inputFile = *v;
        } else if (name == "--seconds") {
            if (!(v = value())) return std::nullopt;
            if (!ParseDouble(*v, out.seconds) || out.seconds < 0.0 || out.seconds > 1e6) {
                error = "--seconds needs a number of seconds from 0 to 1000000, not '" + *v + "'";
                return std::nullopt;
            }
            // Remembers that the length was asked for, since the value alone can't tell a given 10
            // from the default 10.
            out.secondsGiven = true;
        } else if (name == "--set") {
            if (!(v = value())) return std::nullopt;
            // Splits at the first "=", so "a=b=c" is field "a" with value "b=c". An empty value is
            // let through, an empty field isn't. Whether the field exists isn't checked here.
            const auto eq = v->find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs FIELD=VALUE, not '" + *v + "'";
                return std::nullopt;
            }
            out.sets.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else if (name == "--now") {
            if (!(v = value())) return std::nullopt;
            if (!ParseLocalTime(*v, out.now)) {
                error =
                    "--now needs a local date and time YYYY-MM-DDTHH:MM:SS from 1970 to 2200, "
                    "not '" +
                    *v + "'";
                return std::nullopt;
            }
        } else if (name == "--utc-offset") {
            if (!(v = value())) return std::nullopt;
            if (!ParseUtcOffset(*v, out.utcOffset)) {
                error = "--utc-offset needs +HH:MM or -HH:MM within 14 hours, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--dump") {
            if (!(v = value())) return std::nullopt;
            out.dumpFile = *v;
        } else if (name == "--trace") {
            if (!(v = value())) return std::nullopt;
            out.traceFile = *v;
        } else if (name == "--bot") {
            if (!(v = value())) return std::nullopt;
            out.bot = *v;
            // BotNames() decides what is accepted, while the message and the usage text spell the
            // names out: a new bot needs both changed.
            const auto& names = bots::BotNames();
            if (std::find(names.begin(), names.end(), out.bot) == names.end()) {
                error = "--bot needs random, greedy or lookahead, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--record") {
            if (!(v = value())) return std::nullopt;
            out.recordFile = *v;
        } else if (name == "--stock") {
            if (!(v = value())) return std::nullopt;
            // The size check catches what ParseDigits lets by: "99999999999" doesn't fit an int
            // and leaves the stock unchanged, yet has more than four characters. It also refuses
            // "00005".
            if (!ParseDigits(*v, out.stock) || v->size() > 4 || out.stock > 1000) {
                error = "--stock needs a whole number from 0 to 1000, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--reports") {
            if (!(v = value())) return std::nullopt;
            out.reportsFile = *v;
        } else if (name == "--ads-host") {
            out.adsHost = true;
        } else {
            error = "unknown argument '" + name + "'";
            return std::nullopt;
        }
    }
    // A bot needs a started game and makes the moves itself, so it excludes a script and the
    // consent page.
    if (!out.bot.empty()) {
        if (!out.inputFile.empty()) {
            error = "--bot plays the game itself and cannot also follow --input";
            return std::nullopt;
        }
        if (out.fromStart) {
            error = "--bot plays from a started game and cannot begin --from-start";
            return std::nullopt;
        }
        // Three hours is 10800 seconds, or 648000 frames at 1/60. A length given with --seconds
        // stands, even when it is 10.
        if (!out.secondsGiven) out.seconds = 3.0 * 3600.0;
    }
    // Comes after the bot's default so that it judges the final length. Each value can be in range
    // and the pair still too much: 1000000 seconds at 1/60 is 60 million frames.
    if (out.seconds / out.dt > 50'000'000.0) {
        error = "--seconds / --dt asks for more than 50000000 frames";
        return std::nullopt;
    }
    return out;
}

}  // namespace tilerise::sim
