#include "platform/sdl/FirstPictures.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LabelCanvas.h"
#include "common/TempFolder.h"
#include "platform/sdl/LaterFonts.h"
#include "platform/sdl/TextRenderer.h"

namespace tilerise::sdl {
namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(FirstPicturesFile, KeepsEveryLabelAsItWasAndAnythingButAWholeFileOfOursIsEmpty) {
    TempFolder folder;
    const std::string path = folder / "cache/first-pictures";
    FirstPictures pictures;
    pictures.source = "face 0 512672 1608951682.0 /fonts/Sans.ttf\nprogram 1 2.3\n";
    pictures.labels.push_back(
        {"en\x1f"
         "55b\x1f"
         "TILERISE",
         true,
         3,
         2,
         {0xff000000, 0x80ff8000, 0, 1, 2, 0xffffffff}});
    pictures.labels.push_back(
        {"th\x1f"
         "24\x1f"
         "250,0,1\x1f"
         "คะแนน",
         false,
         117,
         34,
         {}});
    // A drawn label may draw nothing at all.
    pictures.labels.push_back(
        {"en\x1f"
         "20\x1f"
         " ",
         true,
         0,
         0,
         {}});
    ASSERT_TRUE(FirstPictures::Write(path, pictures));
    EXPECT_EQ(FirstPictures::Read(path), pictures);
    EXPECT_EQ(FirstPictures::Read(folder / "missing"), FirstPictures{});

    const std::string good = Bytes(path);
    // The header, the source, the count, the first label's kind, key, size and pixels, the
    // other labels and the end mark, each cut short.
    for (size_t cut : {size_t{0}, size_t{10}, size_t{30}, size_t{95}, size_t{100}, size_t{110},
                       size_t{120}, good.size() - 40, good.size() - 4, good.size() - 1}) {
        Overwrite(path, good.substr(0, cut));
        EXPECT_EQ(FirstPictures::Read(path), FirstPictures{}) << "cut at " << cut;
    }
    // A label claiming more pixels than there are, one wider than any screen, a kind that is
    // neither, another version, something after the end, and bytes that are not ours at all.
    std::string large = good, wide = good, kind = good, version = good;
    const size_t firstLabel = good.find(pictures.labels[0].key) - 5;
    const size_t size = firstLabel + 5 + pictures.labels[0].key.size();
    kind[firstLabel] = 2;
    const std::int32_t screen[2] = {8000, 8000}, huge = 100000;
    std::memcpy(&large[size], screen, sizeof screen);
    std::memcpy(&wide[size], &huge, sizeof huge);
    version[version.find('1')] = '2';
    const std::string broken[] = {
        large, wide, kind, version, good + "x", std::string(2000, '\x5a'), good.substr(40) + good};
    for (const std::string& bytes : broken) {
        Overwrite(path, bytes);
        EXPECT_EQ(FirstPictures::Read(path), FirstPictures{});
    }
    // What the file cannot say is not written.
    FirstPictures wrong = pictures;
    wrong.labels[0].pixels.pop_back();
    EXPECT_FALSE(FirstPictures::Write(path, wrong));
}

// Renderers of one software canvas over a font choice read from its cache file, as a warm start
// has it; the first one drew its first frame without any pictures.
class FirstPicturesTest : public LabelCanvas {
  protected:
    void SetUp() override {
        LabelCanvas::SetUp();
        if (HasFatalFailure()) return;
        fonts_ = folder_ / "fonts";
        // The first catalogue asks fontconfig and writes the file the others read.
        ASSERT_FALSE(FontCatalog(fonts_).FromCache());
        ASSERT_TRUE(Catalog()->FromCache());
        std::unique_ptr<TextRenderer> cold = Prepared({});
        ASSERT_TRUE(cold->Ok());
        cold_ = Draw(*cold, labels_);
        std::optional<FirstPictures> pictures;
        cold->EndFirstFrame(&pictures);
        ASSERT_TRUE(pictures.has_value());
        pictures_ = *pictures;
    }

    std::unique_ptr<FontCatalog> Catalog() { return std::make_unique<FontCatalog>(fonts_); }
    std::unique_ptr<TextRenderer> Prepared(FirstPictures pictures,
                                           std::unique_ptr<FontCatalog> catalog = nullptr,
                                           const LaterFonts& later = {}) {
        std::unique_ptr<TextRenderer> text = TextRenderer::Prepare(
            catalog ? std::move(catalog) : Catalog(), FirstText{}, std::move(pictures), later);
        text->Attach(renderer_);
        return text;
    }

    // The pictures with every drawn label's pixels and every measured size changed, so that a
    // frame drawn from them shows whether it took them.
    FirstPictures Marked() const {
        FirstPictures marked = pictures_;
        for (FirstPictures::Label& label : marked.labels) {
            if (label.drawn) {
                for (std::uint32_t& pixel : label.pixels) pixel = 0xff00ff00;
            } else {
                label.width += 7;
            }
        }
        return marked;
    }

    const SDL_Color white_{255, 255, 255, 255}, orange_{242, 142, 56, 255};
    const std::vector<Label> labels_ = {
        {"en", "TILERISE", {55, true}, orange_},
        {"en",
         "Welcome to Tilerise! Before you play, please read the User Agreement.",
         {23, false, 400},
         white_},
        {"ja", "ハイスコア、ゲームを続ける Level 5", {28, false, 300}, white_},
        {"th", "คะแนนสูงสุด เล่นต่อ ระดับ 16", {24, false, 250}, white_},
        {"ru", "<color=#ff0000>Рекорд</color>: продолжить игру", {30, true}, white_},
        {"en", " ", {20, false}, white_},
    };
    TempFolder folder_;
    std::string fonts_;
    std::vector<Drawn> cold_;
    FirstPictures pictures_;
};

TEST_F(FirstPicturesTest, AStartWithTheSameFontsAndProgramTakesTheLabelsWhole) {
    // Every label measured and drawn is kept once, with what made it.
    EXPECT_FALSE(pictures_.source.empty());
    EXPECT_EQ(pictures_.labels.size(), 2 * labels_.size());

    std::unique_ptr<TextRenderer> warm = Prepared(pictures_);
    EXPECT_EQ(Draw(*warm, labels_), cold_);
    std::optional<FirstPictures> again = pictures_;
    // The same frame again: neither file is written.
    EXPECT_EQ(warm->EndFirstFrame(&again), std::nullopt);
    EXPECT_EQ(again, std::nullopt);

    // What it draws and measures is the file's, not the fonts'.
    std::unique_ptr<TextRenderer> marked = Prepared(Marked());
    const std::vector<Drawn> drawn = Draw(*marked, labels_);
    for (size_t i = 0; i < labels_.size(); ++i) {
        EXPECT_EQ(drawn[i].measured.width, cold_[i].measured.width + 7) << labels_[i].text;
        EXPECT_EQ(drawn[i].width, cold_[i].width);
        for (Uint32 pixel : drawn[i].pixels) ASSERT_EQ(pixel, 0xff00ff00u) << labels_[i].text;
    }
}

TEST_F(FirstPicturesTest, StaleMissingCutOrForeignPicturesAreDrawnAgainAndKeptAnew) {
    // A label from another build of the program or other font files: the same mark on every
    // pixel, so that a frame that took any of them shows it.
    FirstPictures otherProgram = Marked(), otherFonts = Marked();
    otherProgram.source.replace(otherProgram.source.find("program "), 8, "program 1");
    otherFonts.source.insert(0, "face 0 1 2.3 /fonts/Gone.ttf\n");
    const std::string path = folder_ / "first-pictures";
    ASSERT_TRUE(FirstPictures::Write(path, Marked()));
    const std::string whole = Bytes(path);
    Overwrite(path, whole.substr(0, whole.size() / 2));
    const FirstPictures cut = FirstPictures::Read(path);
    Overwrite(path, std::string(whole.size(), '\x42'));
    const FirstPictures garbage = FirstPictures::Read(path);
    const FirstPictures stale[] = {otherProgram, otherFonts, cut, garbage, FirstPictures{}};
    for (const FirstPictures& pictures : stale) {
        std::unique_ptr<TextRenderer> text = Prepared(pictures);
        EXPECT_EQ(Draw(*text, labels_), cold_);
        std::optional<FirstPictures> kept;
        EXPECT_NE(text->EndFirstFrame(&kept), std::nullopt) << "its pieces are kept too";
        EXPECT_EQ(kept, pictures_);
    }

    // The font choice made again (its file written anew) or not read from a file at all.
    struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, fonts_.c_str(), times, 0), 0);
    std::unique_ptr<TextRenderer> rewritten = Prepared(Marked());
    EXPECT_EQ(Draw(*rewritten, labels_), cold_);
    std::unique_ptr<TextRenderer> unread = Prepared(Marked(), std::make_unique<FontCatalog>());
    EXPECT_EQ(Draw(*unread, labels_), cold_);
}

TEST_F(FirstPicturesTest, AFrameWithOtherLabelsDrawsTheNewOnesAndKeepsJustThisFrames) {
    std::vector<Label> other(labels_.begin() + 2, labels_.end());
    other.push_back({"en", "Level 7", {26, true}, orange_});
    std::unique_ptr<TextRenderer> plain = Prepared({}, std::make_unique<FontCatalog>());
    const std::vector<Drawn> expected = Draw(*plain, other);

    std::unique_ptr<TextRenderer> warm = Prepared(pictures_);
    EXPECT_EQ(Draw(*warm, other), expected);
    std::optional<FirstPictures> kept;
    // Some labels were taken whole, so their pieces are not known: the pieces stay as they were.
    EXPECT_EQ(warm->EndFirstFrame(&kept), std::nullopt);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->source, pictures_.source);
    const std::vector<FirstPictures::Label> taken(pictures_.labels.begin() + 4,
                                                  pictures_.labels.end());
    ASSERT_EQ(kept->labels.size(), taken.size() + 2);
    EXPECT_TRUE(std::equal(taken.begin(), taken.end(), kept->labels.begin()));
    EXPECT_EQ(kept->labels.back().key.substr(kept->labels.back().key.size() - 7), "Level 7");

    // The next start takes all of them.
    std::unique_ptr<TextRenderer> next = Prepared(*kept);
    EXPECT_EQ(Draw(*next, other), expected);
    EXPECT_EQ(next->EndFirstFrame(&kept), std::nullopt);
    EXPECT_EQ(kept, std::nullopt);
}

TEST_F(FirstPicturesTest, AfterAWarmStartTheNextScreensFontsAreOpenedBesideTheGame) {
    // Other texts at the first frame's sizes, bold where it was plain and plain where it was
    // bold: the next screen's title, tile numbers, buttons and popups.
    const std::vector<Label> next = {
        {"en", "GAME OVER", {55, false}, orange_},        {"en", "2048 16 9", {23, true}, white_},
        {"ja", "ゲーム終了 Level 9", {28, true}, white_}, {"th", "เล่นใหม่ 12", {24, true}, white_},
        {"ru", "Новая игра", {30, false}, white_},        {"en", "Score", {20, true}, white_},
    };
    std::unique_ptr<TextRenderer> plain = Prepared({}, std::make_unique<FontCatalog>());
    const std::vector<Drawn> expected = Draw(*plain, next);

    // Waited for, and asked at once: in both, each font is opened once and the screens come
    // out as a start that opened every font itself draws them.
    int total = -1;
    for (const bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "waited for" : "asked at once");
        std::unique_ptr<TextRenderer> warm = Prepared(pictures_);
        EXPECT_EQ(Draw(*warm, labels_), cold_);
        EXPECT_EQ(warm->Opens(), TextRenderer::FontOpens{}) << "the first frame needs no font";
        std::optional<FirstPictures> pictures;
        warm->EndFirstFrame(&pictures);
        warm->OpenFontsAhead();
        if (waited) warm->AwaitFontsAhead();
        EXPECT_EQ(Draw(*warm, next), expected);
        warm->AwaitFontsAhead();
        const TextRenderer::FontOpens opens = warm->Opens();
        if (waited) {
            EXPECT_EQ(opens.drawing, 0) << "every font the next screen wants was open";
            EXPECT_GT(opens.ahead, 0);
            total = opens.ahead;
        } else {
            EXPECT_EQ(opens.drawing + opens.ahead, total);
        }
    }
}

TEST_F(FirstPicturesTest, FontsALastStartWantedAfterItsFirstFrameAreOpenedAheadByTheNext) {
    // Sizes the first frame has not: labels fitted to the boxes of later screens.
    const std::vector<Label> later = {
        {"en", "NEW BEST", {75, true}, orange_},
        {"en", "Continue", {42, true}, white_},
        {"ja", "続ける", {38, false}, white_},
    };
    std::unique_ptr<TextRenderer> plain = Prepared({}, std::make_unique<FontCatalog>());
    const std::vector<Drawn> expected = Draw(*plain, later);

    LaterFonts kept;
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        std::unique_ptr<TextRenderer> warm = Prepared(pictures_, nullptr, kept);
        Draw(*warm, labels_);
        std::optional<FirstPictures> pictures;
        warm->EndFirstFrame(&pictures);
        warm->OpenFontsAhead();
        warm->AwaitFontsAhead();
        EXPECT_EQ(Draw(*warm, later), expected);
        const std::optional<LaterFonts> again = warm->KeepLaterFonts();
        if (start == 0) {
            EXPECT_GT(warm->Opens().drawing, 0) << "nothing said these sizes would come";
            ASSERT_TRUE(again.has_value());
            EXPECT_EQ(again->source, pictures_.source);
            kept = *again;
        } else {
            EXPECT_EQ(warm->Opens().drawing, 0);
            EXPECT_EQ(again, std::nullopt) << "the same fonts: the file stays";
        }
    }
    // Kept with other fonts or another program, they are not believed.
    LaterFonts stale = kept;
    stale.source.replace(stale.source.find("program "), 8, "program 1");
    std::unique_ptr<TextRenderer> other = Prepared(pictures_, nullptr, stale);
    Draw(*other, labels_);
    other->EndFirstFrame();
    other->OpenFontsAhead();
    other->AwaitFontsAhead();
    EXPECT_EQ(Draw(*other, later), expected);
    EXPECT_GT(other->Opens().drawing, 0);
}

TEST(LaterFontsFile, KeepsTheFontsAsTheyWereAndAnythingButAWholeFileOfOursIsEmpty) {
    TempFolder folder;
    const std::string path = folder / "cache/later-fonts";
    LaterFonts later{"face 0 1 2.3 /fonts/Sans.ttf\nprogram 4 5.6\n",
                     {{1, 75, false, false}, {0, 22, true, false}, {3, 30, false, true}}};
    ASSERT_TRUE(LaterFonts::Write(path, later));
    EXPECT_EQ(LaterFonts::Read(path), later);
    EXPECT_EQ(LaterFonts::Read(folder / "missing"), LaterFonts{});
    const std::string good = Bytes(path);
    const std::string broken[] = {good.substr(0, good.size() - 5),
                                  good.substr(0, 30),
                                  good + "1 2 0 0\n",
                                  "x" + good,
                                  good.substr(0, good.find("1 75")) + "-1 75 0 0\nend\n",
                                  good.substr(0, good.find("1 75")) + "a b c d\nend\n"};
    for (const std::string& bytes : broken) {
        Overwrite(path, bytes);
        EXPECT_EQ(LaterFonts::Read(path), LaterFonts{}) << bytes;
    }
}

}  // namespace
}  // namespace tilerise::sdl
