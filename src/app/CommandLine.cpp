/*
 * Turns the program's arguments into a filled CommandLine and supplies the help text. Parse walks
 * the list once from left to right, writes each accepted option straight into the caller's struct
 * and stops at the first unknown option or bad value with a message. Options with a value pull in
 * the next argument through one shared lambda. Since fields are written as they are met, a
 * repeated option keeps its last value, and after a failure the struct still holds what came
 * before.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace tilerise {

namespace {

// The whole text must be a number: from_chars stops at the first character that does not fit, so
// "12a" leaves ptr short of the end and fails. An empty text, a leading space or plus sign and a
// value out of T's range fail too. On failure out may still have changed: "12a" stores 12 in it.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* CommandLine::Usage() {
    return "Usage: tilerise [options]\n"
           "  --help               show this text\n"
           "  --data-dir DIR       keep the save file and preferences in DIR\n"
           "  --content-dir DIR    read the game's data files (board.json, ...) from DIR\n"
           "  --mode MODE          start a game of MODE at once (Easy, Normal, Hard,\n"
           "                       Challenge, PureChallenge)\n"
           "  --state FILE         start from the board snapshot in FILE (JSON)\n"
           "  --lang LANGUAGE      play in this language, named as English, Japanese,\n"
           "                       Chinese_Traditional, Thai, ... (missing texts are logged)\n"
           "  --theme THEME        switch to a colour theme (Black, Brown, Pink, Red, White)\n"
           "  --seed N             seed of the tile draws\n"
           "  --size WxH           window size in points (default 540x960)\n"
           "  --notch TOP,BOTTOM   pretend the screen keeps TOP and BOTTOM points at its\n"
           "                       edges for a notch or a status bar (default 0,0)\n"
           "  --input FILE         play the input script in FILE: JSON Lines of timed presses\n"
           "                       at grid coordinates and taps on named buttons, the same as\n"
           "                       tilerise-sim --input (tilerise-sim --help shows the events)\n"
           "  --screenshot FILE    render, save the picture as a PNG and exit\n"
           "  --after SECONDS      game time to run before the screenshot (default 0)\n"
           "  --software           use the software renderer\n"
           "  --dev                development keys: A adds a row, L adds points\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out,
                        std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, so "--data-dir --dev" names a folder
        // "--dev". Moving i on keeps the loop from reading the value as an option.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this flag, so a bad option later in the list still fails the
            // call.
            out.help = true;
        } else if (arg == "--dev") {
            out.dev = true;
        } else if (arg == "--software") {
            out.software = true;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--content-dir") {
            if (!value(out.contentDir)) return false;
        } else if (arg == "--state") {
            if (!value(out.stateFile)) return false;
        } else if (arg == "--input") {
            if (!value(out.inputFile)) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--mode") {
            if (!value(v)) return false;
            GameBoardLevel level;
            if (!ParseGameBoardLevel(v.c_str(), level)) {
                error = "unknown mode: " + v;
                return false;
            }
            out.mode = level;
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            out.language = LanguageFromName(v);
            if (!out.language) {
                error = "unknown language: " + v + " (English, Thai, Chinese_Simplified, ...)";
                return false;
            }
        } else if (arg == "--theme") {
            if (!value(v)) return false;
            out.theme = ThemeTypeFromName(v);
            if (!out.theme) {
                error = "unknown theme: " + v;
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // The range comes from the field's 32-bit unsigned type: 4294967296 overflows and "-1"
            // has a sign that from_chars refuses here.
            if (!ParseNumber(v, out.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not " + v;
                return false;
            }
            // Tells "--seed 0" from no seed at all, since the field's default is 0 as well.
            out.seedGiven = true;
        } else if (arg == "--after") {
            if (!value(v)) return false;
            // from_chars also reads "inf" and "nan". NaN compares false with both bounds, so only
            // the isfinite test keeps it out.
            if (!ParseNumber(v, out.after) || !std::isfinite(out.after) || out.after < 0 ||
                out.after > 3600) {
                error = "--after needs seconds from 0 to 3600, not " + v;
                return false;
            }
        } else if (arg == "--size") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            int w = 0, h = 0;
            // "800x600" splits at the first x into 800 and 600; "800x600x2" leaves "600x2", which
            // is no number. The test for a missing x comes first, so the halves are cut only when
            // there is one.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 120 || h < 120 || w > 8192 || h > 8192) {
                error = "--size needs WxH, each from 120 to 8192, not " + v;
                return false;
            }
            out.width = w;
            out.height = h;
        } else if (arg == "--notch") {
            if (!value(v)) return false;
            const auto comma = v.find(',');
            int top = -1, bottom = -1;
            if (comma == std::string::npos || !ParseNumber(v.substr(0, comma), top) ||
                !ParseNumber(v.substr(comma + 1), bottom) || top < 0 || bottom < 0 || top > 1000 ||
                bottom > 1000) {
                error = "--notch needs TOP,BOTTOM, each from 0 to 1000, not " + v;
                return false;
            }
            // Both edges are stored together after both passed, so a bad pair such as "44," leaves
            // the earlier values alone.
            out.notchTop = top;
            out.notchBottom = bottom;
        } else {
            error = "unknown option: " + arg;
            return false;
        }
    }
    return true;
}

}  // namespace tilerise
