#include "platform/sdl/FirstText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "LabelCanvas.h"
#include "common/TempFolder.h"
#include "platform/sdl/TextRenderer.h"

namespace tilerise::sdl {
namespace {

class FirstTextFileTest : public ::testing::Test {
  protected:
    TempFolder folder_;
    const std::string path_ = folder_ / "cache/first-text";
};

TEST_F(FirstTextFileTest, KeepsEveryPieceAsItWas) {
    FirstText text;
    text.pieces.push_back({false, 0, 23, false, "Latn", {}, "Welcome to"});
    text.pieces.push_back({true, 3, 19, true, "Thai", {1, 2, 3, 254}, "คะแนน สูงสุด"});
    // Digits and spaces have no script; a run may begin with a space.
    text.pieces.push_back({true, 1, 55, false, "", {255, 0, 16, 255}, " 12 345"});
    ASSERT_TRUE(FirstText::Write(path_, text));
    EXPECT_EQ(FirstText::Read(path_), text);
    // Nothing to keep is kept too.
    ASSERT_TRUE(FirstText::Write(path_, {}));
    EXPECT_TRUE(FirstText::Read(path_).pieces.empty());
    EXPECT_TRUE(FirstText::Read(folder_ / "missing").pieces.empty());
}

TEST_F(FirstTextFileTest, AnythingButAWholeFileOfOursIsEmpty) {
    const std::string good = "tilerise first text 1\nw 0 23 0 Latn Hello\nd 1 30 1 - 0a0b0c0d 42\n";
    ASSERT_TRUE(FirstText::Write(path_, {}));
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << good << "end\n";
    ASSERT_EQ(FirstText::Read(path_).pieces.size(), 2u);
    EXPECT_EQ(FirstText::Read(path_).pieces[1].color, (Rgba8{10, 11, 12, 13}));
    const std::string broken[] = {
        good,                                                 // no end: cut short
        good + "end",                                         // the last line cut
        good + "end\nw 0 23 0 Latn more\n",                   // something after the end
        "tilerise first text 2\nend\n",                       // another version
        "tilerise first text 1\nx 0 23 0 Latn Hello\nend\n",  // not a piece
        "tilerise first text 1\nw 0 0 0 Latn Hello\nend\n",   // no size
        "tilerise first text 1\nw a 23 0 Latn Hello\nend\n",  // not a number
        "tilerise first text 1\nw 0 23 2 Latn Hello\nend\n",  // bold is 0 or 1
        "tilerise first text 1\nw 0 23 0 Latn\nend\n",        // no text
        "tilerise first text 1\nd 0 23 0 Latn Hello\nend\n",  // a drawn piece without colour
    };
    for (const std::string& text : broken) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
        EXPECT_TRUE(FirstText::Read(path_).pieces.empty()) << text;
    }
}

// Two renderers on one software canvas: one as a start without a file makes it, one prepared
// from what the first kept.
class PreparedTextTest : public LabelCanvas {
  protected:
    std::unique_ptr<TextRenderer> Prepared(const FirstText& first) {
        std::unique_ptr<TextRenderer> text =
            TextRenderer::Prepare(std::make_unique<FontCatalog>(), first);
        text->Attach(renderer_);
        return text;
    }
};

TEST_F(PreparedTextTest, APreparedFirstFrameDrawsWhatAnUnpreparedOneDraws) {
    const SDL_Color white{255, 255, 255, 255}, orange{242, 142, 56, 255};
    const std::vector<Label> labels = {
        {"en", "TILERISE", {55, true}, orange},
        {"en",
         "Welcome to Tilerise! Before you play, please read the User Agreement.",
         {23, false, 400},
         white},
        {"en",
         "Clamped to two lines with an ellipsis at the end of it all",
         {19, false, 260, 2},
         white},
        {"ja", "ハイスコア、ゲームを続ける Level 5", {28, false, 300}, white},
        {"ko", "최고 점수 게임 계속", {26, true}, white},
        {"th", "คะแนนสูงสุด เล่นต่อ ระดับ 16", {24, false, 250}, white},
        {"th", "เล่นต่อ", {24, true}, white},
        {"ru", "<color=#ff0000>Рекорд</color>: продолжить игру", {30, true}, white},
    };
    TextRenderer plain(renderer_);
    ASSERT_TRUE(plain.Ok());
    const std::vector<Drawn> expected = Draw(plain, labels);
    const std::optional<FirstText> kept = plain.EndFirstFrame();
    ASSERT_TRUE(kept.has_value());
    ASSERT_FALSE(kept->pieces.empty());
    // Every label is a piece drawn, some are measured only while their lines are found.
    EXPECT_TRUE(std::any_of(kept->pieces.begin(), kept->pieces.end(),
                            [](const FirstText::Piece& p) { return !p.drawn; }));

    std::unique_ptr<TextRenderer> prepared = Prepared(*kept);
    EXPECT_EQ(Draw(*prepared, labels), expected);
    // The same frame again: nothing new to keep.
    EXPECT_EQ(prepared->EndFirstFrame(), std::nullopt);

    // Prepared for another screen (and faces this choice lacks): the same pictures still, and
    // what was drawn instead is kept.
    FirstText other = *kept;
    other.pieces.resize(3);
    other.pieces.push_back({true, 9999, 20, false, "Latn", {}, "No such face"});
    other.pieces.push_back({false, 0, 20, false, "Latn", {}, "Another screen"});
    std::unique_ptr<TextRenderer> stale = Prepared(other);
    EXPECT_EQ(Draw(*stale, labels), expected);
    EXPECT_EQ(stale->EndFirstFrame(), kept);
}

}  // namespace
}  // namespace tilerise::sdl
