#include "ScreensWorld.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "presentation/Local.h"
#include "presentation/ScreenFit.h"
#include "screens/HudTree.h"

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

}  // namespace
}  // namespace tilerise::test
