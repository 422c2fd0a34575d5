#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/TextCase.h"

namespace tilerise {
namespace {

// Plain ASCII takes a shorter way than the Unicode tables; a text with one letter beyond ASCII
// goes the long way, so the two must agree on everything before that letter.
TEST(TextCaseTest, PlainAsciiGivesWhatTheUnicodeRulesGive) {
    const std::string beyond = "é";
    std::vector<std::string> texts = {"", "SCORE {0} {1}", "  LEVEL -\r\n\t 07 ", "a\v\fb"};
    for (int c = 0; c < 0x80; ++c) texts.push_back(std::string("A") + static_cast<char>(c) + "z");
    // Twice: the second time the long way's keys are the ones it kept.
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(testing::PrintToString(text));
            EXPECT_EQ(TextCase::NormalizedKey(text) + beyond,
                      TextCase::NormalizedKey(text + beyond));
            EXPECT_EQ(TextCase::CollapseWhitespace(text) + beyond,
                      TextCase::CollapseWhitespace(text + beyond));
        }
    }
}

// Chinese and its punctuation have no case, and take a shorter way too: every character of the
// plane, next to ASCII, gives the key the Unicode rules give, and so do texts that are not
// well-formed (an overlong, cut or surrogate sequence).
TEST(TextCaseTest, CaselessTextsGiveWhatTheUnicodeRulesGive) {
    const std::string beyond = "é";
    auto utf8 = [](char32_t c) {
        std::string out;
        if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (c & 0x3F));
        return out;
    };
    std::vector<std::string> texts = {"换位卡",       "是否领取以下奖励？", " LEVEL · 等级\t",
                                      "\xE0\x82\xB7", "\xE4\xB8",           "\xED\xA0\x80",
                                      "\xC2",         "\xC0\xB7",           "\xE4\x41\x80"};
    for (char32_t c = 0x80; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF) texts.push_back("A" + utf8(c) + " z");
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(TextCase::NormalizedKey(text) + beyond, TextCase::NormalizedKey(text + beyond));
    }
}

}  // namespace
}  // namespace tilerise
