/*
 * Holds the game's translation table to the rules its lookups need: every text has each language
 * once, non-empty and with the source's placeholders, no two texts share a normalized key, and a
 * fixed list of texts can be found. The table is loaded once through File and shared by the tests.
 * The token and Han helpers serve the per-entry test, while the other two work on normalized keys.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "presentation/Language.h"
#include "presentation/LocalizationJson.h"
#include "presentation/TextCase.h"

namespace tilerise {
namespace {

// The first call loads the file and later calls return the same object. A failed load is reported
// in whichever test calls first and leaves an empty list, which is why the per-entry test asserts
// that the list has entries before looping.
const LocalizationJSON& File() {
    static const LocalizationJSON file = [] {
        std::string error;
        auto loaded = LocalizationJSON::Load(TILERISE_DATA_DIR "/translations.json", &error);
        EXPECT_TRUE(loaded) << error;
        EXPECT_EQ(error, "");
        return loaded.value_or(LocalizationJSON{});
    }();
    return file;
}

// Placeholders and markup a translation must carry over unchanged: {0}, {1}, colour tags.
std::multiset<std::string> Tokens(const std::string& text) {
    // A multiset ignores order but keeps counts: "{1} HIGH {0}" matches "{0} {1} HIGH", while a
    // translation that uses {0} twice does not.
    std::multiset<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char open = text[i];
        if (open != '{' && open != '<') continue;
        const std::size_t close = text.find(open == '{' ? '}' : '>', i);
        if (close == std::string::npos) continue;
        const std::string token = text.substr(i, close - i + 1);
        // Only digits may stand between the braces. In "{12}" the first non-digit after the
        // opening brace is at index 3, the last character, so it counts; "{a}" stops at index 1
        // and "{}" is too short.
        const bool placeholder = open == '{' && token.size() > 2 &&
                                 token.find_first_not_of("0123456789", 1) == token.size() - 1;
        // The tag is kept whole, value included, so a translation that changes the colour in an
        // opening tag no longer matches.
        const bool colour = token.rfind("<color", 0) == 0 || token.rfind("</color", 0) == 0;
        if (placeholder || colour) out.insert(token);
    }
    return out;
}

// The bytes are read as unsigned, since 0xE4 in a signed char would be negative and fail the range
// check. UTF-8 continuation bytes run from 80 to BF, so they cannot be taken for a start.
bool HasHan(const std::string& text) {
    // Any UTF-8 sequence starting E4..E9 encodes U+4000..U+9FFF, the common ideographs.
    for (unsigned char c : text)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}

TEST(TranslationFileTest, EveryTextHasEveryLanguageOnceWithItsPlaceholders) {
    ASSERT_FALSE(File().list.empty());
    for (const LocalizedString& entry : File().list) {
        SCOPED_TRACE(entry.original);
        std::map<std::string, const Translation*> byLang;
        for (const Translation& t : entry.translations) {
            EXPECT_TRUE(LanguageFromName(t.lang)) << "unknown language " << t.lang;
            // emplace refuses a key that is already there, so a false second value means the
            // language occurs twice.
            EXPECT_TRUE(byLang.emplace(t.lang, &t).second) << "twice: " << t.lang;
            EXPECT_NE(TextCase::CollapseWhitespace(t.text), " ") << t.lang;
            EXPECT_FALSE(t.text.empty()) << t.lang;
            EXPECT_EQ(Tokens(t.text), Tokens(entry.original)) << t.lang << ": " << t.text;
        }
        for (std::string_view name : LanguageNames)
            EXPECT_TRUE(byLang.contains(std::string(name))) << "missing " << name;

        // A Chinese device shows a Chinese source text as written; an English one the
        // English source.
        const Translation* zh = byLang["Chinese_Simplified"];
        // operator[] inserts a null pointer for an absent language. These two lookups therefore
        // have to follow the loop above, or the inserted key would hide the gap; the null checks
        // below then skip it.
        const Translation* en = byLang["English"];
        if (HasHan(entry.original) && zh) {
            // Spacing and line breaks may differ between the Chinese text and its source, whereas
            // the English text below must match character for character.
            EXPECT_EQ(TextCase::CollapseWhitespace(zh->text),
                      TextCase::CollapseWhitespace(entry.original));
        } else if (en) {
            EXPECT_EQ(en->text, entry.original);
        }
    }
}

TEST(TranslationFileTest, NoTwoTextsShareAKey) {
    // Maps each normalized key to the text that claimed it first. A refused emplace leaves that
    // text in place, so the message can name both.
    std::map<std::string, std::string> seen;
    for (const LocalizedString& entry : File().list) {
        const auto [it, fresh] =
            seen.emplace(TextCase::NormalizedKey(entry.original), entry.original);
        EXPECT_TRUE(fresh) << "\"" << entry.original << "\" is hidden by \"" << it->second << "\"";
    }
}

TEST(TranslationFileTest, EveryTextTheCodeLooksUpIsThere) {
    std::set<std::string> keys;
    for (const LocalizedString& entry : File().list)
        keys.insert(TextCase::NormalizedKey(entry.original));
    // Both sides are normalized, so the spelling here may differ from the file where normalization
    // evens it out. The list is kept by hand: a new text in the code has to be added here to be
    // covered.
    for (const char* text :
         {"CONTINUE",
          "GO",
          "PAUSED",
          "SOUND",
          "MUSIC",
          "LEADERBOARD",
          "TUTORIAL",
          "RETRY",
          "LEVEL -",
          "NEXT",
          "DONE",
          "BOMB",
          "WILD CARD",
          "STOP TIMER",
          "Stop Timer holds the rising rows for a while.",
          "Wild Card raises one tile by 1.",
          "Bomb clears a row and keeps its highest tile.",
          "Swap Card swaps two tiles.",
          "Levels, the daily bonus and the shop give more.",
          "DRAG & DROP TO +1 ANY TILE BETWEEN 1 & 9",
          "TAP TO STOP THE TIME BAR",
          "AWESOME!",
          "TUTORIAL COMPLETED",
          "HIGH {0} {1}",
          "SCORE {0} {1}",
          "{0} {1} HIGH",
          "{0} {1} HIGH ",
          "{0} {1} SCORE",
          "LEVEL UP",
          "CONGRATULATIONS!",
          "DOUBLE SCORE",
          "换位卡",
          "DAILY REWARD",
          "COME BACK DAILY FOR BETTER REWARDS",
          "CLAIM NOW",
          "DAY 1",
          "DAY 2",
          "DAY 3",
          "DAY 4",
          "DAY 5",
          "简单模式",
          "正常模式",
          "困难模式",
          "挑战模式",
          "历史最高：",
          "本局得分：",
          "获得积分：",
          "    简单模式：计时速度慢、有道具\n空移不掉落、无连锁、有复活",
          "    挑战模式：计时速度快，无道具\n空移有掉落、有连锁，无复活",
          "任意模式合成20个16(<color=red>{0}</color> /20)\n或观看20次视频(<color=red>{1}</color>/ "
          "20)\n可解锁该模式",
          "相信您已经达到癫狂，准备越级历练无尽痛苦的轮回！",
          "使用道具可以帮助您突破僵局！！",
          "获得新的最高分",
          "恭喜获得",
          "拥有积分：",
          "积分",
          "已完成",
          "任务完成，点击领取奖励",
          "是否领取以下奖励？",
          "已获得奖励"}) {
        EXPECT_TRUE(keys.contains(TextCase::NormalizedKey(text))) << text;
    }
}

}  // namespace
}  // namespace tilerise
