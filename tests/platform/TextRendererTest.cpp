#include "platform/sdl/TextRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace tilerise::sdl {
namespace {

// Draws through the software renderer into a surface the test can read back.
class TextRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, 1200, 400, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(canvas_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(canvas_);
        ASSERT_NE(renderer_, nullptr);
        text_ = std::make_unique<TextRenderer>(renderer_);
        ASSERT_TRUE(text_->Ok());
    }
    void TearDown() override {
        text_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (canvas_) SDL_FreeSurface(canvas_);
    }

    // Draws the texture on black and returns the pixel at (x, y).
    SDL_Color DrawnPixel(SDL_Texture* texture, int w, int h, int x, int y) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect at{0, 0, w, h};
        SDL_RenderCopy(renderer_, texture, nullptr, &at);
        SDL_RenderPresent(renderer_);
        Uint32 pixel = static_cast<Uint32*>(canvas_->pixels)[y * (canvas_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(pixel, canvas_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextRenderer> text_;
};

TEST_F(TextRendererTest, EveryLanguageRendersWithoutMissingGlyphs) {
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"en", "High score: 12,345!"},
        {"zh-Hans", "最高分数：继续游戏"},
        {"zh-Hant", "最高分數：繼續遊戲"},
        {"ja", "ハイスコア、ゲームを続ける"},
        {"ko", "최고 점수 게임 계속"},
        {"th", "คะแนนสูงสุด เล่นต่อ"},
        {"ru", "Рекорд: продолжить игру"},
        {"el", "Υψηλότερη βαθμολογία"},
        {"vi", "Điểm cao nhất: tiếp tục chơi"},
        {"tr", "Ğüzel Şarkı İstanbul ıi"},
        // Latin a CJK face lacks, inside a CJK label.
        {"ja", "İstanbul ŞĞ 東京"},
        // Latin the Thai face lacks, inside a Thai label.
        {"th", "Level 5 ระดับ 16"},
    };
    for (const Case& c : cases) {
        text_->SetLanguage(c.language);
        EXPECT_TRUE(text_->CanRender(c.text)) << c.language << ": " << c.text;
        int w = 0, h = 0;
        SDL_Texture* texture = text_->Render(c.text, 32, {255, 255, 255, 255}, &w, &h);
        EXPECT_NE(texture, nullptr) << c.language;
        EXPECT_GT(w, 100) << c.language;
        EXPECT_GT(h, 20) << c.language;
        int mw = 0, mh = 0;
        text_->Measure(c.text, 32, &mw, &mh);
        EXPECT_EQ(mw, w) << c.language;
        EXPECT_EQ(mh, h) << c.language;
    }
}

TEST_F(TextRendererTest, LanguagePicksTheFaceOfEachScript) {
    struct Case {
        const char* language;
        char32_t codepoint;
        const char* family;
    };
    const Case cases[] = {
        {"ja", U'東', "Noto Sans CJK JP"},
        {"ko", U'東', "Noto Sans CJK KR"},
        {"zh-Hans", U'东', "Noto Sans CJK SC"},
        {"zh-Hant", U'東', "Noto Sans CJK TC"},
        {"zh-TW", U'東', "Noto Sans CJK TC"},
        {"en", U'A', "Noto Sans"},
        {"ja", U'Ğ', "Noto Sans"},
        {"th", U'ค', "Noto Sans Thai"},
        {"th", U'A', "Noto Sans"},
        {"ru", U'Ж', "Noto Sans"},
    };
    for (const Case& c : cases) {
        text_->SetLanguage(c.language);
        EXPECT_EQ(text_->FamilyFor(c.codepoint), c.family) << c.language;
    }
}

TEST_F(TextRendererTest, MarkupOverridesTheColour) {
    int w = 0, h = 0;
    SDL_Texture* texture = text_->Render("<color=#ff0000>███</color><color=blue>███</color>", 40,
                                         {255, 255, 255, 255}, &w, &h);
    ASSERT_NE(texture, nullptr);
    SDL_Color left = DrawnPixel(texture, w, h, w / 6, h / 2);
    SDL_Color right = DrawnPixel(texture, w, h, w * 5 / 6, h / 2);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 50);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 50);
}

TEST_F(TextRendererTest, CachesAndKeysOnEverythingThatChangesThePicture) {
    int w = 0, h = 0;
    SDL_Texture* first = text_->Render("Score", 30, {255, 255, 255, 255}, &w, &h);
    EXPECT_EQ(text_->Render("Score", 30, {255, 255, 255, 255}, &w, &h), first);
    EXPECT_NE(text_->Render("Score", 31, {255, 255, 255, 255}, &w, &h), first);
    EXPECT_NE(text_->Render("Score", 30, {255, 0, 255, 255}, &w, &h), first);
    EXPECT_EQ(text_->Render("", 30, {255, 255, 255, 255}, &w, &h), nullptr);
    EXPECT_EQ(w, 0);
}

TEST_F(TextRendererTest, WrapsToTheWidthAtSpacesAndBetweenCjkCharacters) {
    int lineW = 0, lineH = 0;
    text_->Measure("Tap", 30, &lineW, &lineH);
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"en", "Merge equal tiles to make a sixteen before the rows reach the top"},
        {"ja", "同じタイルをつなげて十六を作りましょう。列が上に届く前に"},
    };
    for (const Case& c : cases) {
        text_->SetLanguage(c.language);
        int w = 0, h = 0;
        ASSERT_NE(
            text_->RenderWrapped(c.text, 30, {255, 255, 255, 255}, 300, TextAlign::Center, &w, &h),
            nullptr);
        EXPECT_LE(w, 300) << c.language;
        EXPECT_GE(h, 3 * lineH) << c.language;
    }
    // A closing mark stays with the character before it rather than starting a line alone.
    text_->SetLanguage("ja");
    int threeW = 0, threeH = 0;
    text_->Measure("あいう", 30, &threeW, &threeH);
    int jw = 0, jh = 0;
    text_->RenderWrapped("あいう。", 30, {255, 255, 255, 255}, threeW + 1, TextAlign::Left, &jw,
                         &jh);
    EXPECT_LT(jw, threeW) << "the line broke before 。";

    int w = 0, h = 0;
    text_->SetLanguage("en");
    text_->RenderWrapped("Two\nlines", 30, {255, 255, 255, 255}, 1000, TextAlign::Left, &w, &h);
    EXPECT_EQ(h, 2 * lineH);
}

TEST_F(TextRendererTest, EveryShippedTranslationRendersInItsLanguage) {
    std::ifstream file(std::string(TILERISE_DATA_DIR) + "/translations.json");
    ASSERT_TRUE(file) << "no translation file";
    auto table = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(table.is_object() && table["list"].is_array());
    const std::map<std::string, std::string> codes{{"Chinese_Simplified", "zh-Hans"},
                                                   {"Chinese_Traditional", "zh-Hant"},
                                                   {"Japanese", "ja"},
                                                   {"Korean", "ko"},
                                                   {"Thai", "th"}};
    int checked = 0;
    std::vector<std::string> missing;
    for (const auto& entry : table["list"]) {
        for (const auto& translation : entry["translations"]) {
            const std::string lang = translation.value("lang", "");
            const std::string text = translation.value("text", "");
            auto code = codes.find(lang);
            text_->SetLanguage(code == codes.end() ? "en" : code->second);
            ++checked;
            if (!text_->CanRender(text)) missing.push_back(lang + ": " + text);
        }
    }
    EXPECT_GT(checked, 25 * 10);
    EXPECT_TRUE(missing.empty()) << missing.size() << " texts, first: " << missing.front();
}

}  // namespace
}  // namespace tilerise::sdl
