/*
 * Tests how text is shaped, coloured, broken into lines, shortened and cached, by asking the text
 * renderer for textures, extents, lines and font families. Where the picture itself matters, the
 * texture is copied to a software surface and its pixels are read back. The language set with
 * SetLanguage stays in force until the next call, so the tests that go through a table of
 * languages set it before each case. The expected families are Noto fonts, which therefore have to
 * be found when the tests run.
 */
#include "platform/sdl/TextRenderer.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace tilerise::sdl {
namespace {

// Lines hands out UTF-32 while Measure takes UTF-8, so a single line has to be turned back before
// its width can be checked.
std::string TextMarkupUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) TextMarkup::AppendUtf8(c, &out);
    return out;
}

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
        // Released before the renderer it was built on.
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
        // The pitch is in bytes and a pixel takes four, hence the division. The point must lie on
        // the canvas of 1200 by 400, as nothing here checks it.
        Uint32 pixel = static_cast<Uint32*>(canvas_->pixels)[y * (canvas_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(pixel, canvas_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    // The texture stays with text_, which may hand out the same one again, so callers must not
    // destroy it.
    SDL_Texture* Line(const char* text, engine::ui::TextSetting setting, SDL_Color color, int* w,
                      int* h) {
        return text_->Render(text, setting, color, TextAlign::Left, w, h);
    }

    // How much white the texture puts on black.
    long Ink(SDL_Texture* texture, int w, int h) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect at{0, 0, w, h};
        SDL_RenderCopy(renderer_, texture, nullptr, &at);
        SDL_RenderPresent(renderer_);
        long ink = 0;
        for (int y = 0; y < std::min(h, canvas_->h); ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(canvas_->pixels) + y * canvas_->pitch);
            // The red byte is enough, because white on black has the same value in all three
            // channels. Parts of the texture beyond the canvas are not counted.
            for (int x = 0; x < std::min(w, canvas_->w); ++x) ink += (row[x] >> 16) & 255;
        }
        return ink;
    }

    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextRenderer> text_;
};

// The mixed labels need glyphs from more than one font, which CanRender has to find across the
// fallback faces. The lower bounds on width and height catch a texture that exists but holds next
// to nothing.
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
        SDL_Texture* texture = Line(c.text, {32}, {255, 255, 255, 255}, &w, &h);
        EXPECT_NE(texture, nullptr) << c.language;
        EXPECT_GT(w, 100) << c.language;
        EXPECT_GT(h, 20) << c.language;
        // Measure must agree exactly with the size Render reports, or a label laid out by its
        // measured size would be stretched or cut when drawn.
        const engine::ui::TextExtent measured = text_->Measure(c.text, {32});
        EXPECT_EQ(measured.width, w) << c.language;
        EXPECT_EQ(measured.height, h) << c.language;
    }
}

// The character 東 is one code point for Japanese, Korean and Traditional Chinese, so only the
// language can choose its face. The reverse is checked too: a Latin letter under "ja" or "th"
// falls back to plain Noto Sans.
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
    SDL_Texture* texture = Line("<color=#ff0000>███</color><color=blue>███</color>", {40},
                                {255, 255, 255, 255}, &w, &h);
    ASSERT_NE(texture, nullptr);
    // Three red blocks are followed by three blue ones, so a sixth and five sixths of the width
    // fall well inside each half. The base colour is white, with red and blue both at 255, so it
    // is the low channel that proves the markup took over.
    SDL_Color left = DrawnPixel(texture, w, h, w / 6, h / 2);
    SDL_Color right = DrawnPixel(texture, w, h, w * 5 / 6, h / 2);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 50);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 50);
}

// Getting the same pointer back stands for a cache hit. Each call that must miss differs from the
// first in a single thing: the size, the weight or the colour.
TEST_F(TextRendererTest, CachesAndKeysOnEverythingThatChangesThePicture) {
    int w = 0, h = 0;
    SDL_Texture* first = Line("Score", {30}, {255, 255, 255, 255}, &w, &h);
    EXPECT_EQ(Line("Score", {30}, {255, 255, 255, 255}, &w, &h), first);
    EXPECT_NE(Line("Score", {31}, {255, 255, 255, 255}, &w, &h), first);
    EXPECT_NE(Line("Score", {30, true}, {255, 255, 255, 255}, &w, &h), first);
    EXPECT_NE(Line("Score", {30}, {255, 0, 255, 255}, &w, &h), first);
    // w still holds the width of the call before, so the zero below shows that Render writes the
    // size even when there is nothing to draw.
    EXPECT_EQ(Line("", {30}, {255, 255, 255, 255}, &w, &h), nullptr);
    EXPECT_EQ(w, 0);
}

TEST_F(TextRendererTest, WrapsToTheWidthAtSpacesAndBetweenCjkCharacters) {
    // The height of a single line serves as the unit for the checks below.
    const int lineH = text_->Measure("Tap", {30}).height;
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
        ASSERT_NE(text_->Render(c.text, {30, false, 300}, {255, 255, 255, 255}, TextAlign::Center,
                                &w, &h),
                  nullptr);
        // The wrapping width is a hard limit on the texture, and the height shows that the text
        // was really broken, into three lines or more.
        EXPECT_LE(w, 300) << c.language;
        EXPECT_GE(h, 3 * lineH) << c.language;
        EXPECT_EQ(text_->Measure(c.text, {30, false, 300}), (engine::ui::TextExtent{w, h}))
            << c.language;
    }
    text_->SetLanguage("en");
    int w = 0, h = 0;
    // At a width of 1000 nothing needs wrapping, so the two lines come from the newline alone.
    text_->Render("Two\nlines", {30, false, 1000}, {255, 255, 255, 255}, TextAlign::Left, &w, &h);
    EXPECT_EQ(h, 2 * lineH);
    // Spaced lines stand further apart, drawn and measured alike.
    const engine::ui::TextSetting spaced{30, false, 1000, 0, 1.5f};
    text_->Render("Three\nspaced\nlines", spaced, {255, 255, 255, 255}, TextAlign::Left, &w, &h);
    // The first line counts in full and each of the two after it adds 1.5 line heights, which
    // makes the 3.0. The sum is rounded once: were lineH 41, the spacing would be 123, while
    // rounding each step of 61.5 by itself would give 124.
    EXPECT_EQ(h, lineH + static_cast<int>(std::lround(3.0f * lineH)));
    EXPECT_EQ(text_->Measure("Three\nspaced\nlines", spaced).height, h);
}

// Lines end only where the language allows: between Thai words (never inside a syllable),
// never before a closing mark or after an opening one, in any script. Every width from narrow
// to wide is tried, so each text is broken in many places.
TEST_F(TextRendererTest, LinesBreakOnlyWhereTheLanguageAllows) {
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        // The consent page's checkbox in Thai.
        {"th", "ฉันได้อ่านและยอมรับข้อตกลงผู้ใช้และนโยบายความเป็นส่วนตัวแล้ว"},
        {"th", "ยินดีต้อนรับสู่ Tilerise! ก่อนเล่น โปรดอ่านข้อตกลงผู้ใช้และนโยบายความเป็นส่วนตัว"},
        // Lao, Khmer and Burmese write no spaces between words either.
        {"lo", "ສະບາຍດີພາສາລາວປະເທດລາວສະບາຍດີພາສາລາວ"},
        {"km", "សួស្តីភាសាខ្មែរប្រទេសកម្ពុជាសួស្តីភាសាខ្មែរ"},
        {"my", "မင်္ဂလာပါမြန်မာဘာသာမြန်မာနိုင်ငံမင်္ဂလာပါ"},
        {"ja", "「ゲーム」を始めます。同じタイル（数字）をつなげて、十六を作りましょう！"},
        {"zh_Hans", "合成相同的方块（数字）来得到十六，“继续”游戏吗？好的。"},
        {"zh_Hant", "合成相同的方塊（數字）來得到十六，「繼續」遊戲嗎？好的。"},
        {"ko", "같은 타일(숫자)을 합쳐서 16을 만드세요. \"계속\"할까요?"},
        {"ru", "Природу побеждают, только подчиняясь ей. (Фрэнсис Бэкон, «Новый органон»)"},
        {"en", "Merge tiles (equal ones) to reach \"sixteen\", then rest!"},
    };
    // The straight quote is in neither list, because the same character opens and closes; the
    // Korean and English texts contain it.
    const std::u32string closing = U")）」』】〉》、。，．！？：；”»,.!?:;";
    const std::u32string opening = U"(（「『【〈《“«";
    // Marks and vowels that belong to the letter before them, and the Thai and Lao vowels
    // written before the letter they follow in speech.
    auto following = [](char32_t c) {
        // The character type finds the combining marks. The code points named one by one are Thai
        // and Lao vowels that Unicode classes as ordinary letters, so the type alone would let a
        // line begin with them.
        const int type = u_charType(static_cast<UChar32>(c));
        return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK ||
               type == U_ENCLOSING_MARK || c == 0xE30 || c == 0xE32 || c == 0xE33 || c == 0xE45 ||
               c == 0xEB0 || c == 0xEB2 || c == 0xEB3;
    };
    auto leading = [](char32_t c) {
        // Thai and Lao vowels written in front of their consonant; a line that ends with one has
        // cut it off from its letter.
        return (c >= 0xE40 && c <= 0xE44) || (c >= 0xEC0 && c <= 0xEC4);
    };
    for (const Case& c : cases) {
        text_->SetLanguage(c.language);
        const int whole = text_->Measure(c.text, {24}).width;
        // Without a wrapping width the text measures as one line, so each width tried here is too
        // narrow for it. Steps of 7 pixels move the breaks along through the text.
        for (int width = 160; width < whole; width += 7) {
            const auto lines = text_->Lines(c.text, {24, false, width});
            std::u32string joined;
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::u32string& line = lines[i];
                // Stops the test at an empty line, because front() and back() below need at least
                // one character, also for the line before.
                ASSERT_FALSE(line.empty()) << c.language << " at " << width;
                EXPECT_LE(text_->Measure(TextMarkupUtf8(line), {24}).width, width)
                    << c.language << " at " << width;
                if (i > 0) {
                    const char32_t first = line.front(), last = lines[i - 1].back();
                    EXPECT_EQ(closing.find(first), std::u32string::npos)
                        << c.language << " at " << width << ": a line starts with a closing mark";
                    EXPECT_EQ(opening.find(last), std::u32string::npos)
                        << c.language << " at " << width << ": a line ends with an opening mark";
                    EXPECT_FALSE(following(first) || leading(last))
                        << c.language << " at " << width << ": a syllable is split";
                }
                // The bar marks where the lines were parted, so that one search of the joined text
                // can tell whether a certain place was broken.
                joined += (i ? U"|" : U"") + line;
            }
            // Looks for a break between the vowel เ and its consonant in a word from the consent
            // text. In texts without that word the check passes by itself.
            EXPECT_EQ(joined.find(U"ความเ|ป็น"), std::u32string::npos);
            if (width < whole / 2) {
                EXPECT_GE(lines.size(), 2u) << c.language << " never breaks";
            }
        }
    }
}

// A text that cannot fit stops after the lines it is given, the last one ending in "…" within
// the width; a word wider than the line breaks between two characters.
TEST_F(TextRendererTest, ClampedTextEndsInAnEllipsisAndLongWordsBreak) {
    struct Case {
        const char* language;
        const char* text;
        int width;
        int maxLines;
    };
    const Case cases[] = {
        {"en", "Make 5 tiles of 16 in any mode or watch 5 videos to unlock this mode", 220, 2},
        {"en", "EINSTELLUNGEN", 90, 1},
        {"th", "ฉันได้อ่านและยอมรับข้อตกลงผู้ใช้และนโยบายความเป็นส่วนตัวแล้ว", 200, 1},
        {"ja", "利用規約とプライバシーポリシーを読み、同意します", 150, 2},
        // Markup around the cut keeps its colour and stays out of the text.
        {"en", "Make 5 tiles (<color=red>0</color>/5) or watch videos (<color=red>0</color>/5)",
         160, 2},
    };
    for (const Case& c : cases) {
        text_->SetLanguage(c.language);
        // Bold, with both a width and a limit on the number of lines; the limit is what forces the
        // text to be cut.
        const engine::ui::TextSetting setting{24, true, c.width, c.maxLines};
        // Lines gives the text without its markup, so the last character can be compared with the
        // ellipsis directly even where colour tags stand near the cut.
        const auto lines = text_->Lines(c.text, setting);
        ASSERT_EQ(static_cast<int>(lines.size()), c.maxLines) << c.text;
        EXPECT_EQ(lines.back().back(), U'…') << c.text;
        const engine::ui::TextExtent extent = text_->Measure(c.text, setting);
        EXPECT_LE(extent.width, c.width) << c.text;
        // Guards the other side: a lone "…" would fit the width as well, but the cut should leave
        // more than half of it filled, over 110 pixels for a width of 220.
        EXPECT_GT(extent.width, c.width / 2) << c.text << ": cut far shorter than need be";
        int w = 0, h = 0;
        ASSERT_NE(text_->Render(c.text, setting, {255, 255, 255, 255}, TextAlign::Left, &w, &h),
                  nullptr);
        EXPECT_EQ((engine::ui::TextExtent{w, h}), extent) << c.text;
    }
    // With no space to break at, the word has to be split between letters, and each piece still
    // has to keep within 120 pixels.
    const auto broken = text_->Lines("Supercalifragilisticexpialidocious", {24, false, 120});
    ASSERT_GE(broken.size(), 3u);
    for (const auto& line : broken)
        EXPECT_LE(text_->Measure(TextMarkupUtf8(line), {24}).width, 120);
}

// Bold text takes the bold face of each script's own family, not a thickened regular one.
TEST_F(TextRendererTest, BoldTextUsesEachScriptsBoldFace) {
    struct Case {
        const char* language;
        const char* text;
        const char* family;
    };
    // Chinese is named with an underscore here and with a hyphen in the tests above; both
    // spellings must lead to the same families.
    const Case cases[] = {
        {"en", "SETTINGS 16", "Noto Sans"},      {"ru", "НАСТРОЙКИ", "Noto Sans"},
        {"vi", "TIẾP TỤC", "Noto Sans"},         {"th", "การตั้งค่า", "Noto Sans Thai"},
        {"ja", "設定する", "Noto Sans CJK JP"},  {"zh_Hans", "设置", "Noto Sans CJK SC"},
        {"zh_Hant", "設定", "Noto Sans CJK TC"}, {"ko", "설정", "Noto Sans CJK KR"},
    };
    for (const Case& c : cases) {
        text_->SetLanguage(c.language);
        // One character stands for the whole label, which is enough to ask which bold family its
        // script gets.
        const char32_t first = TextMarkup::DecodeUtf8(c.text).front();
        EXPECT_EQ(text_->FamilyFor(first, true), c.family) << c.language;
        int w = 0, h = 0;
        SDL_Texture* regular =
            text_->Render(c.text, {40}, {255, 255, 255, 255}, TextAlign::Left, &w, &h);
        // Counted before the bold text is rendered, because that call overwrites w and h.
        const long regularInk = Ink(regular, w, h);
        SDL_Texture* bold =
            text_->Render(c.text, {40, true}, {255, 255, 255, 255}, TextAlign::Left, &w, &h);
        // Bold has to lay down over a fifth more ink than regular: if the regular text sums to
        // 100,000, the bold one must exceed 120,000.
        EXPECT_GT(Ink(bold, w, h), regularInk * 1.2)
            << c.language << ": the strokes are not heavier";
    }
}

TEST_F(TextRendererTest, EveryShippedTranslationRendersInItsLanguage) {
    std::ifstream file(std::string(TILERISE_DATA_DIR) + "/translations.json");
    ASSERT_TRUE(file) << "no translation file";
    // With exceptions turned off a broken file yields a discarded value, which is not an object,
    // so the assertion below reports it and table["list"] is not evaluated.
    auto table = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(table.is_object() && table["list"].is_array());
    // Names used in the file, mapped to the codes SetLanguage takes. A language not listed here is
    // checked as "en".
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
            // Failures are collected instead of reported one by one, so a single missing font
            // gives one message with a count.
            if (!text_->CanRender(text)) missing.push_back(lang + ": " + text);
        }
    }
    // Without this, a file with an empty or renamed list would pass, as no text would be missing.
    // More than 250 texts must have been tried.
    EXPECT_GT(checked, 25 * 10);
    // The message is put together only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " texts, first: " << missing.front();
}

}  // namespace
}  // namespace tilerise::sdl
