#pragma once

#include <SDL_ttf.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/sdl/SideThread.h"

namespace tilerise::sdl {

// Fonts opened on a thread of their own, in the order given, while the game goes on: the faces
// and sizes its next texts are likely to want, so that the game's thread finds them open.
//
// Each font is opened once, by one thread. The game's thread asks with `Take`: a font already
// open is handed over; one being opened is waited for; one not yet begun is struck off the
// list and left to the asker to open as it would without this. The list and each font's state
// are guarded by the one mutex, and a font handed over was opened before its state said so
// under that mutex, so the asker sees it whole; from then on only the asker uses it. `open`
// itself runs outside the mutex: it must make opening safe beside whatever the game's thread
// does with the fonts it has (the text renderer holds one lock around every open and close).
class FontsAhead {
  public:
    struct Font {
        int face = 0;
        int pixelSize = 0;
        bool fakeBold = false;
        // A face sized on use (see TextRenderer::FontAt): any size of it serves.
        bool anySize = false;
        bool operator==(const Font&) const = default;
    };
    struct Taken {
        TTF_Font* font = nullptr;  // null when it could not be opened
        int pixelSize = 0;         // the size it was opened at
    };

    FontsAhead(std::vector<Font> fonts, std::function<TTF_Font*(const Font&)> open);
    // Stops after the font being opened, if any: a quit waits for no more than that.
    ~FontsAhead();
    FontsAhead(const FontsAhead&) = delete;
    FontsAhead& operator=(const FontsAhead&) = delete;

    // The font of `face` at the size and emboldening, when it is one of the list and was not
    // taken yet; nullopt when the caller is to open it itself.
    std::optional<Taken> Take(int face, int pixelSize, bool fakeBold);
    // Until every font of the list is open or taken.
    void Wait();
    // How many fonts this thread opened.
    int Opened();
    // Stops the thread; the fonts it opened that nobody took, for the caller to close.
    std::vector<TTF_Font*> Stop();

  private:
    enum class State { Waiting, Opening, Open, Taken };
    struct Slot {
        Font font;
        State state = State::Waiting;
        TTF_Font* opened = nullptr;
    };
    bool Work();

    std::function<TTF_Font*(const Font&)> open_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> slots_;
    bool stopping_ = false;
    int opened_ = 0;
    std::optional<SideThread<bool>> thread_;
};

}  // namespace tilerise::sdl
