#include <functional>

#include "ScreensWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/ScreenFit.h"
#include "presentation/ThemeManager.h"
#include "screens/HudTree.h"
#include "screens/ScreenParts.h"

namespace tilerise::test {
namespace {

using ThemedGameTest = ScreensWorld;

template <typename Entry>
const Entry& In(const std::vector<Entry>& themes, ThemeType theme) {
    // The result is dereferenced without a check, so the list must yield an entry for the theme
    // asked for.
    return *CustomExtensions::TargetOrAny(themes, theme, false);
}

// What the window draws follows every theme change: tiles, the camera, the board's world
// pictures, the screens' panels and texts and the HUD.
TEST_F(ThemedGameTest, AThemeChangeRedressesTilesCameraScreensAndHud) {
    Play(GameBoardLevel::Normal);
    {
        // The HUD and the theme data belong to this game; both go before the next one starts.
        HudTree hud(game->Ui(), &game->Themes());
        hud.Build(ScreenFit().Compute(540, 960, 6, 6));
        const ThemeData& data = game->Themes();
        auto* popupPanel = game->Ui().FindAs<engine::ui::Image>("PausedRegion.Card");
        auto* scorePanel = game->Ui().FindAs<engine::ui::Image>("ScoresPanel");
        auto* scoreLabel = game->Ui().FindAs<engine::ui::Label>("currentScoreLabel");
        auto* levelBar = game->Ui().FindAs<engine::ui::Image>("levelBarBgVisual");
        auto* startBackdrop = game->Ui().FindAs<engine::ui::Image>("SplashScreenUI.Background");
        auto* startTitle = game->Ui().FindAs<engine::ui::Label>("SplashScreenUI.Title");
        auto* greyButton =
            game->Ui().FindAs<engine::ui::Image>("SplashScreenUI.AboutUsBTN_OnClick.Image");
        ASSERT_TRUE(popupPanel && scorePanel && scoreLabel && levelBar && startBackdrop &&
                    startTitle && greyButton);
        ASSERT_FALSE(board().Objects().empty());

        for (ThemeType theme : {ThemeType::White, ThemeType::Black, ThemeType::Brown,
                                ThemeType::Pink, ThemeType::Red}) {
            SCOPED_TRACE(std::string(ThemeTypeName(theme)));
            if (theme != ThemeType::White) ThemeManager::ChangeTheme(theme);
            const auto& tiles = In(data.cells.at("Tile"), theme);
            for (const auto& cell : game->Looks().TileLooks())
                EXPECT_EQ(cell->sprite, tiles.sprites[cell->spriteValue - 1]) << cell->spriteValue;
            EXPECT_EQ(game->TileLook(16), tiles.sprites[15]);
            EXPECT_EQ(game->GetCamera().backgroundColor,
                      In(data.cameras.at("Background"), theme).color);
            EXPECT_EQ(game->EmptyCellLook().color,
                      In(data.spriteRenderers.at("EmptyCell"), theme).color);
            EXPECT_EQ(game->ConfettiColours().minColor,
                      In(data.particleSystems.at("Confetti"), theme).minColor);
            EXPECT_EQ(popupPanel->color, In(data.images.at("Panel"), theme).color);
            EXPECT_EQ(scorePanel->color, In(data.images.at("Panel"), theme).color);
            EXPECT_EQ(scoreLabel->color, In(data.texts.at("Title"), theme).color);
            EXPECT_EQ(levelBar->color,
                      In(data.sliderBackgrounds.at("TimerBar"), theme).unfrozenColor);
            EXPECT_EQ(startBackdrop->color, In(data.images.at("StartBackdrop"), theme).color);
            EXPECT_EQ(startTitle->color, In(data.texts.at("StartTitle"), theme).color);
            EXPECT_EQ(greyButton->color, In(data.images.at("SecondaryButton"), theme).color);
        }

        // A tile made after the change is born in the current theme.
        board().CreateNewGame(GameBoardLevel::Easy, false, nullptr);
        const auto& red = In(data.cells.at("Tile"), ThemeType::Red);
        for (const auto& cell : game->Looks().TileLooks()) {
            if (cell->cell->destroyed) continue;
            EXPECT_EQ(cell->sprite, red.sprites[cell->spriteValue - 1]);
        }
    }

    // The next start of the game is White again.
    Play(GameBoardLevel::Normal);
    EXPECT_EQ(ThemeManager::CurrentThemeType, ThemeType::White);
    const auto& white = In(game->Themes().cells.at("Tile"), ThemeType::White);
    for (const auto& cell : game->Looks().TileLooks())
        EXPECT_EQ(cell->sprite, white.sprites[cell->spriteValue - 1]);
}

// The stopped timer's look survives a theme change and a new window layout.
TEST_F(ThemedGameTest, TheTimeBarKeepsItsFrozenLookAcrossThemesAndLayouts) {
    Play(GameBoardLevel::Normal);
    HudTree hud(game->Ui(), &game->Themes());
    hud.Build(ScreenFit().Compute(540, 960, 6, 6));
    const auto& bars = game->Themes().sliderBackgrounds.at("TimerBar");
    auto background = [&] { return game->Ui().FindAs<engine::ui::Image>("sliderBgVisual"); };
    ASSERT_TRUE(background());
    EXPECT_EQ(background()->color, In(bars, ThemeType::White).unfrozenColor);

    game->HUD().SetTimerFrozen();
    EXPECT_EQ(background()->color, In(bars, ThemeType::White).frozenColor);
    ThemeManager::ChangeTheme(ThemeType::Red);
    hud.Build(ScreenFit().Compute(600, 1300, 6, 6));
    EXPECT_EQ(background()->color, In(bars, ThemeType::Red).frozenColor);
    game->HUD().SetTimerUnfrozen();
    EXPECT_EQ(background()->color, In(bars, ThemeType::Red).unfrozenColor);
}

// The rows of the missions and achievements lists keep their light panel in every theme, so
// every text on them keeps the rows' dark text colour: a reward's amount took the theme's
// title colour and all but vanished on the dark themes.
TEST_F(ThemedGameTest, TheListsRowTextsStayDarkOnTheirLightRowsInEveryTheme) {
    Play(GameBoardLevel::Normal);
    std::vector<const engine::ui::Label*> texts;
    std::function<void(const engine::ui::Node&)> gather = [&](const engine::ui::Node& node) {
        if (const auto* label = dynamic_cast<const engine::ui::Label*>(&node)) {
            const std::string& name = label->Name();
            if (name.ends_with(".amount") || name.ends_with(".desc") || name.ends_with(".progress"))
                texts.push_back(label);
        }
        for (const auto& child : node.Children()) gather(*child);
    };
    for (const char* list : {"DailyMissionRegion.grid", "AchievementRegion.grid"}) {
        const engine::ui::Node* grid = game->Ui().Find(list);
        ASSERT_TRUE(grid) << list;
        gather(*grid);
    }
    ASSERT_GT(texts.size(), 40u);
    for (ThemeType theme :
         {ThemeType::Black, ThemeType::Brown, ThemeType::Pink, ThemeType::Red, ThemeType::White}) {
        SCOPED_TRACE(std::string(ThemeTypeName(theme)));
        ThemeManager::ChangeTheme(theme);
        for (const engine::ui::Label* text : texts)
            EXPECT_EQ(text->color, ScreenStyle::Text) << text->Name();
    }
}

}  // namespace
}  // namespace tilerise::test
