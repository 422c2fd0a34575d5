#include "ScreensWorld.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "presentation/Local.h"
#include "presentation/ScreenFit.h"
#include "screens/HudTree.h"
#include "screens/ScoresRegion.h"

namespace tilerise::test {
namespace {

using HudLevelTest = ScreensWorld;

// The level label reaches the window's HUD nodes in two digits and in the player's language.
TEST_F(HudLevelTest, TheLevelLabelAndBarReachTheHudInTwoDigits) {
    Play(GameBoardLevel::Easy);
    HudTree hud(game->Ui());
    hud.Build(ScreenFit().Compute(540, 960, 6, 6));
    auto* label = dynamic_cast<engine::ui::Label*>(game->Ui().Find("levelNumberLabel"));
    auto* bar = dynamic_cast<engine::ui::Slider*>(game->Ui().Find("levelProgressBar"));
    ASSERT_TRUE(label && bar);

    hud.Sync(&game->HUD(), nullptr, nullptr, nullptr, 0);
    EXPECT_FALSE(label->active) << "no level named yet";

    struct Case {
        int index;
        Language lang;
        const char* shown;
    };
    for (const Case& c :
         {Case{0, Language::English, "LEVEL -01"}, Case{8, Language::English, "LEVEL -09"},
          Case{9, Language::English, "LEVEL -10"}, Case{41, Language::French, "NIVEAU -42"}}) {
        Local::currentLang = c.lang;
        game->HUD().SetLevelNumberLabel(c.index);
        game->HUD().SetLevelProgress(0.25f);
        hud.Sync(&game->HUD(), nullptr, nullptr, nullptr, 0);
        EXPECT_EQ(label->text, c.shown);
        EXPECT_TRUE(label->active && bar->active) << c.shown;
        EXPECT_FLOAT_EQ(bar->Normalized(), 0.25f);
    }
}

// The score, the small tile of the highest value and this game's count of 16s share the panel's
// lower row: none of them may run into another, with the count shown or not.
TEST_F(HudLevelTest, TheScoreKeepsClearOfTheTileAndTheCountOf16s) {
    Play(GameBoardLevel::Easy);
    HudTree hud(game->Ui());
    hud.Build(ScreenFit().Compute(540, 960, 6, 6));
    auto rectOf = [&](const char* name) {
        engine::ui::Node* node = game->Ui().Find(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? node->rect : engine::ui::Rect{};
    };
    auto apart = [](engine::ui::Rect a, engine::ui::Rect b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    game->Scores().SetCurrentScore(12345);
    for (int count : {0, 2}) {
        game->Scores().SetGameMaxCountInstant(count);
        hud.Sync(&game->HUD(), &game->Scores(), nullptr, nullptr, 0);
        const engine::ui::Rect score = rectOf("currentScoreLabel");
        EXPECT_TRUE(apart(score, rectOf("currentBestValueTile"))) << count;
        if (count > 0) {
            EXPECT_TRUE(apart(score, rectOf("gameMaxCountLabel")));
            EXPECT_TRUE(apart(score, rectOf("gameMaxCountTitleLabel")));
        }
    }
}

}  // namespace
}  // namespace tilerise::test
