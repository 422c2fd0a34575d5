#include "platform/sdl/FontsAhead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace tilerise::sdl {
namespace {

// Opens stand-in fonts (their address is the list's number, from 1) and notes which and on
// what thread; the gated one tells `Entered` and waits for `Release`.
class Opener {
  public:
    TTF_Font* Open(const FontsAhead::Font& font) {
        if (font.face == gated_) {
            entered_.set_value();
            released_.wait();
        }
        std::lock_guard lock(mutex_);
        opened_.push_back({font.face, font.pixelSize, std::this_thread::get_id()});
        return reinterpret_cast<TTF_Font*>(static_cast<std::uintptr_t>(font.face));
    }
    void Gate(int face) { gated_ = face; }
    void Entered() { entered_.get_future().wait(); }
    void Release() { release_.set_value(); }
    struct Opened {
        int face, pixelSize;
        std::thread::id thread;
    };
    std::vector<Opened> Seen() {
        std::lock_guard lock(mutex_);
        return opened_;
    }

  private:
    int gated_ = -1;
    std::promise<void> entered_;
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    std::mutex mutex_;
    std::vector<Opened> opened_;
};

TTF_Font* Stand(int face) {
    return reinterpret_cast<TTF_Font*>(static_cast<std::uintptr_t>(face));
}

TEST(FontsAhead, EachFontIsOpenedOnceByTheThreadOrLeftToTheAskerWhoseTurnCameFirst) {
    Opener opener;
    opener.Gate(1);
    const std::vector<FontsAhead::Font> list = {
        {1, 20}, {2, 30}, {3, 20, false, true}, {4, 20}, {5, 20, true}};
    FontsAhead ahead(list, [&](const FontsAhead::Font& font) { return opener.Open(font); });
    opener.Entered();
    // The thread is held at the first font, so the others have not begun.
    struct Case {
        int face, pixelSize;
        bool fakeBold;
        const char* what;
    };
    const Case leftToAsker[] = {
        {4, 20, false, "not begun: the asker opens it and the thread never does"},
        {3, 44, false, "a face sized on use, at another size: the same"},
        {2, 31, false, "another size of a face that is not"},
        {5, 20, false, "emboldened in the list, asked plain"},
        {9, 20, false, "not in the list"},
    };
    for (const Case& c : leftToAsker) {
        EXPECT_EQ(ahead.Take(c.face, c.pixelSize, c.fakeBold), std::nullopt) << c.what;
    }
    // Asked while being opened, it is waited for.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opener.Release();
    });
    const std::optional<FontsAhead::Taken> first = ahead.Take(1, 20, false);
    releaser.join();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->font, Stand(1));
    EXPECT_EQ(first->pixelSize, 20);
    ahead.Wait();
    EXPECT_EQ(ahead.Take(1, 20, false), std::nullopt) << "handed over once";
    // Those asked at another size or emboldening were still the thread's to open.
    EXPECT_EQ(ahead.Opened(), 3);
    const std::vector<Opener::Opened> seen = opener.Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].face, 1);
    EXPECT_EQ(seen[1].face, 2);
    EXPECT_EQ(seen[2].face, 5);
    for (const Opener::Opened& opened : seen) EXPECT_NE(opened.thread, std::this_thread::get_id());
    // Open and not taken: the owner closes them.
    EXPECT_EQ(ahead.Stop(), (std::vector<TTF_Font*>{Stand(2), Stand(5)}));
    EXPECT_EQ(ahead.Stop(), std::vector<TTF_Font*>{});
}

TEST(FontsAhead, StoppedItOpensNoMoreThanTheFontInHand) {
    Opener opener;
    opener.Gate(1);
    FontsAhead ahead({{1, 20}, {2, 20}, {3, 20}},
                     [&](const FontsAhead::Font& font) { return opener.Open(font); });
    opener.Entered();
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opener.Release();
    });
    const std::vector<TTF_Font*> left = ahead.Stop();
    releaser.join();
    EXPECT_EQ(opener.Seen().size(), 1u);
    EXPECT_EQ(left, std::vector<TTF_Font*>{Stand(1)});
    // What was never opened is the asker's to open.
    EXPECT_EQ(ahead.Take(2, 20, false), std::nullopt);
    EXPECT_EQ(opener.Seen().size(), 1u);
}

}  // namespace
}  // namespace tilerise::sdl
