/*
 * Feeds hand-made SDL events through SdlInput and checks what arrives in the engine's input state
 * and in the platform notices. Positions come out in pixels counted from the bottom, whichever
 * device they came from. BeginFrame separates frames: what happened in one frame, such as a
 * release or an ended touch, is gone after it, so the tests call it between steps.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace tilerise::sdl {
namespace {

// A 2x HiDPI window of 100x200 points: 200x400 pixels.
struct SdlInputTest : ::testing::Test {
    // The last three arguments are the pixels per point and the window size in pixels; they must
    // agree with each other for the expected positions to hold.
    void Feed(const SDL_Event& e) { input.Handle(e, game, notices, 2.0f, 200, 400); }
    SdlInput input;
    engine::Input game;
    PlatformNotices notices;
};

TEST_F(SdlInputTest, MouseButtonZeroInPixelsFromTheBottomAndTouchMouseIgnored) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 50;
    Feed(e);
    EXPECT_TRUE(game.Current().mouseDown);
    // Point (10, 50) is pixel (20, 100) from the top, and 400 - 100 = 300 from the bottom.
    EXPECT_EQ(game.Current().mousePosition, (engine::Vec2{20, 300}));

    game.BeginFrame();
    e.type = SDL_MOUSEBUTTONUP;
    e.button.which = SDL_TOUCH_MOUSEID;  // made up by SDL from a touch: already counted
    Feed(e);
    EXPECT_FALSE(game.Current().mouseUp);
    e.button.which = 0;
    e.button.button = SDL_BUTTON_RIGHT;
    Feed(e);
    EXPECT_FALSE(game.Current().mouseUp);
}

TEST_F(SdlInputTest, TouchesCarryPhaseAndPressure) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    e.tfinger.pressure = 0.4f;
    Feed(e);
    ASSERT_EQ(game.Current().touches.size(), 1u);
    EXPECT_EQ(game.Current().touches[0].phase, engine::TouchPhase::Began);
    // SDL gives finger positions as fractions of the window, so they scale by its pixel size and
    // not by the factor of 2: 0.25 * 200 = 50, and 400 - 0.25 * 400 = 300.
    EXPECT_EQ(game.Current().touches[0].position, (engine::Vec2{50, 300}));
    EXPECT_FLOAT_EQ(game.Current().touches[0].pressure, 0.4f);
    EXPECT_TRUE(game.Current().pressureSupported);
    e.type = SDL_FINGERMOTION;
    Feed(e);  // moving in the frame it began still counts as its first frame
    EXPECT_EQ(game.Current().touches[0].phase, engine::TouchPhase::Began);

    game.BeginFrame();
    Feed(e);
    EXPECT_EQ(game.Current().touches[0].phase, engine::TouchPhase::Moved);
    e.type = SDL_FINGERUP;
    Feed(e);
    EXPECT_EQ(game.Current().touches[0].phase, engine::TouchPhase::Ended);
    // An ended touch stays listed for the frame it ended in, so the game can see it, and is
    // dropped here.
    game.BeginFrame();
    EXPECT_TRUE(game.Current().touches.empty());
}

TEST_F(SdlInputTest, BackKeysAndPlatformNotices) {
    // The desktop's Escape and a phone's back button are two keys, both read on release.
    SDL_Event e{};
    const std::pair<SDL_Keycode, engine::Key> backKeys[] = {{SDLK_ESCAPE, engine::Key::Escape},
                                                            {SDLK_AC_BACK, engine::Key::Back}};
    for (const auto& [sdlKey, key] : backKeys) {
        SCOPED_TRACE(static_cast<int>(sdlKey));
        const engine::Key other =
            key == engine::Key::Escape ? engine::Key::Back : engine::Key::Escape;
        // Clears the release of the previous pass; otherwise Escape could still be reported while
        // Back is checked against it.
        game.BeginFrame();
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sdlKey;
        Feed(e);
        EXPECT_FALSE(game.Current().KeyDown(key)) << "not while it is held";
        e.type = SDL_KEYUP;
        Feed(e);
        EXPECT_TRUE(game.Current().KeyDown(key));
        EXPECT_FALSE(game.Current().KeyDown(other));
    }
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    Feed(e);
    // Unlike the back keys, this one acts on the press.
    EXPECT_TRUE(notices.toggleFullscreen);

    struct Case {
        Uint32 type;
        Uint8 window;
        // A pointer to member, so one loop can check a different flag for each event. Minimizing
        // has two rows because it must raise both pause and hidden.
        bool PlatformNotices::*flag;
    };
    for (const Case& c :
         {Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, &PlatformNotices::pause},
          Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, &PlatformNotices::pause},
          Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, &PlatformNotices::hidden},
          Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, &PlatformNotices::hidden},
          Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, &PlatformNotices::shown},
          Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, &PlatformNotices::exposed},
          Case{SDL_APP_WILLENTERBACKGROUND, 0, &PlatformNotices::pause},
          Case{SDL_APP_DIDENTERFOREGROUND, 0, &PlatformNotices::resume},
          Case{SDL_QUIT, 0, &PlatformNotices::quit}}) {
        // Starting from cleared notices ties the flag to this one event and not to an earlier row.
        notices = {};
        SDL_Event n{};
        n.type = c.type;
        n.window.event = c.window;
        Feed(n);
        EXPECT_TRUE(notices.*(c.flag)) << c.type << " " << int(c.window);
    }
}

}  // namespace
}  // namespace tilerise::sdl
