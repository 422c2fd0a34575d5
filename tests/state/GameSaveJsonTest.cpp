/*
 * Checks how a save record becomes JSON and comes back: the layout of the text, the defaults that
 * fill gaps, and what loading does with values it cannot take as they stand. Many tests start from
 * EveryFieldChanged, damage or remove something in that tree, load it with SaveFromJson and
 * compare the result with either the changed values or the defaults. StateFromJson gets the same
 * treatment for a board snapshot alone. Where warnings matter, a LogCapture is set up before the
 * load and its lines are counted after it. The last test covers the date type by itself.
 */
#include "state/GameSaveJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "state/LogLines.h"
#include "state/SaveManager.h"

namespace tilerise {
namespace {
using nlohmann::json;
using nlohmann::ordered_json;

// The top-level names in the order the file must hold them. EachMissingFieldKeepsItsDefault also
// walks this list, so a field added to the record has to be added here at its own place to pass
// the order test and to get its turn at being missing.
const std::vector<std::string> kFieldOrder = {"DailyBonusAvailableAt",
                                              "DailyBonusClaimedStreak",
                                              "InitialTutorialSeen",
                                              "DeleteRowLeft",
                                              "WildCardLeft",
                                              "TimeStopLeft",
                                              "ChangeCardLeft",
                                              "_EasyBestTile",
                                              "_NormalBestTile",
                                              "_HardBestTile",
                                              "_ChallengeBestTile",
                                              "_PureChallengeBestTile",
                                              "EasyMaxCount",
                                              "NormalMaxCount",
                                              "HardMaxCount",
                                              "ChallengeMaxCount",
                                              "PureChallengeMaxCount",
                                              "EasyBestScore",
                                              "NormalBestScore",
                                              "HardBestScore",
                                              "ChallengeBestScore",
                                              "PureChallengeBestScore",
                                              "rewardScore",
                                              "totalMaxCount",
                                              "NormaltotalAds",
                                              "HardtotalAds",
                                              "ChallengetotalAds",
                                              "CurrentLevelIndex",
                                              "CurrentLevelScore",
                                              "GameState",
                                              "SoundsOn",
                                              "MusicOn",
                                              "HapticOn",
                                              "language",
                                              "soundOff",
                                              "musicOff",
                                              "firstSession",
                                              "sessionCount",
                                              "gameSubBootUpCount",
                                              "gameOverCount",
                                              "rated",
                                              "firstTutorial",
                                              "firstGameSession"};

// Takes an ordered_json because a plain json object sorts its keys by name, which would hide the
// order the tests want to see.
std::vector<std::string> KeysOf(const ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// A record in which every field differs from its default, as the file would hold it.
ordered_json EveryFieldChanged() {
    // Starting from the writer's own tree brings in each field in its order, so a new plain field
    // is changed below without further work here.
    ordered_json out = GameSaveJson::ToJson(GameSave{});
    // Numbers rise from 3 in field order, so neighbours differ and a mix-up shows. At most six
    // integers come before _EasyBestTile, which puts _PureChallengeBestTile at 13 or less, under
    // the tile limit of 16. More than three extra integer fields ahead of it could pass that
    // limit, and the load would then clamp the value and break the round trip.
    int next = 3;
    for (auto& [key, value] : out.items()) {
        if (value.is_boolean()) value = !value.get<bool>();
        if (value.is_number_integer()) value = next++;
    }
    // The date and the snapshot are objects, which the loop passes over, so both are filled in by
    // hand.
    out["DailyBonusAvailableAt"]["value"] = 133000000000000000LL;
    // Members go value, left, right, up, down. Between them the two cells set each joint once, and
    // leave it clear once.
    GameState::CellState joined{7, false, true, true, false};
    GameState::CellState partner{7, true, false, false, true};
    // The keys stand in the writer's order, because the round trip compares text and not just
    // values. The level 3 is the number of GameBoardLevel::Challenge.
    out["GameState"] = ordered_json{
        {"Cells", ordered_json::array({GameSaveJson::ToJson(joined), GameSaveJson::ToJson(partner),
                                       ordered_json{{"Value", 0},
                                                    {"LeftJoint", false},
                                                    {"RightJoint", false},
                                                    {"UpJoint", false},
                                                    {"DownJoint", false}}})},
        {"Score", 1234},
        {"TimeLeft", 2.5},
        {"BestTile", 9},
        {"MaxCount", 2},
        {"level", 3}};
    return out;
}

TEST(GameSaveJson, FileHoldsEveryFieldInDeclarationOrder) {
    // Parsed as ordered_json to keep the order of the text.
    const ordered_json file = ordered_json::parse(GameSaveJson::Serialize(GameSave{}));
    EXPECT_EQ(KeysOf(file), kFieldOrder);
    EXPECT_EQ(KeysOf(file["DailyBonusAvailableAt"]), std::vector<std::string>{"value"});
    EXPECT_EQ(
        KeysOf(file["GameState"]),
        (std::vector<std::string>{"Cells", "Score", "TimeLeft", "BestTile", "MaxCount", "level"}));
    // Checked before empty(), which is also true for null: a board without cells must be written
    // as [] and not as null.
    EXPECT_TRUE(file["GameState"]["Cells"].is_array());
    EXPECT_TRUE(file["GameState"]["Cells"].empty());

    GameState state;
    state.Cells.push_back({5, true, false, false, true});
    const ordered_json cell = GameSaveJson::ToJson(state)["Cells"][0];
    EXPECT_EQ(KeysOf(cell), (std::vector<std::string>{"Value", "LeftJoint", "RightJoint", "UpJoint",
                                                      "DownJoint"}));
    EXPECT_EQ(
        cell.dump(),
        R"({"Value":5,"LeftJoint":true,"RightJoint":false,"UpJoint":false,"DownJoint":true})");
}

// A record created at this moment, read from a wall clock set to it.
GameSave CreatedAt(const engine::ManualWallClock& clock) {
    // Goes through SaveManager because the date of a new record comes from the clock, while the
    // other tests can take a bare GameSave.
    return SaveManager::NewRecord(clock);
}

TEST(GameSaveJson, FreshRecordHasItsDefaults) {
    const engine::ManualWallClock clock;
    const GameSave save = CreatedAt(clock);
    EXPECT_EQ(save.DailyBonusAvailableAt, GameSave::JsonDateTime(clock.UtcNow()));

    ordered_json file = GameSaveJson::ToJson(save);
    // The date depends on the clock and was checked above, so it must not reach the zero-or-false
    // check below.
    file.erase("DailyBonusAvailableAt");
    for (const auto& [key, value] : file.items()) {
        if (key == "SoundsOn" || key == "MusicOn" || key == "HapticOn") {
            EXPECT_EQ(value, true) << key;
        } else if (key != "GameState") {
            // Both comparisons are needed: the JSON library does not treat the number 0 and false
            // as equal.
            EXPECT_TRUE(value == 0 || value == false) << key << " = " << value;
        }
    }
    // Compared as text so that the timer has to print as 0.0, a floating-point number, and not as
    // 0.
    EXPECT_EQ(file["GameState"].dump(),
              R"({"Cells":[],"Score":0,"TimeLeft":0.0,"BestTile":0,"MaxCount":0,"level":0})");
}

TEST(GameSaveJson, WriteReadWriteGivesTheSameBytes) {
    const std::string written = EveryFieldChanged().dump();
    // The plain json used here sorts its keys, so the order in the second text can come only from
    // Serialize. Equal bytes also mean that no value of the sample was clamped on the way in.
    const GameSave read = GameSaveJson::SaveFromJson(json::parse(written));
    EXPECT_EQ(GameSaveJson::Serialize(read), written);

    EXPECT_EQ(read.HardtotalAds, EveryFieldChanged()["HardtotalAds"].get<int>());
    EXPECT_EQ(read.PureChallengeBestTile(),
              EveryFieldChanged()["_PureChallengeBestTile"].get<int>());
    EXPECT_FALSE(read.SoundsOn);
    EXPECT_EQ(read.GameState.level, GameBoardLevel::Challenge);
    EXPECT_FLOAT_EQ(read.GameState.TimeLeft, 2.5f);
    ASSERT_EQ(read.GameState.Cells.size(), 3u);
    EXPECT_EQ(read.GameState.Cells[1], (GameState::CellState{7, true, false, false, true}));

    // A timer value that is not exact in binary must come back as the same float.
    GameSave save = read;
    save.GameState.TimeLeft = 0.1f;
    const std::string again = GameSaveJson::Serialize(save);
    EXPECT_EQ(GameSaveJson::SaveFromJson(json::parse(again)).GameState.TimeLeft, 0.1f);
    // A second pass must give the same text, or the timer would drift a little with each load and
    // save.
    EXPECT_EQ(GameSaveJson::Serialize(GameSaveJson::SaveFromJson(json::parse(again))), again);
}

// The tree a caller gets (the sim's dump) is built without the file's text, and must be the
// tree the JSON library reads from that text, down to how each value prints: the timer values
// whose shortest text is written with an exponent, negative counts, a far date, no cells.
TEST(GameSaveJson, TheTreeIsWhatTheFileTextReadsAs) {
    const GameSave changed = GameSaveJson::SaveFromJson(json::parse(EveryFieldChanged().dump()));
    // JSON has no spelling for NaN or infinity, so for the last two the tree must hold whatever
    // the written text reads as. A NaN kept as a number would fail the comparison below, as it is
    // not equal even to itself.
    const float timeLefts[] = {0.0001f,
                               1e-7f,
                               123456789.0f,
                               -0.0f,
                               2.5f,
                               3.0f,
                               1e20f,
                               -7.25f,
                               std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity()};
    for (const float timeLeft : timeLefts) {
        SCOPED_TRACE(timeLeft);
        GameSave save = changed;
        save.GameState.TimeLeft = timeLeft;
        // Set after the load, which would have raised a negative score to 0. Writing does not
        // clamp.
        save.EasyBestScore = -12;
        // The largest 64-bit count has to stay an integer throughout; a double is exact only up to
        // 2^53 and would round it.
        save.DailyBonusAvailableAt.value = std::numeric_limits<std::int64_t>::max();
        const ordered_json read = ordered_json::parse(GameSaveJson::Serialize(save));
        EXPECT_EQ(GameSaveJson::ToJson(save), read);
        // Equality alone is too weak here: it takes 3 and 3.0, or 0.0 and -0.0, as the same. The
        // printed text tells them apart.
        EXPECT_EQ(GameSaveJson::ToJson(save).dump(2), read.dump(2));
        EXPECT_EQ(GameSaveJson::ToJson(save.GameState).dump(), read["GameState"].dump());
    }
    GameSave empty;
    EXPECT_EQ(GameSaveJson::ToJson(empty).dump(2),
              ordered_json::parse(GameSaveJson::Serialize(empty)).dump(2));
}

// An older file lacks fields: each missing one takes its fresh default, the rest keep theirs.
TEST(GameSaveJson, EachMissingFieldKeepsItsDefault) {
    // No field of this record equals its default, so a value taken from the wrong side shows up
    // below.
    const ordered_json full = EveryFieldChanged();
    const ordered_json defaults = GameSaveJson::ToJson(GameSave{});
    for (const auto& key : kFieldOrder) {
        if (key == "DailyBonusAvailableAt") continue;  // its default is the moment of creation
        ordered_json partial = full;
        partial.erase(key);
        const ordered_json back =
            GameSaveJson::ToJson(GameSaveJson::SaveFromJson(json::parse(partial.dump())));
        for (const auto& other : kFieldOrder) {
            // Only the erased key is expected from the defaults. With GameState erased, that means
            // a whole default snapshot with no cells.
            const ordered_json& expected = other == key ? defaults[other] : full[other];
            EXPECT_EQ(back[other], expected) << "with " << key << " missing, " << other;
        }
    }
    json noDate = json::parse(full.dump());
    noDate.erase("DailyBonusAvailableAt");
    const GameSave fresh = CreatedAt(engine::ManualWallClock{});
    // The second argument supplies the value for what the file lacks, here the date of a record
    // just created.
    EXPECT_EQ(GameSaveJson::SaveFromJson(noDate, fresh).DailyBonusAvailableAt,
              fresh.DailyBonusAvailableAt);

    json noCells = json::parse(full.dump());
    // The same rule one level down: a gap inside the snapshot costs only that field, and the score
    // beside it stays 1234.
    noCells["GameState"].erase("Cells");
    noCells["GameState"].erase("TimeLeft");
    const GameState state = GameSaveJson::SaveFromJson(noCells).GameState;
    EXPECT_TRUE(state.Cells.empty());
    EXPECT_EQ(state.TimeLeft, 0.0f);
    EXPECT_EQ(state.Score, 1234);
}

TEST(GameSaveJson, UnknownNamesAreIgnored) {
    json file = json::parse(EveryFieldChanged().dump());
    // Unknown names are planted at three depths: the record, the snapshot and one cell. They are
    // dropped on the next write, and without a warning, since a file may well hold more names than
    // this code knows.
    file["FieldFromTheFuture"] = {{"nested", {1, 2, 3}}};
    file["GameState"]["Extra"] = "x";
    file["GameState"]["Cells"][0]["Glow"] = true;
    engine::LogCapture log;
    EXPECT_EQ(GameSaveJson::Serialize(GameSaveJson::SaveFromJson(file)),
              EveryFieldChanged().dump());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameSaveJson, ValuesOfTheWrongKindKeepTheirDefaultsWithAWarning) {
    json file = json::parse(EveryFieldChanged().dump());
    file["rewardScore"] = "lots";
    file["SoundsOn"] = 1;
    file["DailyBonusAvailableAt"] = 5;
    // A null is not the same as a missing name, yet it ends the same way: the score becomes 0, not
    // 1234.
    file["GameState"]["Score"] = nullptr;
    file["GameState"]["Cells"][0]["Value"] = "7";
    file["GameState"]["Cells"][1] = 12;
    engine::LogCapture log;
    const GameSave fresh = CreatedAt(engine::ManualWallClock{});
    const GameSave save = GameSaveJson::SaveFromJson(file, fresh);
    EXPECT_EQ(save.rewardScore, 0);
    EXPECT_TRUE(save.SoundsOn);
    EXPECT_EQ(save.DailyBonusAvailableAt, fresh.DailyBonusAvailableAt);
    EXPECT_EQ(save.GameState.Score, 0);
    ASSERT_EQ(save.GameState.Cells.size(), 3u);
    // Only the bad value is lost; the joints of the same cell are still read.
    EXPECT_EQ(save.GameState.Cells[0], (GameState::CellState{0, false, true, true, false}));
    // An entry that is no object becomes a default cell instead of being skipped, so the list
    // keeps its length of 3 and later cells keep their positions.
    EXPECT_EQ(save.GameState.Cells[1], GameState::CellState{});
    EXPECT_EQ(save.HardtotalAds, EveryFieldChanged()["HardtotalAds"].get<int>());
    EXPECT_EQ(CountLinesContaining(log, engine::LogLevel::Warning, "\"rewardScore\""), 1);
    // Two cells are bad, yet exactly one line carries this quoted name.
    EXPECT_EQ(CountLinesContaining(log, engine::LogLevel::Warning, "\"GameState.Cells\""), 1);

    // A snapshot or cell list of the wrong shape leaves the board empty.
    file["GameState"] = {1, 2};
    EXPECT_EQ(GameSaveJson::SaveFromJson(file).GameState, GameState{});
    // These braces build an object with the name Value, not a list holding one cell, so Cells has
    // the wrong shape.
    file["GameState"] = {{"Cells", {{"Value", 3}}}};
    EXPECT_TRUE(GameSaveJson::SaveFromJson(file).GameState.Cells.empty());
}

TEST(GameSaveJson, OutOfRangeValuesTakeTheNearestSoundOne) {
    struct Case {
        const char* snapshot;
        int value;
        int level;
        float timeLeft;
        int score;
    };
    // Tiles end at 16 and levels at 4, fractions are cut off (4.9 gives 4), and a negative timer
    // is kept. The limit has to be applied before narrowing to int: 99999999999 cut to 32 bits
    // would be 1215752191, a believable score, where the largest int is expected.
    const Case cases[] = {
        {R"({"Cells":[{"Value":17}],"level":9,"TimeLeft":1e300})", 16, 4,
         std::numeric_limits<float>::max(), 0},
        {R"({"Cells":[{"Value":-3}],"level":-1,"TimeLeft":-2.5})", 0, 0, -2.5f, 0},
        {R"({"Cells":[{"Value":4.9}],"level":2.0,"TimeLeft":"soon"})", 4, 2, 0.0f, 0},
        {R"({"Cells":[{"Value":99999999999}],"level":1,"Score":99999999999})", 16, 1, 0.0f,
         std::numeric_limits<int>::max()},
        {R"({"Cells":[{"Value":16}],"Score":-99999999999,"TimeLeft":null})", 16, 0, 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.snapshot);
        // Parsed without exceptions, so a typing slip in the table fails the check below with its
        // snapshot named in the trace.
        const json snapshot = json::parse(c.snapshot, nullptr, false);
        ASSERT_FALSE(snapshot.is_discarded());
        const GameState state = GameSaveJson::StateFromJson(snapshot);
        ASSERT_EQ(state.Cells.size(), 1u);
        EXPECT_EQ(state.Cells[0].Value, c.value);
        EXPECT_EQ(static_cast<int>(state.level), c.level);
        EXPECT_EQ(state.TimeLeft, c.timeLeft);
        EXPECT_EQ(state.Score, c.score);
    }
}

// Records from a damaged file are brought into their range before anything shows them: best
// tiles are tile values, scores and counts are never negative.
TEST(GameSaveJson, RecordsOutOfTheirRangeAreClampedOnLoad) {
    struct Case {
        const char* field;
        json stored;
        int loaded;
    };
    const Case cases[] = {
        {"_NormalBestTile", 2147483647, 16},
        {"_EasyBestTile", -4, 0},
        {"_HardBestTile", 16, 16},
        {"NormalBestScore", -1000000000, 0},
        {"HardMaxCount", -1, 0},
        {"rewardScore", -5, 0},
        {"totalMaxCount", -2147483648LL, 0},
        {"WildCardLeft", -3, 0},
        {"gameOverCount", -7, 0},
        {"EasyBestScore", 2147483647, 2147483647},
        {"language", -1, -1},  // not a record: the localization checks it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        json file = json::parse(EveryFieldChanged().dump());
        file[c.field] = c.stored;
        engine::LogCapture log;
        // Written out again so that the loaded value can be looked up by the name in the table.
        const json back = json::parse(GameSaveJson::Serialize(GameSaveJson::SaveFromJson(file)));
        EXPECT_EQ(back[c.field], c.loaded);
        // A stored value that was already in range, such as tile 16 or the largest int as a score,
        // must load without a warning; a changed one gives exactly one.
        const bool clamped = c.stored != json(c.loaded);
        EXPECT_EQ(CountLinesContaining(log, engine::LogLevel::Warning,
                                       std::string("\"") + c.field + "\""),
                  clamped ? 1 : 0);
    }
    // A snapshot on its own follows the same ranges as the record, so a best tile of 40 comes down
    // to 16.
    json snapshot = {{"Score", -20}, {"BestTile", 40}, {"MaxCount", -1}};
    const GameState state = GameSaveJson::StateFromJson(snapshot);
    EXPECT_EQ(state.Score, 0);
    EXPECT_EQ(state.BestTile, 16);
    EXPECT_EQ(state.MaxCount, 0);
}

TEST(GameSaveJson, DateIsAFileTimeCount) {
    using namespace std::chrono;
    const GameSave::JsonDateTime unixEpoch = system_clock::time_point{};
    // A file time counts steps of 100 ns from the start of 1601. From there to 1970 are 134774
    // days, or 11644473600 seconds, times ten million steps.
    EXPECT_EQ(unixEpoch.value, 116444736000000000LL);
    const GameSave::JsonDateTime y2000 =
        system_clock::time_point(sys_days{year{2000} / 1 / 1} + hours{12});
    // The first number is midnight of that day, and noon adds 12 hours of 3600 seconds in the same
    // steps.
    EXPECT_EQ(y2000.value, 125911584000000000LL + 12LL * 3600 * 10'000'000);

    GameSave save;
    save.DailyBonusAvailableAt = y2000;
    EXPECT_EQ(save.DailyBonusAvailableAtDT(), sys_days{year{2000} / 1 / 1} + hours{12});

    // A stored count beyond what the clock can hold saturates instead of overflowing.
    save.DailyBonusAvailableAt.value = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(save.DailyBonusAvailableAtDT(), system_clock::time_point::max());
    // At this end the shift from 1601 to 1970 alone would overflow 64 bits, so the range has to be
    // checked before the subtraction.
    save.DailyBonusAvailableAt.value = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(save.DailyBonusAvailableAtDT(), system_clock::time_point::min());
}

}  // namespace
}  // namespace tilerise
