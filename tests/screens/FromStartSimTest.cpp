/*
 * Runs the scenario runner from launch with one script of button clicks, stopping at three
 * different times, and reads from the JSON dump which screen, popup and pause state the game has
 * reached. Each run gets a fresh data folder, so the runs do not depend on each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SimArgs.h"
#include "SimRun.h"
#include "common/TempFolder.h"

namespace tilerise::test {
namespace {

// A whole run from launch, scripted by button names: consent, a mode, a pause. The player has
// seen the tutorial, so the mode starts its game.
TEST(FromStartSimTest, AScriptedRunFromLaunchReachesThePausePopup) {
    TempFolder folder;
    const auto data = folder / "data";
    const auto script = folder / "input.jsonl";
    // The click on Hard comes before the one that closes the lock panel, so a refused mode must
    // not block the way to Easy at 1.6 s.
    std::ofstream(script) << R"({"t":0.1,"button":"SplashScreenUI.OnAgreementToggleChange"})"
                          << "\n"
                          << R"({"t":0.2,"button":"SplashScreenUI.OnEnterGameBtnClick"})"
                          << "\n"
                          << R"({"t":1.0,"button":"SplashScreenUI.ClassicBTN_OnClick"})"
                          << "\n"
                          << R"({"t":1.2,"button":"SplashScreenUI.ClassicHardBtnClick"})"
                          << "\n"
                          << R"({"t":1.4,"button":"LockPanel.Close"})"
                          << "\n"
                          << R"({"t":1.6,"button":"SplashScreenUI.ClassicEasyBtnClick"})"
                          << "\n"
                          << R"({"t":4.0,"button":"MainUI.PauseBTN_OnClick"})"
                          << "\n";
    // A null popup means that the dump must hold null there, that is, no popup is open.
    struct Case {
        double seconds;
        bool splash;
        const char* popup;
    };
    // 0.5 s lies before the first mode button, 3.5 s between the start of the game and the pause
    // at 4.0 s, and 5.0 s after the pause.
    const Case cases[] = {
        {0.5, true, nullptr}, {3.5, false, nullptr}, {5.0, false, "PausedRegion"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Clears what the previous run saved; the seeded save must be written after this or it
        // would be removed too.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "gameSaveTest13.dat") << R"({"InitialTutorialSeen": true})";
        std::string error;
        auto args = sim::ParseSimArgs(
            {"--from-start", "--input", script.string(), "--seconds", std::to_string(c.seconds),
             "--dump", "-", "--data-dir", data.string()},
            error);
        ASSERT_TRUE(args) << error;
        std::ostringstream out, err;
        ASSERT_EQ(sim::RunSim(*args, out, err), 0) << err.str();
        const auto dump = nlohmann::json::parse(out.str());
        EXPECT_EQ(dump["splash"], c.splash);
        if (c.popup)
            EXPECT_EQ(dump["popup"], c.popup);
        else
            EXPECT_TRUE(dump["popup"].is_null());
        // The board is paused behind the start screen at 0.5 s, plays at 3.5 s and is paused again
        // at 5.0 s. The limit of 3.0 only sets the first case apart.
        EXPECT_EQ(dump["isPaused"], c.seconds < 3.0 || c.popup != nullptr);
    }
}

}  // namespace
}  // namespace tilerise::test
