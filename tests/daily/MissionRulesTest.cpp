/*
 * Checks the rules of the daily missions and the achievements on small hand-made data, without a
 * running game, and then the loading of their data files. Each fixture's Start plays an app
 * start-up: the old region goes, its preferences are saved, and a new store and region read the
 * same file, so progress passes from one start to the next through preferences.json. Tests change
 * or damage stored values between two starts and then look both at the region and at the file. The
 * mission tests also set the wall date and the random seed, which decide when a list is drawn and
 * what it holds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/TempFolder.h"
#include "daily/AchievementRegion.h"
#include "daily/DailyMissionRegion.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace tilerise {
namespace {
using namespace std::chrono;
using nlohmann::json;

// Progress and the two flags keep their defaults, so the mission starts open.
DailyMissionInfor Mission(int id, std::string desc, int target) {
    DailyMissionInfor m;
    m.id = id;
    m.desc = std::move(desc);
    m.targetValue = target;
    m.rewards = {{UpgradeType::WildCard, 1}};
    return m;
}

// Six pools of one mission each; the play pool has `playPool` missions, ids 0 up.
DailyMissionData Pools(int playPool = 1, std::string boosterText = "使用3次炸弹") {
    DailyMissionData data;
    // The position of a group is its slot in the day's list, and the tests below address missions
    // by that slot: 1 is the score, 2 the play mission, 3 the booster, 5 the count of completed
    // missions.
    data.groups.resize(DailyMissionData::SlotCount);
    data.groups[0].infors = {Mission(0, "合成1次16", 1)};
    // The target of 10, not the number in the text, is what counts: a report of 4 leaves the
    // mission open, and 8 then 7 go past it.
    data.groups[1].infors = {Mission(0, "获得500分", 10)};
    for (int i = 0; i < playPool; ++i) data.groups[2].infors.push_back(Mission(i, "开始1局", 1));
    data.groups[3].infors = {Mission(0, boosterText, 3)};
    data.groups[4].infors = {Mission(0, "观看1次视频", 1)};
    data.groups[5].infors = {Mission(0, "完成3个任务", 3)};
    return data;
}

// Log lines that mention `text`.
int Mentions(const engine::LogCapture& log, std::string_view text) {
    // Counts lines, not occurrences: a line that holds the text twice adds 1. The tests use it to
    // show that a problem is logged exactly once.
    int n = 0;
    for (const engine::LogLine& line : log.Lines())
        n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// Noon unless a test says otherwise; hour 0 is the first moment of the date, for tests of the
// change of day.
engine::WallClock::LocalTime Day(int y, unsigned m, unsigned d, int hour = 12) {
    return engine::WallClock::LocalTime(local_days(year(y) / m / d).time_since_epoch() +
                                        hours(hour));
}

// Missions over a preference file of a test's own; each Start is an app start-up.
class MissionRulesTest : public ::testing::Test {
  protected:
    // With the same date as before, or an earlier one, the stored list is kept, so `data` and
    // `seed` show in the missions only when the start draws a new list.
    void Start(engine::WallClock::LocalTime now, DailyMissionData data = Pools(),
               bool challengeUnlocked = false, std::uint32_t seed = 1) {
        // The region was built on the old store, so it goes before that store is replaced. The
        // save comes before the new store opens the file; otherwise values a test has just set
        // would not reach this start.
        missions.reset();
        if (preferences) preferences->Save();
        preferences = std::make_unique<engine::PreferenceStore>(folder / "preferences.json");
        // Date and seed must be in place before Init, which compares the date with the stored one
        // and may draw the list.
        wall.SetLocal(now);
        random.Seed(seed);
        missions =
            std::make_unique<DailyMissionRegion>(std::move(data), *preferences, wall, random);
        missions->Init(challengeUnlocked);
        // Writes out what Init stored, so File and StoredList can be read right after a start.
        preferences->Save();
    }
    json File() { return json::parse(*engine::ReadFile(folder / "preferences.json")); }
    // The list is JSON text held in a string of the preferences JSON, hence two parses. The
    // ordered type keeps the fields as they were written, so a dump can be compared byte for byte.
    nlohmann::ordered_json StoredList() {
        return nlohmann::ordered_json::parse(
            File()["string"]["daily_mission_save"].get<std::string>());
    }

    // Members are destroyed from the last to the first: the region goes before the store, clock
    // and random source it was built on, and the folder goes last.
    TempFolder folder;
    engine::ManualWallClock wall;
    engine::Random random;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<DailyMissionRegion> missions;
};

TEST_F(MissionRulesTest, TheListIsDrawnOnALaterDayOnlyAndKeptWithItsProgressOtherwise) {
    Start(Day(2026, 3, 9));
    json file = File();
    EXPECT_EQ(file["string"]["last_date"], "03/09/2026");
    nlohmann::ordered_json list = StoredList();
    ASSERT_EQ(list["Infors"].size(), 6u);
    // The reward's type is stored as the number of the enumerator, 1 for WildCard, so renumbering
    // UpgradeType would change the meaning of lists already saved.
    EXPECT_EQ(list["Infors"][1].dump(),
              R"({"id":0,"desc":"获得500分","targetValue":10,"currValue":0,)"
              R"("rewards":[{"type":1,"value":1}],"isComplete":false,"isClaim":false})");

    missions->UpdateMission(1, 4);
    preferences->Save();
    EXPECT_EQ(StoredList()["Infors"][1]["currValue"], 4);

    Start(Day(2026, 3, 9, 23));
    EXPECT_EQ(missions->today.Infors[1].currValue, 4) << "a restart the same day";
    // 2 March is before the stored 9 March. The stored date stays at the 9th too, so putting the
    // clock right again does not draw a second list for that day.
    Start(Day(2026, 3, 2));
    EXPECT_EQ(missions->today.Infors[1].currValue, 4) << "a clock set back keeps the list";
    EXPECT_EQ(File()["string"]["last_date"], "03/09/2026");
    // Midnight is enough: the calendar date decides, not 24 hours since the last draw.
    Start(Day(2026, 3, 10, 0));
    EXPECT_EQ(missions->today.Infors[1].currValue, 0) << "the next day draws anew";
    EXPECT_EQ(File()["string"]["last_date"], "03/10/2026");
}

TEST_F(MissionRulesTest, AReportCompletesAtTheTargetCountsInTheLastSlotAndThenChangesNothing) {
    Start(Day(2026, 3, 9));
    missions->UpdateMission(1, 8);
    int changes = 0;
    auto sub = missions->OnMissionChanged.Subscribe([&](int) { ++changes; });
    // 8 + 7 is 15, which is held at the target of 10. Reaching it completes the mission and adds 1
    // to the last slot.
    missions->UpdateMission(1, 7);
    const DailyMissionInfor& score = missions->today.Infors[1];
    EXPECT_EQ(score.currValue, 10);
    EXPECT_TRUE(score.isComplete);
    EXPECT_EQ(missions->today.Infors[5].currValue, 1);
    EXPECT_TRUE(missions->HasClaimable());
    // Saving clears the dirty mark, so the check further down sees only what the next report does.
    preferences->Save();
    const std::string stored = File()["string"]["daily_mission_save"];

    // Starts the count afresh: from here a report on a completed mission must raise no event, add
    // nothing to the last slot and leave the store unchanged.
    changes = 0;
    missions->UpdateMission(1, 3);
    EXPECT_EQ(score.currValue, 10);
    EXPECT_EQ(missions->today.Infors[5].currValue, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(preferences->Dirty()) << "nothing to write";

    // Completing three missions completes the last slot, which counts itself once.
    missions->UpdateMission(0, 1);
    // Slot 1 was complete already, so slots 0 and 4 bring the last slot to 3, its target.
    missions->UpdateMission(4, 1);
    EXPECT_TRUE(missions->today.Infors[5].isComplete);
    EXPECT_EQ(missions->today.Infors[5].currValue, 3);
    missions->Claimed(1);
    preferences->Save();
    EXPECT_EQ(StoredList()["Infors"][1]["isClaim"], true);
    EXPECT_NE(File()["string"]["daily_mission_save"], stored);
}

// While locked, a pool of 6 offers ids 0 to 2 and, once unlocked, 0 to 5. A pool of 1 still offers
// its one mission, although half of 1 rounds down to 0.
TEST_F(MissionRulesTest, ThePlayPoolIsHalvedWhileChallengeIsLocked) {
    struct Case {
        int pool;
        bool unlocked;
        int highestId;
    };
    // Runs on through all three cases, because only a later date draws a new list: 3 times 60
    // starts use 180 different days.
    int day = 0;
    for (const Case c : {Case{6, false, 2}, Case{6, true, 5}, Case{1, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.pool << " " << c.unlocked);
        int highest = -1;
        // Sixty fixed seeds give the highest permitted id many chances to come up, and give the
        // same draws on every run.
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            Start(Day(2026, 1, 1) + days(++day), Pools(c.pool), c.unlocked, seed);
            highest = std::max(highest, missions->today.Infors[2].id);
            // The flag follows the drawn mission's id: ids above 2 turn it on, so it stays off in
            // the locked cases.
            EXPECT_EQ(missions->dailyMode, missions->today.Infors[2].id > 2);
        }
        EXPECT_EQ(highest, c.highestId);
    }
}

TEST_F(MissionRulesTest, TheBoosterMissionCountsTheBoosterItsTextNames) {
    struct Case {
        const char* text;
        UpgradeType type;
    };
    // Each case starts on a later day, so its own text is drawn instead of the list kept from the
    // case before.
    unsigned day = 1;
    // The last text names none of the three boosters and falls back to PauseTime.
    for (const Case c :
         {Case{"使用3次炸弹", UpgradeType::DeleteRow}, Case{"使用3次百搭卡", UpgradeType::WildCard},
          Case{"使用3次暂停时间", UpgradeType::PauseTime},
          Case{"Use a swap card", UpgradeType::PauseTime}}) {
        SCOPED_TRACE(c.text);
        Start(Day(2026, 3, day++), Pools(1, c.text));
        ASSERT_EQ(missions->dailyType, c.type);
        // ChangeCard is the type of none of the cases, not even of the swap card text, so the
        // count below is 1 and not 2.
        missions->UpgradeUsed(UpgradeType::ChangeCard);
        missions->UpgradeUsed(c.type);
        EXPECT_EQ(missions->today.Infors[3].currValue, 1);
    }
}

TEST_F(MissionRulesTest, DamagedStoredValuesDrawANewListWithOneWarning) {
    struct Case {
        const char* key;
        std::string value;
        const char* warning;
    };
    // Sound JSON with five missions where six slots are needed: a list of the wrong length is
    // refused as a whole.
    const std::string five = [] {
        MissionToday today;
        today.Infors.assign(5, Mission(0, "x", 1));
        return today.ToJson();
    }();
    // 02/30/2026 has the right shape but is no day of the calendar. With a bad date the stored
    // list is dropped as well, though it is itself readable.
    for (const Case& c : {Case{"last_date", "9 March 2026", "\"last_date\""},
                          Case{"last_date", "02/30/2026", "\"last_date\""},
                          Case{"daily_mission_save", "{\"Infors\": [", "daily_mission_save"},
                          Case{"daily_mission_save", five, "daily_mission_save"}}) {
        SCOPED_TRACE(c.value);
        Start(Day(2026, 3, 9));
        missions->UpdateMission(1, 4);
        preferences->SetInt("other", 7);
        preferences->SetString(c.key, c.value);
        preferences->Save();
        // Opened after the first start, so it holds only the lines of the start that meets the
        // damage.
        engine::LogCapture log;
        // The same day again: with readable values the progress of 4 would be kept, so the 0 below
        // proves a new draw.
        Start(Day(2026, 3, 9));
        EXPECT_EQ(Mentions(log, c.warning), 1);
        EXPECT_EQ(missions->today.Infors.size(), 6u);
        EXPECT_EQ(missions->today.Infors[1].currValue, 0);
        EXPECT_EQ(File()["int"]["other"], 7) << "everything else is kept";
        EXPECT_EQ(StoredList()["Infors"].size(), 6u);
    }
}

TEST(MissionDate, TheStoredDateIsMonthDayYearWhateverTheLanguage) {
    EXPECT_EQ(DailyMissionRegion::FormatDate(year(2026) / 12 / 3), "12/03/2026");
    EXPECT_EQ(DailyMissionRegion::ParseDate("12/03/2026"), year(2026) / 12 / 3);
    // Month and day need two digits and slashes between them; 13 is no month, and year 0 is
    // refused although chrono itself accepts it.
    for (const char* bad : {"", "2026-12-03", "03.12.2026", "13/01/2026", "1/3/2026", "12/03/0000"})
        EXPECT_FALSE(DailyMissionRegion::ParseDate(bad)) << bad;
}

// The stored list keeps the bytes of the JSON library's compact form (players' files hold it),
// whatever a description holds, and reads back as it was.
TEST(MissionToday, TheStoredListIsCompactJsonAndReadsBack) {
    // Builds the expected text with the JSON library, field by field. The order of the fields here
    // is part of the stored form.
    auto reference = [](const MissionToday& today) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const DailyMissionInfor& m : today.Infors) {
            nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
            for (const Reward& r : m.rewards)
                rewards.push_back({{"type", static_cast<int>(r.type)}, {"value", r.value}});
            list.push_back({{"id", m.id},
                            {"desc", m.desc},
                            {"targetValue", m.targetValue},
                            {"currValue", m.currValue},
                            {"rewards", std::move(rewards)},
                            {"isComplete", m.isComplete},
                            {"isClaim", m.isClaim}});
        }
        return nlohmann::ordered_json{{"Infors", std::move(list)}}.dump();
    };
    // Holds what a writer must escape (quotes, backslash, newline, tab, a control character)
    // beside what it passes through as it is (0x7f and text beyond ASCII).
    DailyMissionInfor odd = Mission(-3, "say \"合成\"\\ \n\t\x01 \x7f é", 1000000);
    // The lowest int, written as a subtraction because 2147483648 does not fit an int.
    odd.currValue = -2147483647 - 1;
    odd.rewards = {};
    odd.isComplete = true;
    DailyMissionInfor many = Mission(5, "", 7);
    many.rewards = {{UpgradeType::ChangeCard, 3}, {UpgradeType::PauseTime, 0}};
    many.isClaim = true;
    MissionToday six;
    six.Infors.assign(DailyMissionData::SlotCount, many);
    six.Infors[2] = odd;
    // No mission, one, and six with the odd one in the middle: this covers the empty list and the
    // commas between entries.
    for (const MissionToday& today : {MissionToday{}, MissionToday{{odd}}, six}) {
        SCOPED_TRACE(reference(today));
        EXPECT_EQ(today.ToJson(), reference(today));
    }
    six.Infors[2].currValue = 999999;  // a stored count is never below 0
    std::string error;
    const std::optional<MissionToday> back = MissionToday::FromJson(six.ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Infors, six.Infors);
}

// --- achievements -------------------------------------------------------------------------

AchievementInfor Ladder(const std::string& key, std::vector<int> targets) {
    // Each tier's id is its position, and the ladder's own `id` is the position of the current
    // tier.
    AchievementInfor a;
    a.key = key;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        AchievementElement tier;
        tier.id = static_cast<int>(i);
        tier.desc = "tier " + std::to_string(i);
        tier.targetValue = targets[i];
        tier.rewards = {{UpgradeType::DeleteRow, 1}};
        a.groups.push_back(tier);
    }
    return a;
}

class AchievementRulesTest : public ::testing::Test {
  protected:
    void Start(std::vector<AchievementInfor> ladders = {Ladder("0", {1, 2}),
                                                        Ladder("5", {10, 50, 100})}) {
        // Same order as for the missions: region first, then save, then a new store on the same
        // file.
        achievements.reset();
        if (preferences) preferences->Save();
        preferences = std::make_unique<engine::PreferenceStore>(folder / "preferences.json");
        AchievementData data;
        data.achievementInfors = std::move(ladders);
        achievements = std::make_unique<AchievementRegion>(std::move(data), *preferences, clock);
        achievements->Init();
    }
    std::string Stored(const std::string& key) {
        // Saves first, so a change still waiting in the store is seen; "(none)" stands for a key
        // with no entry.
        preferences->Save();
        const json file = json::parse(*engine::ReadFile(folder / "preferences.json"));
        return file["string"].value("achievement_" + key, std::string("(none)"));
    }
    // The key must belong to a ladder of this start. The reference is good until the next Start,
    // which replaces the region.
    AchievementInfor& A(const std::string& key) { return *achievements->Find(key); }

    TempFolder folder;
    engine::ManualClock clock;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<AchievementRegion> achievements;
};

TEST_F(AchievementRulesTest, TheCounterCarriesOverToTheNextTierAndTheLastClaimEndsTheLadder) {
    Start();
    EXPECT_EQ(Stored("5"), "(none)") << "a fresh install writes nothing until a report";
    // Stored as tier, total and claimed flag. The total keeps all 55, while the shown value stops
    // at the first tier's target of 10. The unknown key on the next line is ignored.
    achievements->SetAchievement("5", 55);
    achievements->SetAchievement("unknown", 5);
    EXPECT_EQ(Stored("5"), "0|55|False");
    EXPECT_EQ(A("5").Current().currValue, 10);
    EXPECT_TRUE(A("5").Current().isComplete);

    // A claim moves to the next tier and keeps the total: 55 already covers 50, so a second reward
    // waits at once. The claim after it leads to 55 of 100.
    achievements->CompleteAchievement("5");
    EXPECT_EQ(Stored("5"), "1|55|False");
    EXPECT_TRUE(A("5").Current().isComplete) << "tier 1 (50) is complete at once";
    EXPECT_TRUE(achievements->HasClaimable());
    achievements->CompleteAchievement("5");
    EXPECT_EQ(A("5").Current().currValue, 55);
    EXPECT_EQ(A("5").Current().targetValue, 100);
    EXPECT_FALSE(A("5").Current().isComplete);

    // 55 + 45 reaches 100 exactly. After the last tier there is nothing to move to, so the tier
    // stays 2 and the flag turns True, which is what marks the ladder as ended.
    achievements->SetAchievement("5", 45);
    achievements->CompleteAchievement("5");
    EXPECT_EQ(Stored("5"), "2|100|True");
    EXPECT_TRUE(A("5").IsEnding());
    achievements->SetAchievement("5", 10);
    EXPECT_EQ(A("5").totalValue, 100) << "an ended achievement no longer counts";
    EXPECT_FALSE(achievements->HasClaimable());
}

TEST_F(AchievementRulesTest, AClaimedTierThatIsNotTheLastMovesOnAtStartUp) {
    Start();
    // Ladder "5" has tiers after 0, so this start moves it to tier 1 with its 12 points; tier 1 is
    // the last of ladder "0".
    preferences->SetString("achievement_5", "0|12|True");
    preferences->SetString("achievement_0", "1|7|True");
    Start();
    EXPECT_EQ(A("5").id, 1);
    EXPECT_EQ(A("5").Current().currValue, 12);
    EXPECT_FALSE(A("5").Current().isClaim);
    EXPECT_EQ(A("0").id, 1) << "the last tier stays, claimed";
    EXPECT_TRUE(A("0").IsEnding());
}

TEST_F(AchievementRulesTest, PlayTimeCountsWholeMinutesSinceTheLastCount) {
    // Targets far above the minutes counted here, so no tier completes during the test.
    Start({Ladder("0", {100, 200})});
    clock.Tick(179.0);
    achievements->CountPlayTime(true);
    EXPECT_EQ(A("0").totalValue, 2) << "179 s count 2 minutes, the other 59 s are dropped";
    clock.Tick(59.0);
    achievements->CountPlayTime(true);
    EXPECT_EQ(A("0").totalValue, 2) << "59 s make no minute";
    // The count at 59 s added nothing but still moved the starting point. Otherwise 59 + 61 = 120
    // s would add 2 minutes here, and the total would be 4 instead of 3.
    clock.Tick(61.0);
    achievements->CountPlayTime(false);
    EXPECT_EQ(A("0").totalValue, 3);
    EXPECT_EQ(Stored("0"), "0|3|False");
}

TEST_F(AchievementRulesTest, ADamagedEntryNamesItsKeyAndLeavesTheOthersAlone) {
    struct Case {
        std::string stored;
        int tier, total;
    };
    // Too few fields, a tier that is no number, a negative tier and too many fields all reset the
    // entry. A tier past the end is brought back to the last one, 2, and keeps its total of 57.
    for (const Case& c : {Case{"2|57", 0, 0}, Case{"x|5|False", 0, 0}, Case{"-1|5|False", 0, 0},
                          Case{"9|57|False", 2, 57}, Case{"1|2|3|False", 0, 0}}) {
        SCOPED_TRACE(c.stored);
        Start();
        // A sound neighbour, which must come through each case unchanged.
        preferences->SetString("achievement_0", "1|1|False");
        preferences->SetString("achievement_5", c.stored);
        engine::LogCapture log;
        Start();
        EXPECT_EQ(Mentions(log, "\"achievement_5\""), 1);
        EXPECT_EQ(A("5").id, c.tier);
        EXPECT_EQ(A("5").totalValue, c.total);
        EXPECT_EQ(A("0").id, 1);
        EXPECT_EQ(A("0").totalValue, 1);
    }
}

// --- the data files -------------------------------------------------------------------------

TEST(MissionData, TheShippedFilesLoad) {
    std::string error;
    const auto missions = DailyMissionData::Load(TILERISE_DATA_DIR "/missions.json", error);
    ASSERT_TRUE(missions) << error;
    // Ids above 2 set dailyMode, so in the shipped play pool exactly those missions must have this
    // word in their text. Reordering the file would break the link.
    for (const DailyMissionInfor& m : missions->groups[2].infors)
        EXPECT_EQ(m.desc.find("挑战") != std::string::npos, m.id > 2) << m.desc;
    const auto achievements = AchievementData::Load(TILERISE_DATA_DIR "/achievements.json", error);
    ASSERT_TRUE(achievements) << error;
    EXPECT_EQ(achievements->achievementInfors.size(), 12u);
}

TEST(MissionData, ABadFileIsAClearErrorNamingTheField) {
    TempFolder folder;
    const json mission = {{"id", 0},
                          {"desc", "x"},
                          {"targetValue", 1},
                          {"rewards", {{{"type", "WildCard"}, {"value", 1}}}}};
    // A sound file but for the number of groups; each case below spoils one thing in it.
    auto pools = [&](int count) {
        json groups = json::array();
        for (int i = 0; i < count; ++i) groups.push_back({{"infors", {mission}}});
        return json{{"groups", groups}};
    };
    json emptyGroup = pools(6);
    emptyGroup["groups"][4]["infors"] = json::array();
    json badReward = pools(6);
    badReward["groups"][1]["infors"][0]["rewards"][0]["type"] = "Dynamite";
    json lastTooFar = pools(6);
    // The last slot counts completed missions and has only five others beside it, so a target of 6
    // is refused.
    lastTooFar["groups"][5]["infors"][0]["targetValue"] = 6;
    struct Case {
        json file;
        const char* error;
    };
    for (const Case& c :
         {Case{pools(5), "field 'groups'"}, Case{emptyGroup, "groups[4]: field 'infors'"},
          Case{badReward, "groups[1].infors[0]: rewards[0]: field 'type'"},
          Case{lastTooFar, "groups[5].infors[0]: field 'targetValue'"}}) {
        // The stream is a temporary that closes at the end of the statement, so the whole file is
        // on disk before Load reads it.
        std::ofstream(folder / "missions.json") << c.file.dump();
        std::string error;
        EXPECT_FALSE(DailyMissionData::Load(folder / "missions.json", error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // The unspoiled file loads, which shows that each refusal above came from its one change.
    std::ofstream(folder / "missions.json") << pools(6).dump();
    EXPECT_TRUE(DailyMissionData::Load(folder / "missions.json", error)) << error;
}

TEST(AchievementDataFile, ABadFileIsAClearErrorNamingTheField) {
    TempFolder folder;
    // Keys run from "0" up, each with two tiers whose targets rise from 10 to 20.
    auto ladders = [](int count) {
        json list = json::array();
        for (int k = 0; k < count; ++k)
            list.push_back({{"key", std::to_string(k)},
                            {"groups",
                             {{{"id", 0},
                               {"desc", "x"},
                               {"targetValue", 10},
                               {"rewards", {{{"type", "WildCard"}, {"value", 1}}}}},
                              {{"id", 1},
                               {"desc", "y"},
                               {"targetValue", 20},
                               {"rewards", {{{"type", "DeleteRow"}, {"value", 2}}}}}}}});
        return json{{"achievementInfors", list}};
    };
    json falling = ladders(12);
    // The second tier now asks for less than the first tier's 10; targets may not fall along a
    // ladder.
    falling["achievementInfors"][3]["groups"][1]["targetValue"] = 5;
    json twice = ladders(12);
    // This also leaves key "11" missing, yet the error reported is the repeated key.
    twice["achievementInfors"][11]["key"] = "4";
    struct Case {
        json file;
        const char* error;
    };
    // Eleven ladders end at key "10", so the missing one is named.
    for (const Case& c : {Case{ladders(11), "no achievement has key \"11\""},
                          Case{falling, "achievementInfors[3].groups[1]: field 'targetValue'"},
                          Case{twice, "key \"4\" comes twice"}}) {
        std::ofstream(folder / "achievements.json") << c.file.dump();
        std::string error;
        EXPECT_FALSE(AchievementData::Load(folder / "achievements.json", error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tilerise
