/*
 * Checks that timer data with one bad entry is refused as a whole, with an error that leads to
 * that entry, and that full dates are written and read in a single pattern. FromJson checks the
 * form of the data, and Load puts the file's path before the message for its content. HasGameKeys
 * is a separate step after loading, so data can be well formed and still lack a key the game
 * needs. Messages are compared whole, so rewording one in the loader fails these tests.
 */
#include "daily/TimeCtrl/TimerData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "common/TempFolder.h"
#include "daily/TimeCtrl/FullDateText.h"
#include "daily/TimeCtrl/TimeCtrlKeyScript.h"

namespace tilerise {
namespace {
using nlohmann::json;

TEST(TimerData, TheShippedFileHoldsEveryKeyOfTheGame) {
    std::string error;
    const auto data = TimerData::Load(std::string(TILERISE_DATA_DIR) + "/timers.json", error);
    // Ends the test when loading fails, because the lines below dereference data.
    ASSERT_TRUE(data) << error;
    EXPECT_TRUE(TimeCtrlKeyScript::HasGameKeys(*data, error)) << error;
    // The daily bonus offers one claim and one double claim a day.
    EXPECT_EQ(data->FindInt("SignRefresh")->refreshValue, 1);
    EXPECT_EQ(data->FindInt("DoubleRefresh")->refreshValue, 1);
}

TEST(TimerData, ABadEntryNamesTheListTheEntryAndTheField) {
    // The list floatDailyRefreshes is left out, which is allowed and reads as an empty list, as
    // the end of this test checks.
    const json good = {
        {"intDailyRefreshes", {{{"key", "A"}, {"refreshValue", 1}}}},
        {"countdowns", {{{"key", "C"}, {"allSeconds", 60}, {"isInitDefault", false}}}}};
    struct Case {
        const char* change;
        json file;
        std::string error;
    };
    // Replaces one whole list in a copy of good, so the other lists stay valid and the error can
    // only come from the list named.
    auto with = [&](const char* list, json entries) {
        json file = good;
        file[list] = std::move(entries);
        return file;
    };
    // Entries count from 0, so a repeated key is reported at entry 1 and points back to entry 0.
    // 3000000000 is whole but above 2147483647, so it gets the 32-bit message rather than the one
    // for 1.5.
    const std::vector<Case> cases = {
        {"a repeated key",
         with("intDailyRefreshes",
              {{{"key", "A"}, {"refreshValue", 1}}, {{"key", "A"}, {"refreshValue", 2}}}),
         "intDailyRefreshes[1]: key 'A' is already used by entry 0"},
        {"a missing field", with("countdowns", {{{"key", "C"}, {"allSeconds", 60}}}),
         "countdowns[0]: field 'isInitDefault' is missing"},
        {"an empty key", with("intDailyRefreshes", {{{"key", ""}, {"refreshValue", 1}}}),
         "intDailyRefreshes[0]: field 'key' must be a text that is not empty"},
        {"a fraction", with("intDailyRefreshes", {{{"key", "A"}, {"refreshValue", 1.5}}}),
         "intDailyRefreshes[0]: field 'refreshValue' must be a whole number"},
        {"too big", with("intDailyRefreshes", {{{"key", "A"}, {"refreshValue", 3000000000LL}}}),
         "intDailyRefreshes[0]: field 'refreshValue' must be a 32-bit whole number"},
        {"a negative length",
         with("countdowns", {{{"key", "C"}, {"allSeconds", -1}, {"isInitDefault", true}}}),
         "countdowns[0]: field 'allSeconds' must be from 0 to 31622400 seconds"},
        {"not a list", with("floatDailyRefreshes", json::object()),
         "field 'floatDailyRefreshes' must be a list"},
        {"not an entry", with("floatDailyRefreshes", {7}),
         "floatDailyRefreshes[0]: must be an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TimerData::FromJson(c.file, error)) << c.change;
        EXPECT_EQ(error, c.error) << c.change;
    }
    std::string error;
    const auto data = TimerData::FromJson(good, error);
    ASSERT_TRUE(data) << error;
    EXPECT_TRUE(data->floatDailyRefreshes.empty());
    // Parsing accepts the keys 'A' and 'C'; only this call asks for the game's own, and it fills
    // error itself.
    EXPECT_FALSE(TimeCtrlKeyScript::HasGameKeys(*data, error));
    EXPECT_EQ(error, "intDailyRefreshes: the game needs an entry with key 'SignRefresh'");
}

TEST(TimerData, AFileThatIsNotJsonIsNamed) {
    TempFolder folder;
    // The unnamed stream closes at the end of the statement, so the text is on the disk before
    // Load reads it.
    std::ofstream(folder / "timers.json") << "{\"countdowns\": [";
    std::string error;
    EXPECT_FALSE(TimerData::Load(folder / "timers.json", error));
    EXPECT_EQ(error, (folder / "timers.json").string() + ": not a JSON object");
    // Opening the stream again empties the file first. This entry lacks two fields, and only
    // allSeconds is reported.
    std::ofstream(folder / "timers.json") << R"({"countdowns": [{"key": "C"}]})";
    EXPECT_FALSE(TimerData::Load(folder / "timers.json", error));
    EXPECT_EQ(error,
              (folder / "timers.json").string() + ": countdowns[0]: field 'allSeconds' is missing");
}

TEST(FullDateText, WritesAndReadsOnePatternOnly) {
    using namespace std::chrono;
    const local_seconds evening = local_days{year{2026} / December / 23} + 20h;
    EXPECT_EQ(FullDateText::Format(evening), "Wednesday, 23 December 2026 20:00:00");
    EXPECT_EQ(FullDateText::Format(local_days{year{2028} / February / 29} + 7h + 5min + 9s),
              "Tuesday, 29 February 2028 07:05:09");
    EXPECT_EQ(FullDateText::Parse("Wednesday, 23 December 2026 20:00:00"), evening);
    // Parsing is strict: the weekday must match the date, the month must be written out, the day
    // must exist, hours stop at 23, and a trailing space is refused.
    for (const char* bad :
         {"Thursday, 23 December 2026 20:00:00", "Wednesday, 23 Dec 2026 20:00:00",
          "Wednesday, 31 November 2026 20:00:00", "Wednesday, 23 December 2026 24:00:00",
          "Wednesday, 23 December 2026 20:00", "Wednesday, 23 December 2026 20:00:00 ",
          "23/12/2026 20:00:00", ""})
        EXPECT_FALSE(FullDateText::Parse(bad)) << bad;
}

}  // namespace
}  // namespace tilerise
