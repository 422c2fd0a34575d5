/*
 * Checks that a click on a control is counted once as a sound and once as a haptic, as far as the
 * two switches in the loaded save allow it. The controls are gathered by walking the node tree,
 * and a test compares the counts before and after a click because the counters keep running. The
 * last test reads the counts from outside, in the JSON dump of the scenario runner.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "SimArgs.h"
#include "SimRun.h"
#include "presentation/HapticBridge.h"
#include "presentation/SoundControl.h"
#include "screens/ScreensWorld.h"

namespace tilerise::test {
namespace {

class ButtonFeedbackTest : public ScreensWorld {
  protected:
    struct Felt {
        int clicks = 0;
        int haptics = 0;
    };
    // Hides the world's clock function of the same name: in this fixture Now gives the counts, not
    // the time.
    Felt Now() {
        return {game->Sound().clickCount, game->Haptics().Count(HapticMoment::ButtonClick)};
    }
    // Writes to the loaded save directly, because using the settings buttons would add clicks of
    // its own to the counts.
    void Switches(bool sounds, bool haptics) {
        SaveManager::LoadedSave().SoundsOn = sounds;
        SaveManager::LoadedSave().HapticOn = haptics;
    }
};

// Collects names and not node pointers, because the caller builds a new game for each control and
// looks the node up again there.
void CollectControls(const engine::ui::Node& node, std::vector<std::string>& names) {
    if (node.Kind() == engine::ui::NodeKind::Button || node.Kind() == engine::ui::NodeKind::Toggle)
        names.push_back(node.Name());
    for (const auto& child : node.Children()) CollectControls(*child, names);
}

// Every button and switch of every screen, popup and the booster bar, each clicked in a game
// of its own: the click is heard and felt unless the click itself turned that switch off.
TEST_F(ButtonFeedbackTest, EveryPressableNodeClicksWithSoundAndHaptic) {
    Make(true);
    std::vector<std::string> names;
    CollectControls(game->Ui().Root(), names);
    // Without this, an empty tree would let the loop below pass without testing anything.
    ASSERT_GT(names.size(), 30u) << "the screens were not built";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Make(true);
        Switches(true, true);
        engine::ui::Node* node = game->Ui().Find(name);
        ASSERT_NE(node, nullptr);
        const Felt before = Now();
        // The click goes to the node itself and not to a point on the screen, so controls of
        // popups that are not open are reached too.
        node->Click();
        const GameSave& save = SaveManager::LoadedSave();
        // The save is read after the click. The sound button turns its own switch from on to off,
        // so 0 is expected there, and 1 for a control that leaves the switch alone.
        EXPECT_EQ(Now().clicks - before.clicks, save.SoundsOn ? 1 : 0);
        EXPECT_EQ(Now().haptics - before.haptics, save.HapticOn ? 1 : 0);
    }
}

// The switches are read at each click, and a click that turns one on is already heard or felt.
TEST_F(ButtonFeedbackTest, TheSwitchesAreReadAfterTheClick) {
    Make(true);
    struct Case {
        bool sounds, haptics;
    };
    // Both switches on is left to the test above. The agreement toggle changes neither switch, so
    // the result depends on the case alone.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "sounds " << c.sounds << " haptics " << c.haptics);
        Switches(c.sounds, c.haptics);
        const Felt before = Now();
        game->Ui().Find("SplashScreenUI.OnAgreementToggleChange")->Click();
        EXPECT_EQ(Now().clicks - before.clicks, c.sounds ? 1 : 0);
        EXPECT_EQ(Now().haptics - before.haptics, c.haptics ? 1 : 0);
    }
    Switches(false, false);
    Felt before = Now();
    game->Ui().Find("SettingsRegion.SoundBTN_OnClick")->Click();
    EXPECT_EQ(Now().clicks - before.clicks, 1) << "turning the sounds on is heard";
    before = Now();
    // The sounds are on by now from the click before, so only the haptic count is compared here.
    game->Ui().Find("SettingsRegion.HapticBTN_OnClick")->Click();
    EXPECT_EQ(Now().haptics - before.haptics, 1) << "turning the haptics on is felt";
}

// The scenario runner's dump counts what a scripted player heard and felt.
TEST_F(ButtonFeedbackTest, TheSimDumpCountsClicksAndMoments) {
    const auto script = folder / "input.jsonl";
    // One JSON object on each line, with t in seconds. All four clicks come before the run ends at
    // 2 s.
    std::ofstream(script) << R"({"t":0.1,"button":"SplashScreenUI.OnAgreementToggleChange"})"
                          << "\n"
                          << R"({"t":0.2,"button":"SplashScreenUI.OnEnterGameBtnClick"})"
                          << "\n"
                          << R"({"t":1.0,"button":"SplashScreenUI.ClassicBTN_OnClick"})"
                          << "\n"
                          << R"({"t":1.6,"button":"SplashScreenUI.ClassicEasyBtnClick"})"
                          << "\n";
    std::string error;
    // The dump target "-" sends the JSON to the out stream, which is parsed below.
    auto args = sim::ParseSimArgs(
        {"--from-start", "--input", script.string(), "--seconds", "2", "--dump", "-"}, error);
    ASSERT_TRUE(args) << error;
    std::ostringstream out, err;
    ASSERT_EQ(sim::RunSim(*args, out, err), 0) << err.str();
    const auto dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump["sounds"]["buttonClicks"], 4);
    EXPECT_EQ(dump["haptics"]["ButtonClick"], 4);
    // Of the four clicks only one, the choice of a mode, leads to a game.
    EXPECT_EQ(dump["haptics"]["PressedPlay"], 1);
}

}  // namespace
}  // namespace tilerise::test
