// The window backend's event handling, with SDL's own event queue and no window: text arrives in code page 437,
// closing the window is Escape, and a real-time wait lasts its whole length while it keeps the keys typed.
#include <SDL.h>

#include <chrono>

#include "internal.h"
#include "platform_test_env.h"
#include "sdl_backend.h"

using namespace plattest;

namespace {

std::vector<std::string> queued_keys()
{
    std::vector<std::string> keys(plat::detail::machine.keys.begin(), plat::detail::machine.keys.end());
    plat::detail::machine.keys.clear();
    return keys;
}

}  // namespace

class WindowEvents : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        plat::detail::machine.keys.clear();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    static void key(SDL_Keycode sym)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        push(e);
    }
    static void text(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        push(e);
    }
};

TEST_F(WindowEvents, TextArrivesInCodePage437AndClosingIsEscape)
{
    text("P");
    text("p");
    text("\xC3\xA9" "8");
    plat::sdl::take_events();
    EXPECT_EQ(queued_keys(), (std::vector<std::string>{"P", "p", "\x82", "8"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    plat::sdl::take_events();
    EXPECT_EQ(queued_keys(), (std::vector<std::string>{"\x1b"}));
}

TEST_F(WindowEvents, WaitLastsItsWholeLengthAndKeepsTheKeysTyped)
{
    text("a");
    key(SDLK_F1);
    const auto start = std::chrono::steady_clock::now();
    plat::sdl::pass_real_time(3 * plat::tick_ms, 200);
    const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(elapsed, 3 * plat::tick_ms);
    EXPECT_LT(elapsed, 3 * plat::tick_ms + 100);
    EXPECT_EQ(queued_keys(), (std::vector<std::string>{"a", std::string{'\0', '\x3B'}}));
}
