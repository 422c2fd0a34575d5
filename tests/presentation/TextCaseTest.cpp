#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace tilerise
