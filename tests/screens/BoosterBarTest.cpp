/*
 * Checks the booster buttons under the board, the loader of the booster settings file and the hint
 * for a booster with an empty stock. The bar tests act on a button's UI object, on the control or
 * by a tap, then move the game on with Frame and Run, because labels change when a clip or flight
 * ends and not at the call. The settings tests need no running game, only a JSON file and the
 * error text that a failed load fills in.
 */
#include <gtest/gtest.h>

#include "boosters/BoosterSettings.h"
#include "common/BoosterWorld.h"
#include "presentation/Local.h"
#include "state/SaveManager.h"

namespace tilerise::test {
namespace {

using BoosterBarTest = BoosterWorld;

// Taps and lookups go by these names, so renaming a button breaks each caller that finds it by
// name.
TEST_F(BoosterBarTest, ButtonsHaveStableNamesUnderTheBoard) {
    for (const char* name : {"TimePauseUI", "WildCardUI", "DeleteRowUI", "ChangeCardUI"}) {
        const engine::ui::Node* node = game->Ui().Find(name);
        ASSERT_NE(node, nullptr) << name;
        // The board looks cells up in world coordinates, so the button's screen point goes back
        // through the camera first. A null cell means that no part of the grid lies at that point.
        const engine::Vec2 world = game->GetCamera().ScreenToWorld(ButtonScreen(name));
        EXPECT_EQ(board().WorldPosToCell(world), nullptr) << name << " lies over the board";
        // The button itself must be what a touch at its centre hits, not a child or something
        // lying on top.
        EXPECT_EQ(game->Ui().HitTest(node->ScreenRect().Center()).node, node) << name;
    }
}

// The remaining part of the cooldown is the fill of the cover: 0.25 covers a quarter. At zero the
// cover is switched off, not just drawn empty.
TEST_F(BoosterBarTest, CoverShowsExactlyWhenNotZero) {
    UpgradeUI& ui = bar().DeleteRow();
    ui.SetCooldownRemaining(0.25f);
    EXPECT_TRUE(ui.cooldownCover->active);
    EXPECT_FLOAT_EQ(ui.cooldownCover->fillAmount, 0.25f);
    ui.SetCooldownRemaining(0.0f);
    EXPECT_FALSE(ui.cooldownCover->active);
}

// The save and the label move at different times. The save holds 5 + 3 = 8 at once, while the
// label keeps the old 5 until the clip with "+3" has played out.
TEST_F(BoosterBarTest, ReceivedBoostersShowTheirCountOnlyAfterThePlusOneClip) {
    Play(GameBoardLevel::Easy);
    UpgradeUI& ui = bar().WildCard();
    ui.SetUsesLeft(5);
    control().PlayerReceiveWildCard(3, true);
    EXPECT_EQ(SaveFile()["WildCardLeft"], 8);
    Frame();
    EXPECT_EQ(ui.PlusOneText->text, "+3");
    EXPECT_TRUE(ui.PlusOneText->active);
    EXPECT_EQ(ui.usesLeftLabel->text, "5");
    const float clip = ui.anim.ClipLength(UpgradeUI::PlusOneClip);
    ASSERT_GT(clip, 0.0f);
    // The two runs bracket the end of the clip: the first stops just short of it, the second goes
    // about 0.1 s past it.
    Run(clip - 0.1);
    EXPECT_EQ(ui.usesLeftLabel->text, "5");
    Run(0.2);
    EXPECT_EQ(ui.usesLeftLabel->text, "8");
    EXPECT_EQ(ui.anim.CurrentClip(), UpgradeUI::BoostReceiveClip);
    EXPECT_FALSE(ui.PlusOneText->active);
}

TEST_F(BoosterBarTest, FlyingPlusOneLandsOnTheCountLabel) {
    UpgradeUI& ui = bar().ChangeCard();
    ui.SetUsesLeft(1);
    // The second argument is the count to show after landing, not an amount to add: the label goes
    // from 1 to 2, not to 3.
    ui.FlyingPlusOneReceive({540, 1500}, 2, 0.2f);
    Frame();
    ASSERT_TRUE(ui.Flying().has_value());
    // One frame is shorter than the delay of 0.2 s, so the flight has not left its start yet.
    EXPECT_EQ(ui.Flying()->PositionAt(ui.Now()), (engine::Vec2{540, 1500}));
    Run(ui.Flying()->delay + ui.Flying()->duration + 0.05);
    EXPECT_FALSE(ui.Flying().has_value());
    EXPECT_EQ(ui.usesLeftLabel->text, "2");
}

// Comparing the raw pointers shows that the second call moves the existing image instead of making
// another.
TEST_F(BoosterBarTest, RepeatedDraggingKeepsOneImage) {
    DraggableUpgradeUI& ui = bar().ChangeCard();
    ui.SetDragging(engine::Vec2{1, 2});
    const auto* image = ui.curDragVisual.get();
    ui.SetDragging(engine::Vec2{3, 4});
    EXPECT_EQ(ui.curDragVisual.get(), image);
    EXPECT_EQ(ui.curDragVisual->position, (engine::Vec2{3, 4}));
    ui.SetDragging(false);
    EXPECT_FALSE(ui.IsDragging());
}

// Reads the real data folder, so a bad edit of the shipped settings fails here.
TEST(BoosterSettingsTest, TheShippedFileLoads) {
    std::string error;
    const auto s = Game::LoadBoosterSettings(TILERISE_DATA_DIR, error);
    ASSERT_TRUE(s) << error;
    EXPECT_FLOAT_EQ(s->deleteRowHoldTime, 2.0f);
}

TEST(BoosterSettingsTest, BadFilesNameTheFileAndTheField) {
    TempFolder folder;
    struct Case {
        const char* text;
        const char* expected;
    };
    // The other three fields with valid values and no braces, so that a hold time can be put in
    // front and is the only thing at fault.
    const char* good =
        R"("deleteRowPressure": 0.8, "deleteRowCooldown": 30, "freezeTimerDuration": 35)";
    // An array is valid JSON but still refused, since the fields need an object. An empty file
    // gets the same message.
    for (const Case& c : {
             Case{"not json", "not a JSON object"},
             Case{"[1, 2]", "not a JSON object"},
             Case{R"({"deleteRowPressure": 0.8})", "'deleteRowHoldTime' is missing"},
             Case{"", "not a JSON object"},
         }) {
        SCOPED_TRACE(c.text);
        engine::WriteFileAtomic(folder / "boosters.json", c.text);
        std::string error;
        EXPECT_FALSE(BoosterSettings::Load(folder / "boosters.json", error));
        EXPECT_NE(error.find("boosters.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // A string, zero, a negative and a huge number are all refused, so the hold time has to be a
    // number above zero and below an upper limit.
    for (const char* hold : {"\"2\"", "0", "-1", "1e9"}) {
        SCOPED_TRACE(hold);
        engine::WriteFileAtomic(folder / "boosters.json",
                                std::string("{\"deleteRowHoldTime\": ") + hold + ", " + good + "}");
        std::string error;
        EXPECT_FALSE(BoosterSettings::Load(folder / "boosters.json", error));
        EXPECT_NE(error.find("'deleteRowHoldTime'"), std::string::npos) << error;
    }
    std::string error;
    // A file that does not exist is reported as unreadable, not as bad JSON.
    EXPECT_FALSE(BoosterSettings::Load(folder / "missing.json", error));
    EXPECT_NE(error.find("missing.json: cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace tilerise::test

namespace tilerise::test {
namespace {

// A booster with none left explains itself under the bar for a few seconds and nothing else
// happens (every language's text is checked where the screens are drawn); one with a stock is used
// as before and shows no hint.
TEST_F(BoosterBarTest, ABoosterWithNoneLeftShowsAHintThatFades) {
    Play(GameBoardLevel::Easy);
    const BoosterHint& hint = bar().Hint();
    TapButton("TimePauseUI");
    EXPECT_FALSE(hint.Line().active) << "a stock of five is used, not explained";
    EXPECT_EQ(control().UsesLeft(UpgradeType::PauseTime), 4);

    struct Case {
        const char* button;
        UpgradeType type;
        const char* what;
    };
    const Case cases[] = {
        {"WildCardUI", UpgradeType::WildCard, "Wild Card raises one tile by 1."},
        {"DeleteRowUI", UpgradeType::DeleteRow, "Bomb clears a row and keeps its highest tile."},
        {"ChangeCardUI", UpgradeType::ChangeCard, "Swap Card swaps two tiles."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameSave& save = SaveManager::LoadedSave();
        save.WildCardLeft = save.DeleteRowLeft = save.ChangeCardLeft = 0;
        // Taken after the stocks are emptied, so that a difference later can come only from the
        // tap.
        const std::string before = SaveFile().dump();
        TapButton(c.button);
        ASSERT_TRUE(hint.Line().active);
        EXPECT_EQ(hint.Line().text,
                  Local::Localize(c.what) + " " +
                      Local::Localize("Levels, the daily bonus and the shop give more."));
        EXPECT_EQ(control().UsesLeft(c.type), 0);
        EXPECT_FALSE(control().draggingWildCard);
        EXPECT_EQ(SaveFile().dump(), before) << "nothing is written";
        // It stays a while, then fades out.
        Run(BoosterHint::ShownSeconds - 0.1);
        EXPECT_FLOAT_EQ(hint.Line().color.a, 1.0f);
        // This finishes the time at full strength and then half of the fade, so the line must be
        // visibly weaker but need not have an exact alpha.
        Run(0.1 + BoosterHint::FadeSeconds * 0.5);
        EXPECT_LT(hint.Line().color.a, 0.7f);
        // A whole further fade more than covers the half that is left, and the next case starts
        // with the line hidden.
        Run(BoosterHint::FadeSeconds);
        EXPECT_FALSE(hint.Line().active);
    }
}

}  // namespace
}  // namespace tilerise::test
