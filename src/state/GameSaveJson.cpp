/*
 * Turns the save record into JSON and back. One field list per record type drives both directions:
 * a visitor gets each stored name with its member, and overloads of Write, Tree or Read pick the
 * handling by the member's type. Serialize appends text directly, while ToJson builds an ordered
 * tree with the same names, order and values, so Write and Tree must change together. Reading
 * starts from a default or given record and judges each field alone, so one damaged value does not
 * cost the others. Nothing here keeps state between calls.
 */
#include "state/GameSaveJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/Log.h"

namespace tilerise {
namespace {
using nlohmann::json;
using nlohmann::ordered_json;

// Caps both the best tiles and the tile values of the cells. The warning about cells in
// StateFromJson spells the 16 out in its text, so the two must change together.
constexpr int kMaxTileValue = 16;

// Only logs. The promise in the message holds because callers leave their output untouched when
// they call this.
void WarnWrongKind(const std::string& name) {
    engine::Log::Warning("Game save field \"" + name +
                         "\" holds a value of the wrong kind; keeping its default.");
}

// Any JSON number as a whole number in [lo, hi]: fractions are cut, the rest saturates.
template <class Int>
bool ReadWhole(const json& value, Int lo, Int hi, Int& out) {
    // Unsigned must be tested first: the library's is_number_integer() is also true for unsigned
    // numbers, and a huge one would turn negative as int64. `lo` is not looked at here, so it must
    // not be above 0, and `hi` must not be negative. For an int, 3000000000 becomes 2147483647.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        out = v > static_cast<std::uint64_t>(hi) ? hi : static_cast<Int>(v);
        return true;
    }
    // From parsed text only negative whole numbers get here, as the library's parser stores the
    // others as unsigned. For an int, -3000000000 becomes -2147483648.
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        out = v < static_cast<std::int64_t>(lo)   ? lo
              : v > static_cast<std::int64_t>(hi) ? hi
                                                  : static_cast<Int>(v);
        return true;
    }
    // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2. For int64 the upper limit rounds
    // up to 2^63 as a double, one more than the type holds, so the test against `hi` has to
    // include equality.
    if (value.is_number_float()) {
        const double v = value.get<double>();
        if (!std::isfinite(v)) return false;
        // Compared as doubles so that the cast below only ever sees a value in range.
        if (v <= static_cast<double>(lo)) {
            out = lo;
        } else if (v >= static_cast<double>(hi)) {
            out = hi;
        } else {
            out = static_cast<Int>(v);
        }
        return true;
    }
    // Strings, booleans, null, arrays and objects end here with `out` untouched, which callers
    // rely on to keep a default.
    return false;
}

// What a whole-number field can hold: a best tile is a tile value, the language is an index the
// localization checks itself, and every other number of the record (a score, a count, an index)
// is never negative. A damaged file must not put a record out of these on the screen.
std::pair<int, int> RangeOf(std::string_view name) {
    // Matching the suffix covers the record's "_EasyBestTile" and its siblings as well as the path
    // "GameState.BestTile". A new whole-number field whose name ends this way gets the tile limit
    // too.
    if (name.ends_with("BestTile")) return {0, kMaxTileValue};
    if (name == "language")
        return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    return {0, std::numeric_limits<int>::max()};
}

// Reads over the full int range first and narrows afterwards, so the warning can show the number
// found. A "_HardBestTile" of 20 is logged as 20 and becomes 16; a "sessionCount" of -5 becomes 0.
void Read(const json& value, const std::string& name, int& out) {
    int read = 0;
    if (!ReadWhole(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), read)) {
        WarnWrongKind(name);
        return;
    }
    const auto [lo, hi] = RangeOf(name);
    out = std::clamp(read, lo, hi);
    if (out != read)
        engine::Log::Warning("Game save field \"" + name + "\" holds " + std::to_string(read) +
                             ", outside " + std::to_string(lo) + " to " + std::to_string(hi) +
                             "; using " + std::to_string(out) + ".");
}

// Strict on purpose of the format: a 0 or 1 is not taken for a boolean, and the field keeps its
// default.
void Read(const json& value, const std::string& name, bool& out) {
    if (value.is_boolean()) {
        out = value.get<bool>();
    } else {
        WarnWrongKind(name);
    }
}

// A date that is no object takes the same path as one without "value": `member` equals end(), and
// the short circuit keeps it from being dereferenced.
void Read(const json& value, const std::string& name, GameSave::JsonDateTime& out) {
    const auto member = value.is_object() ? value.find("value") : value.end();
    if (member == value.end() || !ReadWhole(*member, std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::int64_t>::max(), out.value))
        WarnWrongKind(name + ".value");
}

// A present object replaces the whole snapshot, so members missing inside it take GameState's own
// defaults, not the values `out` had. Checking the kind first keeps those values when there is no
// object at all.
void Read(const json& value, const std::string& name, GameState& out) {
    if (!value.is_object()) {
        WarnWrongKind(name);
        return;
    }
    out = GameSaveJson::StateFromJson(value);
}

// The snapshot's fields in declaration order; `Cells` is handled on its own.
template <class State, class Visit>
void VisitStateNumbers(State& state, Visit&& visit) {
    // The names are the keys in the file, so renaming one makes the value in existing saves go
    // unread. `State` may be const or not, which lets writing and reading share the list.
    visit("Score", state.Score);
    visit("TimeLeft", state.TimeLeft);
    visit("BestTile", state.BestTile);
    visit("MaxCount", state.MaxCount);
    visit("level", state.level);
}

template <class Cell, class Visit>
void VisitCell(Cell& cell, Visit&& visit) {
    visit("Value", cell.Value);
    visit("LeftJoint", cell.LeftJoint);
    visit("RightJoint", cell.RightJoint);
    visit("UpJoint", cell.UpJoint);
    visit("DownJoint", cell.DownJoint);
}

// JSON has no form for NaN or infinity. Writer and Tree both go through here, so they agree on 0
// for such values.
float FiniteOrZero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// Appends the compact JSON text of the record's parts, in the same form the JSON library
// writes: names need no escaping, and a float always shows as one ("0.0", "2.5").
struct Writer {
    // Not owned: the string must outlive the Writer, and the caller may append to it between
    // calls.
    std::string& text;

    void Key(const char* name) {
        text += '"';
        text += name;
        text += "\":";
    }
    template <class Int>
    void Integer(Int value) {
        // The longest int64, -9223372036854775808, takes 20 characters, so the conversion cannot
        // run out of room and its error code is not checked. No terminator is written, hence the
        // append up to `end`.
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        text.append(buffer, end);
    }
    void Write(int value) { Integer(value); }
    void Write(bool value) { text += value ? "true" : "false"; }
    // Stored as a number, so giving a mode another number changes what existing files mean.
    void Write(GameBoardLevel level) { Integer(static_cast<std::int32_t>(level)); }
    void Write(float value) {
        // Widened to double exactly, so reading the text back yields the same float.
        char buffer[32];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(FiniteOrZero(value)))
                .ptr;
        const std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
        text += digits;
        // A value of 3 prints as "3" and becomes "3.0". 100000 prints as "1e+05" and must stay so,
        // since a ".0" after an exponent is not valid JSON.
        if (digits.find_first_of(".e") == std::string_view::npos) text += ".0";
    }
    void Write(const GameSave::JsonDateTime& date) {
        text += "{\"value\":";
        Integer(date.value);
        text += '}';
    }
    void Write(const GameState::CellState& cell) {
        bool first = true;
        text += '{';
        VisitCell(cell, [&](const char* name, const auto& field) {
            if (!first) text += ',';
            first = false;
            Key(name);
            Write(field);
        });
        text += '}';
    }
    void Write(const GameState& state) {
        text += "{\"Cells\":[";
        for (std::size_t i = 0; i < state.Cells.size(); ++i) {
            if (i > 0) text += ',';
            Write(state.Cells[i]);
        }
        text += ']';
        // Each number can put its comma first without a check because "Cells" has already been
        // written.
        VisitStateNumbers(state, [&](const char* name, const auto& field) {
            text += ',';
            Key(name);
            Write(field);
        });
        text += '}';
    }
};

// The tree the JSON library reads from the Writer's text, built without the text: what the sim
// dumps of the record at the end of every run.
ordered_json Tree(int value) {
    return value;
}
// Without this overload a bool would promote to int and be stored as 0 or 1, which the reader of
// booleans refuses.
ordered_json Tree(bool value) {
    return value;
}
ordered_json Tree(GameBoardLevel level) {
    return static_cast<std::int32_t>(level);
}
// The text is the shortest that reads back as the same double, so the tree holds that double.
ordered_json Tree(float value) {
    return static_cast<double>(FiniteOrZero(value));
}
// An object with room for its `members`: one that grows copies every member it holds, as the
// library's members cannot move without a chance of throwing.
ordered_json Object(std::size_t members) {
    // `j` must already be an object when get_ref asks for its storage; on a null value the library
    // throws.
    ordered_json j = ordered_json::object();
    j.get_ref<ordered_json::object_t&>().reserve(members);
    return j;
}
ordered_json Tree(const GameSave::JsonDateTime& date) {
    ordered_json j = ordered_json::object();
    j["value"] = date.value;
    return j;
}
ordered_json Tree(const GameState::CellState& cell) {
    // Counting with a first pass over the same list keeps the reserved size right when a field is
    // added to VisitCell.
    std::size_t members = 0;
    VisitCell(cell, [&](const char*, const auto&) { ++members; });
    ordered_json j = Object(members);
    VisitCell(cell, [&](const char* name, const auto& field) { j[name] = Tree(field); });
    return j;
}
ordered_json Tree(const GameState& state) {
    ordered_json cells = ordered_json::array();
    cells.get_ref<ordered_json::array_t&>().reserve(state.Cells.size());
    for (const GameState::CellState& cell : state.Cells) cells.push_back(Tree(cell));
    // Starts at 1 for "Cells", which is not in the visited list.
    std::size_t members = 1;
    VisitStateNumbers(state, [&](const char*, const auto&) { ++members; });
    ordered_json j = Object(members);
    j["Cells"] = std::move(cells);
    VisitStateNumbers(state, [&](const char* name, const auto& field) { j[name] = Tree(field); });
    return j;
}

// The counters run on across all cells, so the caller can log one line per kind of damage instead
// of one per tile. An entry that is no object still yields a default cell.
GameState::CellState CellFromJson(const json& value, int& outOfRange, int& wrongKind) {
    GameState::CellState cell;
    if (!value.is_object()) {
        ++wrongKind;
        return cell;
    }
    VisitCell(cell, [&](const char* name, auto& field) {
        const auto member = value.find(name);
        // Leaves the visitor for this field only; the next fields are still read.
        if (member == value.end()) return;
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, bool>) {
            if (member->is_boolean()) {
                field = member->template get<bool>();
            } else {
                ++wrongKind;
            }
        } else {
            int v = 0;
            if (!ReadWhole(*member, std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max(), v)) {
                ++wrongKind;
                return;
            }
            // A negative value is an empty position; anything above the largest tile is
            // taken as that tile.
            if (v < 0 || v > kMaxTileValue) ++outOfRange;
            // A value of -3 becomes 0 and 20 becomes 16.
            field = v < 0 ? 0 : (v > kMaxTileValue ? kMaxTileValue : v);
        }
    });
    return cell;
}
}  // namespace

ordered_json GameSaveJson::ToJson(const GameState::CellState& cell) {
    return Tree(cell);
}

ordered_json GameSaveJson::ToJson(const GameState& state) {
    return Tree(state);
}

GameState GameSaveJson::StateFromJson(const json& value) {
    GameState state;
    if (!value.is_object()) return state;

    if (const auto cells = value.find("Cells"); cells != value.end()) {
        if (cells->is_array()) {
            int outOfRange = 0;
            int wrongKind = 0;
            // Each entry adds exactly one cell, even a damaged one, so the cells after it keep
            // their index.
            state.Cells.reserve(cells->size());
            for (const auto& entry : *cells)
                state.Cells.push_back(CellFromJson(entry, outOfRange, wrongKind));
            if (outOfRange > 0)
                engine::Log::Warning("Game save field \"GameState.Cells\" has " +
                                     std::to_string(outOfRange) +
                                     " tile values outside 0 to 16; brought them into range.");
            if (wrongKind > 0)
                engine::Log::Warning("Game save field \"GameState.Cells\" has " +
                                     std::to_string(wrongKind) +
                                     " entries of the wrong kind; keeping their defaults.");
        } else if (!cells->is_null()) {
            // A null is passed over silently, like a missing member.
            WarnWrongKind("GameState.Cells");
        }
    }

    VisitStateNumbers(state, [&](const char* name, auto& field) {
        const auto member = value.find(name);
        if (member == value.end()) return;
        // Besides naming the field in warnings, the path reaches RangeOf through Read, where its
        // ending selects the range.
        const std::string path = std::string("GameState.") + name;
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, GameBoardLevel>) {
            int level = 0;
            if (!ReadWhole(*member, std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max(), level)) {
                WarnWrongKind(path);
                return;
            }
            // Clamped before the cast, so both the stored mode and the one passed to
            // GameBoardLevelName are among the known ones: -1 becomes 0, and GameBoardLevelCount
            // becomes the last mode.
            const int sound =
                level < 0 ? 0 : (level >= GameBoardLevelCount ? GameBoardLevelCount - 1 : level);
            if (sound != level)
                engine::Log::Warning("Game save field \"" + path + "\" holds no mode (" +
                                     std::to_string(level) + "); using " +
                                     GameBoardLevelName(static_cast<GameBoardLevel>(sound)) + ".");
            field = static_cast<GameBoardLevel>(sound);
        } else if constexpr (std::is_same_v<Field, float>) {
            // Anything that is no number becomes NAN, so the one finite test below catches both
            // cases. Unlike the other fields, this kind is then set to 0 instead of keeping its
            // default.
            const double v = member->is_number() ? member->template get<double>() : NAN;
            if (!std::isfinite(v)) {
                engine::Log::Warning("Game save field \"" + path +
                                     "\" is not a finite number; using 0.");
                field = 0.0f;
                return;
            }
            // Converting a double beyond float's range is undefined behaviour, so it is limited
            // first: 1e300 becomes the largest float.
            constexpr double kMax = std::numeric_limits<float>::max();
            field = static_cast<float>(v < -kMax ? -kMax : (v > kMax ? kMax : v));
        } else {
            Read(*member, path, field);
        }
    });
    return state;
}

// Every field of the record, in declaration order: the single list both directions read.
template <class Save, class Visit>
void GameSaveJson::VisitFields(Save& s, Visit&& visit) {
    // A field left out here is neither saved nor loaded. A new one needs only its line, as long as
    // Write, Tree and Read have an overload for its type.
    visit("DailyBonusAvailableAt", s.DailyBonusAvailableAt);
    visit("DailyBonusClaimedStreak", s.DailyBonusClaimedStreak);
    visit("InitialTutorialSeen", s.InitialTutorialSeen);
    visit("DeleteRowLeft", s.DeleteRowLeft);
    visit("WildCardLeft", s.WildCardLeft);
    visit("TimeStopLeft", s.TimeStopLeft);
    visit("ChangeCardLeft", s.ChangeCardLeft);
    // Visits the private members, not the setters, so loading a record does not raise the reward
    // popup event.
    visit("_EasyBestTile", s.easyBestTile_);
    visit("_NormalBestTile", s.normalBestTile_);
    visit("_HardBestTile", s.hardBestTile_);
    visit("_ChallengeBestTile", s.challengeBestTile_);
    visit("_PureChallengeBestTile", s.pureChallengeBestTile_);
    visit("EasyMaxCount", s.EasyMaxCount);
    visit("NormalMaxCount", s.NormalMaxCount);
    visit("HardMaxCount", s.HardMaxCount);
    visit("ChallengeMaxCount", s.ChallengeMaxCount);
    visit("PureChallengeMaxCount", s.PureChallengeMaxCount);
    visit("EasyBestScore", s.EasyBestScore);
    visit("NormalBestScore", s.NormalBestScore);
    visit("HardBestScore", s.HardBestScore);
    visit("ChallengeBestScore", s.ChallengeBestScore);
    visit("PureChallengeBestScore", s.PureChallengeBestScore);
    visit("rewardScore", s.rewardScore);
    visit("totalMaxCount", s.totalMaxCount);
    visit("NormaltotalAds", s.NormaltotalAds);
    visit("HardtotalAds", s.HardtotalAds);
    visit("ChallengetotalAds", s.ChallengetotalAds);
    visit("CurrentLevelIndex", s.CurrentLevelIndex);
    visit("CurrentLevelScore", s.CurrentLevelScore);
    visit("GameState", s.GameState);
    visit("SoundsOn", s.SoundsOn);
    visit("MusicOn", s.MusicOn);
    visit("HapticOn", s.HapticOn);
    visit("language", s.language);
    visit("soundOff", s.soundOff);
    visit("musicOff", s.musicOff);
    visit("firstSession", s.firstSession);
    visit("sessionCount", s.sessionCount);
    visit("gameSubBootUpCount", s.gameSubBootUpCount);
    visit("gameOverCount", s.gameOverCount);
    visit("rated", s.rated);
    visit("firstTutorial", s.firstTutorial);
    visit("firstGameSession", s.firstGameSession);
}

ordered_json GameSaveJson::ToJson(const GameSave& save) {
    std::size_t members = 0;
    VisitFields(save, [&](const char*, const auto&) { ++members; });
    ordered_json j = Object(members);
    VisitFields(save, [&](const char* name, const auto& field) { j[name] = Tree(field); });
    return j;
}

GameSave GameSaveJson::SaveFromJson(const json& value, const GameSave& fresh) {
    GameSave save = fresh;
    if (!value.is_object()) return save;
    // Walks the record's fields and looks each up in the file, which is why unknown names are
    // passed over without notice. A null counts as a value of the wrong kind.
    VisitFields(save, [&](const char* name, auto& field) {
        const auto member = value.find(name);
        if (member != value.end()) Read(*member, name, field);
    });
    return save;
}

// The file is written straight from the record: it is rewritten after every merge, and building
// a JSON tree first costs more than the disk write itself.
std::string GameSaveJson::Serialize(const GameSave& save) {
    std::string text;
    // Only a starting size to avoid repeated growth; the string still grows if needed. A board of
    // 576 cells reserves 1024 + 576 * 80 = 47104 bytes.
    text.reserve(1024 + save.GameState.Cells.size() * 80);
    // Holds a reference to `text`, so the braces and commas added here and the fields it writes
    // land in one string in call order.
    Writer writer{text};
    text += '{';
    bool first = true;
    VisitFields(save, [&](const char* name, const auto& field) {
        if (!first) text += ',';
        first = false;
        writer.Key(name);
        writer.Write(field);
    });
    text += '}';
    return text;
}

}  // namespace tilerise
