// The ladder's rungs, the best-tile bundles and the shop's prices as data files: the shipped
// ones load, a bad one names the file and the field, and the game goes on without that part.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/Game.h"
#include "common/BoardLayout.h"
#include "common/TempFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "progress/LevelsData.h"
#include "progress/RewardData.h"
#include "progress/ShopPrices.h"
#include "state/SaveManager.h"

namespace tilerise::test {
namespace {

namespace fs = std::filesystem;

// Each result is asserted before it is dereferenced, since a refused file yields no value. The
// rung count is a lower bound, so the ladder can grow without a change here.
TEST(RewardFilesTest, TheShippedFilesLoad) {
    std::string error;
    const auto rungs = LevelsData::Load(fs::path(TILERISE_DATA_DIR) / "levels.json", error);
    ASSERT_TRUE(rungs) << error;
    EXPECT_GE(rungs->size(), 10u);
    const auto bundles = RewardData::Load(fs::path(TILERISE_DATA_DIR) / "rewards.json", error);
    ASSERT_TRUE(bundles) << error;
    const auto prices = ShopPrices::Load(fs::path(TILERISE_DATA_DIR) / "shop.json", error);
    ASSERT_TRUE(prices) << error;
    EXPECT_GT(prices->Price(UpgradeType::DeleteRow), 0);
}

// Each bad file is refused with the file's name and what is wrong with which field.
TEST(RewardFilesTest, ABadFileNamesTheFileAndTheField) {
    using Loader = std::function<bool(const fs::path&, std::string&)>;
    // The three loaders return different types. Wrapping each to report only whether a value came
    // back lets one table of cases drive them all.
    const Loader levels = [](const fs::path& f, std::string& e) {
        return LevelsData::Load(f, e).has_value();
    };
    const Loader rewards = [](const fs::path& f, std::string& e) {
        return RewardData::Load(f, e).has_value();
    };
    const Loader shop = [](const fs::path& f, std::string& e) {
        return ShopPrices::Load(f, e).has_value();
    };
    std::string bundles;  // a valid bundle for every tile from 9 to 16
    // Each bundle begins with a comma so that the list can follow a hand-written first bundle.
    // With tiles 9 to 16 valid, the first bundle is the only cause of a refusal. The case without
    // tile 8 drops the leading comma with substr(1).
    for (int tile = 9; tile <= 16; ++tile)
        bundles += R"(,{"level":)" + std::to_string(tile) +
                   R"(,"rewards":[{"type":"WildCard","value":1}]})";
    struct Case {
        const Loader* load;
        std::string text;
        const char* says;
    };
    // The expected text is matched anywhere in the message, and indexes count from 0: the second
    // rung, which lacks its reward, is rungs[1]. In the repeat case the hand-written 9 is
    // level[0], so the generated 9 after it, level[1], is the one reported.
    const Case cases[] = {
        {&levels, "", "not a JSON object"},
        {&levels, R"({"rungs":[{"requiredScore":100,"reward":"WildCard1x"})", "not a JSON object"},
        {&levels, R"({"rungs":[]})", "field 'rungs' must be a list of at least one rung"},
        {&levels, R"({"rungs":[{"requiredScore":-5,"reward":"WildCard1x"}]})",
         "rungs[0]: field 'requiredScore' must be a whole number from 0"},
        {&levels, R"({"rungs":[{"requiredScore":10.5,"reward":"WildCard1x"}]})",
         "rungs[0]: field 'requiredScore' must be a whole number"},
        {&levels, R"({"rungs":[{"requiredScore":10,"reward":"WildCard1x"},{"requiredScore":20}]})",
         "rungs[1]: field 'reward' must be one of"},
        {&rewards,
         R"({"level":[{"level":8,"rewards":[{"type":"Hammer","value":1}]})" + bundles + "]}",
         "level[0].rewards[0]: field 'type' must be one of"},
        {&rewards,
         R"({"level":[{"level":8,"rewards":[{"type":"WildCard","value":0}]})" + bundles + "]}",
         "level[0].rewards[0]: field 'value' must be a whole number from 1 to 99"},
        {&rewards,
         R"({"level":[{"level":17,"rewards":[{"type":"WildCard","value":1}]})" + bundles + "]}",
         "level[0]: field 'level' must be a whole number from 8 to 16"},
        {&rewards, R"({"level":[)" + bundles.substr(1) + "]}",
         "field 'level' has no bundle for tile value 8"},
        {&rewards,
         R"({"level":[{"level":9,"rewards":[{"type":"WildCard","value":1}]})" + bundles + "]}",
         "level[1]: field 'level' repeats tile value 9"},
        {&shop, R"({"stopTimerPrice":400,"bombPrice":600,"wildPrice":500})",
         "field 'changePrice' is missing"},
        {&shop, R"({"stopTimerPrice":400,"bombPrice":"600","wildPrice":500,"changePrice":1})",
         "field 'bombPrice' must be a whole number from 0 to 1000000"},
    };
    TempFolder folder;
    const fs::path file = folder.Path() / "data.json";
    for (const Case& c : cases) {
        // One file is overwritten for each case, so a failed write has to stop the test; otherwise
        // the loader would read the text of the case before.
        ASSERT_TRUE(engine::WriteFileAtomic(file, c.text));
        // A new string for each case keeps an earlier message from satisfying the checks below.
        std::string error;
        EXPECT_FALSE((*c.load)(file, error)) << c.text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    // A file that does not exist gets its own message, distinct from the one for an empty file,
    // which is read and then refused as not being a JSON object.
    EXPECT_FALSE(levels(folder.Path() / "missing.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// The tools' short form of a ladder.
TEST(RewardFilesTest, TheShortFormOfALadder) {
    std::string error;
    // A rung is a score with an optional reward after a colon. The first one names none and gets a
    // wild card, the second names its own.
    const auto rungs = LevelsData::ParseList("100,250:CurrentScoreDouble", error);
    ASSERT_TRUE(rungs) << error;
    ASSERT_EQ(rungs->size(), 2u);
    EXPECT_EQ((*rungs)[0].requiredScore, 100);
    EXPECT_EQ((*rungs)[0].reward, LevelsControl::LevelReward::WildCard1x);
    EXPECT_EQ((*rungs)[1].reward, LevelsControl::LevelReward::CurrentScoreDouble);
    // In order: an empty list, an empty last item, a score that is no number, an unknown reward, a
    // negative score, and a score too large for a 32-bit int.
    for (const char* bad : {"", "100,", "x", "100:Hammer", "-1", "99999999999"})
        EXPECT_FALSE(LevelsData::ParseList(bad, error)) << bad;
}

// A game whose content folder holds a broken levels.json logs the file and the field, plays
// on without a ladder, and keeps the player's level.
TEST(RewardFilesTest, AGameWithABadLadderFilePlaysOn) {
    // The game gets a copy of the content folder, so only the copy's ladder file is broken, and a
    // separate temporary data folder.
    TempFolder content, data;
    for (const auto& entry : fs::directory_iterator(TILERISE_DATA_DIR))
        fs::copy(entry.path(), content.Path() / entry.path().filename());
    ASSERT_TRUE(engine::WriteFileAtomic(content.Path() / "levels.json", R"({"rungs":"many"})"));
    // The capture begins before the game exists, so that messages logged during its construction
    // are caught as well.
    engine::LogCapture log;
    GameOptions options;
    options.dataFolder = data.Path();
    options.contentFolder = content.Path();
    {
        Game game(DefaultSettings(), options);
        // Set after construction, so the value under test is the one in the game's loaded save.
        // Index 3 also differs from a new player's start, which makes a reset to 0 visible.
        SaveManager::LoadedSave().CurrentLevelIndex = 3;
        game.GetBoard().CreateNewGame(GameBoardLevel::Normal, false, nullptr);
        // Points scored while the board is paused do not count toward the ladder, so without this
        // call the level would stay at 3 for the wrong reason.
        game.GetBoard().UnPauseGame();
        game.GetBoard().AddToScore(500);
        // One frame runs after the gain so that the game has a chance to evaluate the points
        // before the level is checked.
        game.Frame(1.0 / 60.0);
        EXPECT_EQ(SaveManager::LoadedSave().CurrentLevelIndex, 3);
    }
    // A "rungs" value of the wrong type gives the same field message as an empty list. The full
    // text also has to carry the path of the copied file and say which part of the game is off.
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        (content.Path() / "levels.json").string() +
            ": field 'rungs' must be a list of at least one rung; the level ladder is off"));
}

}  // namespace
}  // namespace tilerise::test
