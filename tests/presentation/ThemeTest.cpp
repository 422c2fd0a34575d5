/*
 * Checks how a theme reaches labels, images, sprites, particles, the timer bar and tiles, how
 * theme data is parsed, and what the game's own themes must provide. The current theme and the
 * change event are static in ThemeManager, so they are shared state between tests. Themed elements
 * get a target and a list of entries; the tests call their hooks by hand, usually OnEnable and
 * then Start, change the theme, and read the target. The last test measures colour distance and
 * contrast on the tile colours the game loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Log.h"
#include "presentation/ThemeData.h"
#include "presentation/ThemeManager.h"
#include "presentation/ThemedCell.h"
#include "presentation/ThemedImage.h"
#include "presentation/ThemedParticleSystem.h"
#include "presentation/ThemedSliderBackground.h"
#include "presentation/ThemedSpriteRenderer.h"
#include "presentation/ThemedText.h"

namespace tilerise {
namespace {

constexpr engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

ThemedText::TextTheme TextEntry(ThemeType type, engine::Color color) {
    ThemedText::TextTheme entry;
    entry.themeType = type;
    entry.color = color;
    return entry;
}

class ThemeTest : public ::testing::Test {
  protected:
    // Building a manager sets the shared current theme back to White, so a theme left behind by an
    // earlier test does not leak into the next one.
    ThemeManager manager;
    engine::ui::Label label{"label"};
};

TEST_F(ThemeTest, EveryStartBeginsWithWhiteAndChangesAreAnnouncedEvenWhenEqual) {
    // A theme other than White is set first, as otherwise the reset by the new managers could not
    // be seen.
    ThemeManager::ChangeTheme(ThemeType::Pink);
    { ThemeManager restarted; }
    ThemeManager again;
    EXPECT_EQ(ThemeManager::CurrentThemeType, ThemeType::White);

    int raised = 0;
    auto subscription = ThemeManager::OnThemeChanged.Subscribe([&](ThemeType) { ++raised; });
    // White is already current, so both calls set what is there. Two events show that listeners
    // are told without a comparison to the old theme.
    ThemeManager::ChangeTheme(ThemeType::White);
    ThemeManager::ChangeTheme(ThemeType::White);
    EXPECT_EQ(raised, 2);
}

TEST_F(ThemeTest, TheFirstMatchingEntryWinsAndAMissingThemeFallsBackToTheFirst) {
    // The three colours tell the outcomes apart: green is the first White entry, blue would mean
    // the later duplicate won, and red, from the Black entry at the front, appears only through
    // the fallback.
    ThemedText text(label, {TextEntry(ThemeType::Black, kRed), TextEntry(ThemeType::White, kGreen),
                            TextEntry(ThemeType::White, kBlue)});
    text.OnEnable();
    engine::LogCapture log;
    text.Start();
    EXPECT_EQ(label.color, kGreen);
    EXPECT_EQ(log.Count("Target theme not found!"), 0);

    ThemeManager::ChangeTheme(ThemeType::Pink);
    EXPECT_EQ(label.color, kRed);
    ThemeManager::ChangeTheme(ThemeType::Brown);
    // Pink and Brown both lack an entry, so each of the two changes logs once, even though the
    // label is already red at the second.
    EXPECT_EQ(log.Count("Target theme not found!"), 2);  // each time it is applied
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target theme not found!"));

    // An element with no entries keeps its look and says nothing.
    engine::ui::Label other{"other"};
    other.color = kBlue;
    ThemedText empty(other);
    log.Clear();
    empty.SetTheme(ThemeType::Black);
    EXPECT_EQ(other.color, kBlue);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ThemeTest, ADisabledElementMissesChangesUntilTheNextOne) {
    ThemedText text(label, {TextEntry(ThemeType::White, kGreen), TextEntry(ThemeType::Black, kRed),
                            TextEntry(ThemeType::Red, kBlue)});
    text.OnEnable();
    text.Start();
    text.OnDisable();
    ThemeManager::ChangeTheme(ThemeType::Black);
    EXPECT_EQ(label.color, kGreen);
    // Enabling resumes listening but does not fetch the theme that was missed: Black is current,
    // yet the label stays green until the Red event arrives.
    text.OnEnable();
    text.Start();  // the first-frame hook does not run a second time
    EXPECT_EQ(label.color, kGreen);
    ThemeManager::ChangeTheme(ThemeType::Red);
    EXPECT_EQ(label.color, kBlue);
}

TEST_F(ThemeTest, AFrozenTimerBarShowsTheNewThemesFrozenColour) {
    engine::ui::Image bar{"bar"};
    // Each pair of theme and state has its own colour, so every check below tells exactly which
    // field of which entry was used.
    ThemedSliderBackground::ImageTheme white, black;
    white.themeType = ThemeType::White;
    white.frozenColor = kBlue;
    white.unfrozenColor = kGreen;
    black.themeType = ThemeType::Black;
    black.frozenColor = kRed;
    black.unfrozenColor = engine::Color::Black();
    ThemedSliderBackground background(bar, {white, black});
    background.OnEnable();
    background.Start();
    EXPECT_EQ(bar.color, kGreen);
    background.SetFrozen(true);
    EXPECT_EQ(bar.color, kBlue);
    // The frozen state outlives the theme change: the bar goes from White's frozen blue to Black's
    // frozen red, and unfreezing then takes Black's unfrozen colour, not White's green.
    ThemeManager::ChangeTheme(ThemeType::Black);
    EXPECT_EQ(bar.color, kRed);
    background.SetFrozen(false);
    EXPECT_EQ(bar.color, engine::Color::Black());
}

TEST_F(ThemeTest, ImagesApplyColourAndSpriteOnlyWhenAsked) {
    engine::ui::Image image{"image", "old"};
    ThemedImage::ImageTheme entry;
    entry.color = kRed;
    // The sprite name is set but switched off, so the colour changes to red while the image keeps
    // "old".
    entry.useSprite = false;
    entry.sprite = "new";
    ThemedImage themed(image, {entry});
    themed.SetTheme(ThemeType::White);
    EXPECT_EQ(image.color, kRed);
    EXPECT_EQ(image.sprite, "old");
}

TEST_F(ThemeTest, WorldPicturesAndEffectsTakeTheThemeWhenCreated) {
    // The theme has to be set before the elements are built, since no hook or SetTheme call
    // follows: construction alone must apply it.
    ThemeManager::ChangeTheme(ThemeType::Red);
    SpriteRenderer sr;
    ThemedSpriteRenderer::SpriteRendererTheme srTheme;
    srTheme.themeType = ThemeType::Red;
    srTheme.color = kBlue;
    ThemedSpriteRenderer themedSr(sr, {srTheme});
    EXPECT_EQ(sr.color, kBlue);

    ParticleColorRange a, b;
    ThemedParticleSystem::ParticleSystemTheme pTheme;
    pTheme.themeType = ThemeType::Red;
    pTheme.minColor = kRed;
    pTheme.maxColor = kGreen;
    // One effect may own several colour ranges. Checking the minimum on one and the maximum on the
    // other shows that both ranges in the list are reached.
    ThemedParticleSystem effects({&a, &b}, {pTheme});
    EXPECT_EQ(a.minColor, kRed);
    EXPECT_EQ(b.maxColor, kGreen);
}

// Reports whatever value the test sets and keeps the last sprite it was handed, so a refused
// update shows as an unchanged look.
class FakeTile : public CellSpriteTarget {
  public:
    int value = 1;
    TileSprite shown;
    int TileValue() const override { return value; }
    void SetSprite(const TileSprite& sprite) override { shown = sprite; }
};

TEST_F(ThemeTest, TilesFollowTheirValueAndKeepTheirLookOutsideTheList) {
    ThemedCell::CellTheme theme;
    // Tile value v uses the sprite at index v - 1, whose red part is v / 10, so the red shown
    // names the value: 0.3 means value 3.
    for (int v = 1; v <= 3; ++v) theme.sprites.push_back({{v / 10.0f, 0, 0, 1}, kBlue});
    FakeTile tile;
    ThemedCell cell(tile, {theme});
    cell.Start();
    EXPECT_FLOAT_EQ(tile.shown.fill.r, 0.1f);
    tile.value = 3;
    // Setting the value notifies nobody; the cell reads it again only when it is asked to update.
    cell.UpdateAppearance();
    EXPECT_FLOAT_EQ(tile.shown.fill.r, 0.3f);
    // 0 and 4 lie just outside the valid values 1 to 3, one on each side. Both must log and leave
    // the sprite of value 3 in place.
    for (int bad : {0, 4}) {
        tile.value = bad;
        engine::LogCapture log;
        cell.UpdateAppearance();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index out of range!"));
        EXPECT_FLOAT_EQ(tile.shown.fill.r, 0.3f);
    }
}

TEST(ThemeButtonTest, CyclesBlackRedWhiteAndIgnoresBrownAndPink) {
    EXPECT_EQ(ThemeManager::NextOnThemeButton(ThemeType::Black), ThemeType::Red);
    EXPECT_EQ(ThemeManager::NextOnThemeButton(ThemeType::Red), ThemeType::White);
    EXPECT_EQ(ThemeManager::NextOnThemeButton(ThemeType::White), ThemeType::Black);
    EXPECT_EQ(ThemeManager::NextOnThemeButton(ThemeType::Brown), std::nullopt);
    EXPECT_EQ(ThemeManager::NextOnThemeButton(ThemeType::Pink), std::nullopt);
}

TEST(ThemeDataTest, ABadElementIsNamedAndLeftOutWhileTheRestLoads) {
    std::string error;
    // One good element stands beside three bad ones: a colour that is not in hex form, an unknown
    // theme name, and a sprite list the parser refuses. Parsing still returns data and gathers all
    // three messages in the same error string.
    auto data = ThemeData::Parse(R"({
        "texts": {"Good": [{"themeType": "Pink", "color": "#FF000080"}],
                  "Bad": [{"themeType": "Pink", "color": "red"}]},
        "images": {"NoTheme": [{"themeType": "Purple"}]},
        "cells": {"Short": [{"themeType": "White", "sprites": [{"fill": "#000000"}]}]}})",
                                 "themes.json", &error);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->texts.count("Good"), 1u);
    EXPECT_EQ(data->texts["Good"][0].themeType, ThemeType::Pink);
    // The last two hex digits are the alpha: 80 in hex is 128, so alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(data->texts["Good"][0].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(data->texts.count("Bad"), 0u);
    EXPECT_NE(error.find("themes.json: texts.Bad[0].color must be a colour"), std::string::npos);
    EXPECT_NE(error.find("themes.json: images.NoTheme[0].themeType"), std::string::npos);
    EXPECT_NE(error.find("themes.json: cells.Short[0].sprites must list"), std::string::npos);

    // Broken JSON fails as a whole, unlike a single bad element. The error string still holds the
    // earlier messages at this point, so the equality below also shows that it is replaced, not
    // appended to.
    EXPECT_FALSE(ThemeData::Parse("[1, 2", "themes.json", &error));
    EXPECT_EQ(error, "themes.json: not a JSON object");
    EXPECT_FALSE(ThemeData::Load("/nonexistent/themes.json", &error));
}

// Perceptual distance in the OKLab space; about 0.02 is the smallest difference people see.
double OkLabDistance(engine::Color x, engine::Color y) {
    // The sRGB curve is undone first because the mixing weights apply to linear light. The cube
    // roots of the three mixed channels then give lightness and two colour axes. Alpha plays no
    // part.
    auto lab = [](engine::Color c) {
        auto lin = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        const double r = lin(c.r), g = lin(c.g), b = lin(c.b);
        const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
        const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
        const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
        return std::array<double, 3>{0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
                                     1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
                                     0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
    };
    const auto a = lab(x), b = lab(y);
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Contrast ratio as WCAG defines it, from 1 for equal colours to 21 for black on white (1.05 /
// 0.05). The brighter colour goes on top, so the order of the arguments does not matter.
double Contrast(engine::Color x, engine::Color y) {
    auto luminance = [](engine::Color c) {
        auto lin = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    };
    const double a = luminance(x), b = luminance(y);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(ThemeDataTest, TheGamesThemesCoverEveryThemeAndKeepTilesApartAndReadable) {
    std::string error;
    auto data = ThemeData::Load(TILERISE_DATA_DIR "/themes.json", &error);
    ASSERT_TRUE(data) << error;
    // Returned data is not enough: a bad element is left out while the rest still loads, and only
    // the error text reveals it.
    EXPECT_EQ(error, "");
    // Works on each map from element name to entries, whatever the entry type. A theme without an
    // entry would not stop a text from being drawn; it would take its first entry's colour, so the
    // gap is caught here.
    auto coversAll = [](const auto& kind, const char* kindName) {
        for (const auto& [name, entries] : kind) {
            for (const char* theme : {"Black", "Brown", "Pink", "Red", "White"}) {
                const auto type = ThemeTypeFromName(theme);
                EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                                        [&](const auto& e) { return e.themeType == type; }))
                    << kindName << "." << name << " lacks " << theme;
            }
        }
    };
    coversAll(data->cameras, "cameras");
    coversAll(data->images, "images");
    coversAll(data->texts, "texts");
    coversAll(data->spriteRenderers, "spriteRenderers");
    coversAll(data->sliderBackgrounds, "sliderBackgrounds");
    coversAll(data->particleSystems, "particleSystems");
    coversAll(data->cells, "cells");

    ASSERT_EQ(data->cells.count("Tile"), 1u);
    for (const ThemedCell::CellTheme& theme : data->cells["Tile"]) {
        SCOPED_TRACE(std::string(ThemeTypeName(theme.themeType)));
        const auto& s = theme.sprites;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // The ink of the number is held against its own tile; 3.0 is the WCAG minimum for
            // large text.
            EXPECT_GE(Contrast(s[i].fill, s[i].ink), 3.0) << "number on tile " << i + 1;
            // Starting at i + 1 measures each pair once. For tile 1, tiles 2 and 3 must be at
            // least 0.15 away and tiles from 4 on at least 0.06, about three times the smallest
            // visible difference.
            for (std::size_t j = i + 1; j < s.size(); ++j) {
                // Values the player merges next to each other must never be confused.
                const double needed = (j == i + 1 || j == i + 2) ? 0.15 : 0.06;
                EXPECT_GE(OkLabDistance(s[i].fill, s[j].fill), needed)
                    << "tiles " << i + 1 << " and " << j + 1;
            }
        }
    }
}

}  // namespace
}  // namespace tilerise
