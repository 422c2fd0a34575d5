/*
 * Checks that a font choice kept in a file is read back only while what it was made from is
 * unchanged, and that a catalogue started from that file answers as one that asked fontconfig. One
 * test drives `FontChoiceCache::Write` and `Read` directly with a made-up choice. The others build
 * a `FontCatalog` on the cache path and compare it with one built without a path, so they need
 * fonts installed on the machine. Faces are compared by id, which works only if both catalogues
 * list them in the same order.
 */
#include "platform/sdl/FontChoiceCache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/sdl/FontCatalog.h"

namespace tilerise::sdl {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the bytes can be read back
    // on return. It makes no folders: the parent must exist.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Sets a file's modification time `seconds` into the past.
void Age(const std::string& path, int seconds) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Both times are taken from the file, so the access time stays and the shift counts from the
    // old modification time, not from now.
    timespec times[2] = {info.st_atim, info.st_mtim};
    times[1].tv_sec -= seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class FontChoiceCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // `mkdtemp` writes the final name over the X's, so this has to be a writable array.
        char name[] = "/tmp/tilerise-fonts-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
        // Neither folder above the file exists yet, so the first write has to make them.
        cache_ = dir_ + "/cache/tilerise/fonts";
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    // A choice of one face, made up, whose file and watched configuration are the test's own.
    FontChoice MadeUp() {
        Spit(dir_ + "/face.ttf", "not really a font");
        Spit(dir_ + "/fonts.conf", "<fontconfig/>");
        FontChoice choice;
        FontChoice::Entry entry;
        entry.face = {"Made Up Sans", dir_ + "/face.ttf", 2, false, true};
        FontCoverage::Page latin;
        latin.bits[1] = 0xffffffffu;  // ' ' to '?'
        // A word holds 32 characters, so bit 1 of word 2 is 2 * 32 + 1 = 65.
        latin.bits[2] = 1u << 1;      // 'A'
        entry.coverage.AddPage(latin);
        FontCoverage::Page thai;
        thai.first = 0xe00;
        thai.bits[0] = 1u << 1;  // U+0E01
        entry.coverage.AddPage(thai);
        choice.faces.push_back(entry);
        choice.faces.push_back(entry);  // the same characters, kept once in the file
        choice.faces[1].face.bold = true;
        // Unlike the flag `face.bold`, this is an index into `faces`: plain face 0 has face 1 as
        // its bold.
        choice.faces[0].bold = 1;
        choice.latin = 0;
        choice.thai = 0;
        choice.others = {1};
        choice.problems = {"Fonts not installed: Made Up Thai"};
        return choice;
    }

    std::string dir_, cache_;
};

TEST_F(FontChoiceCacheTest, AChoiceReadsBackAsWrittenWhileWhatItDependsOnStaysTheSame) {
    const FontChoice choice = MadeUp();
    // `none` does not exist; it is listed so that its later appearance counts as a change.
    ASSERT_TRUE(FontChoiceCache::Write(cache_, choice, {dir_ + "/fonts.conf", dir_ + "/none"}));
    std::optional<FontChoice> read = FontChoiceCache::Read(cache_);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->faces.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const FontFace& face = read->faces[i].face;
        EXPECT_EQ(face.family, "Made Up Sans");
        EXPECT_EQ(face.file, dir_ + "/face.ttf");
        EXPECT_EQ(face.index, 2);
        EXPECT_EQ(face.bold, i == 1);
        EXPECT_TRUE(face.trueType);
        for (char32_t c : {U' ', U'?', U'A', U'\u0e01'})
            EXPECT_TRUE(read->faces[i].coverage.Has(c));
        // Neighbours of the set bits: '@' (64) is the first character of the next word, 'B' and
        // U+0E02 follow a set bit, and U+4E00 lies in a page never added.
        for (char32_t c : {U'@', U'B', U'\u0e02', U'\u4e00'})
            EXPECT_FALSE(read->faces[i].coverage.Has(c));
    }
    EXPECT_EQ(read->faces[0].bold, 1);
    EXPECT_EQ(read->latin, 0);
    // `MadeUp` leaves this one unset, and -1, for no face, has to survive the file.
    EXPECT_EQ(read->cjkJapanese, -1);
    EXPECT_EQ(read->others, std::vector<int>{1});
    EXPECT_EQ(read->problems, choice.problems);

    // Each thing the choice depends on, changed, makes the file useless.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a configuration file changed", [&] { Age(dir_ + "/fonts.conf", 100); }},
        {"a font folder that was missing appeared",
         [&] { ::mkdir((dir_ + "/none").c_str(), 0700); }},
        {"the chosen font file was removed", [&] { std::remove((dir_ + "/face.ttf").c_str()); }},
        {"the chosen font file was replaced", [&] { Spit(dir_ + "/face.ttf", "another font"); }},
        {"the language changed", [&] { ::setenv("LC_ALL", "th_TH.UTF-8", 1); }},
    };
    for (const auto& change : changes) {
        ::rmdir((dir_ + "/none").c_str());
        // Writing comes after the folder is removed, or its presence would be recorded as the
        // normal state. `MadeUp` also restores both files that an earlier case aged, removed or
        // replaced.
        ASSERT_TRUE(
            FontChoiceCache::Write(cache_, MadeUp(), {dir_ + "/fonts.conf", dir_ + "/none"}));
        // Without this a file that never reads would pass every case below.
        ASSERT_TRUE(FontChoiceCache::Read(cache_).has_value()) << change.what;
        change.change();
        EXPECT_FALSE(FontChoiceCache::Read(cache_).has_value()) << change.what;
        ::unsetenv("LC_ALL");
    }
}

// Whatever is wrong with the cache file, the catalogue asks fontconfig, chooses what it would
// have chosen without a cache, and leaves a good file for the next start.
TEST_F(FontChoiceCacheTest, ABadCacheFileFallsBackToFontconfigAndIsWrittenAgain) {
    FontCatalog asked;
    ASSERT_FALSE(asked.Empty());
    { FontCatalog first(cache_); }
    const std::string good = Slurp(cache_);
    ASSERT_FALSE(good.empty());

    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"missing", [&] { std::remove(cache_.c_str()); }},
        {"empty", [&] { Spit(cache_, ""); }},
        {"garbage",
         [&] {
             // The length is given because the text holds zero bytes, and the literal is split
             // because the E of ELF would otherwise be read as a hex digit of `\x7f`.
             Spit(cache_, std::string("\x7f"
                                      "ELF\x02\x01\x01\0\0garbage\n",
                                      17));
         }},
        {"cut short", [&] { Spit(cache_, good.substr(0, good.size() / 2)); }},
        {"its last line cut", [&] { Spit(cache_, good.substr(0, good.size() - 1)); }},
        {"a number spoilt",
         [&] {
             std::string bad = good;
             // The searched text is 7 characters long with its newline and space, so this hits the
             // first digit of the count.
             bad.replace(bad.find("\nfaces ") + 7, 1, "x");
             Spit(cache_, bad);
         }},
        {"stale",
         [&] {
             FontChoice choice = MadeUp();
             ASSERT_TRUE(FontChoiceCache::Write(cache_, choice, {dir_ + "/fonts.conf"}));
             Age(dir_ + "/fonts.conf", 100);
         }},
        {"pointing at a removed font",
         [&] {
             FontChoice choice = MadeUp();
             ASSERT_TRUE(FontChoiceCache::Write(cache_, choice, {dir_ + "/fonts.conf"}));
             std::remove((dir_ + "/face.ttf").c_str());
         }},
    };
    for (const auto& bad : cases) {
        // The last case left a rewritten or foreign file, so each starts again from the good one.
        Spit(cache_, good);
        bad.spoil();
        FontCatalog catalog(cache_);
        EXPECT_FALSE(catalog.FromCache()) << bad.what;
        ASSERT_EQ(catalog.FaceCount(), asked.FaceCount()) << bad.what;
        for (int id = 0; id < asked.FaceCount(); ++id) {
            EXPECT_EQ(catalog.GetFace(id).file, asked.GetFace(id).file) << bad.what;
            EXPECT_EQ(catalog.GetFace(id).index, asked.GetFace(id).index) << bad.what;
        }
        EXPECT_EQ(catalog.Chain("ja"), asked.Chain("ja")) << bad.what;
        // `catalog` is still alive here, so the new file cannot wait for its destructor.
        EXPECT_TRUE(FontCatalog(cache_).FromCache()) << bad.what;
    }
}

// Read back, the catalogue gives every language the faces fontconfig gives it, character by
// character.
TEST_F(FontChoiceCacheTest, TheCachedCatalogueChoosesAsFontconfigDoes) {
    FontCatalog asked;
    { FontCatalog first(cache_); }
    FontCatalog cached(cache_);
    ASSERT_TRUE(cached.FromCache());
    EXPECT_EQ(cached.Problems(), asked.Problems());
    // Mixes the scripts of the languages below; ÿ and Ā are U+00FF and U+0100, either side of a
    // multiple of 256.
    const std::u32string sample = U"Aé€日本語한국어简体繁體ไทย№ÿĀ";
    for (const char* language : {"en", "ja", "ko", "zh_Hans", "zh_Hant", "th", "ru", "ar"}) {
        ASSERT_EQ(cached.Chain(language), asked.Chain(language)) << language;
        for (char32_t c : sample) {
            const int face = asked.FaceFor(asked.Chain(language), c);
            EXPECT_EQ(cached.FaceFor(cached.Chain(language), c), face) << language;
            // The id comes from `asked` but is used on both, which the equal chains above allow.
            EXPECT_EQ(cached.BoldOf(face, c), asked.BoldOf(face, c)) << language;
        }
    }
    // Sampling every 7th character keeps this quick, and as 7 is odd, 32 steps in a row touch each
    // bit position of a 32-bit word once.
    for (char32_t c = 0; c < 0x30000; c += 7) {
        for (int id = 0; id < asked.FaceCount(); ++id)
            ASSERT_EQ(cached.Covers(id, c), asked.Covers(id, c))
                << id << " " << static_cast<long>(c);
    }
}

}  // namespace
}  // namespace tilerise::sdl
