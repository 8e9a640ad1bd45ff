// The window's keyboard: SDL key and text events become PC key codes in the key queue.
#include <SDL.h>

#include "internal.h"
#include "platform_test_env.h"
#include "sdl_backend.h"

using namespace plattest;

namespace {

// Empties the queue before and after the read, so each call returns just the keys made from the
// SDL events pending at that moment, in queue order.
std::vector<std::string> pumped_keys()
{
    plat::detail::machine.keys.clear();
    plat::sdl::take_events();
    std::vector<std::string> keys(plat::detail::machine.keys.begin(), plat::detail::machine.keys.end());
    plat::detail::machine.keys.clear();
    return keys;
}

// Builds the two-character form of a key without a character: a NUL, then the scan code. The
// braces give the string both characters; a C string would end at the NUL. The cast lets codes
// above 0x7F, such as 0x85 for F11, fit a char without a narrowing error.
std::string ext(int scan)
{
    return std::string{'\0', static_cast<char>(scan)};
}

}  // namespace

class WindowKeys : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops whatever is already waiting in SDL's queue, so the tests see only the events they
        // push.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Queues a press with no matching release. All fields not set here stay zero, the scan code
    // included, so the translation has to work from the key symbol and modifiers.
    static void key(SDL_Keycode sym, Uint16 mods = 0)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mods;
        SDL_PushEvent(&e);
    }
    static void text(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowKeys, KeysWithoutTextBecomePcCodes)
{
    struct Case {
        SDL_Keycode sym;
        Uint16 mods;
        std::vector<std::string> keys;
    };
    // An empty list means the press must add no key. Keypad 8 gives the Up code 0x48 without
    // NumLock and nothing with it, or the digit would arrive twice. F10 is 0x44 but F11 jumps to
    // 0x85, so the function keys are not one run. Ctrl+C gives 3, as C is the third letter.
    const Case cases[] = {
        {SDLK_RETURN, 0, {"\r"}},
        {SDLK_KP_ENTER, KMOD_NUM, {"\r"}},
        {SDLK_ESCAPE, 0, {"\x1b"}},
        {SDLK_BACKSPACE, 0, {"\b"}},
        {SDLK_TAB, 0, {"\t"}},
        {SDLK_TAB, KMOD_LSHIFT, {ext(0x0F)}},
        {SDLK_F1, 0, {ext(0x3B)}},
        {SDLK_F2, 0, {ext(0x3C)}},
        {SDLK_F3, 0, {ext(0x3D)}},
        {SDLK_F5, 0, {ext(0x3F)}},
        {SDLK_F6, 0, {ext(0x40)}},
        {SDLK_F10, 0, {ext(0x44)}},
        {SDLK_F11, 0, {ext(0x85)}},
        {SDLK_F12, 0, {ext(0x86)}},
        {SDLK_HOME, 0, {ext(0x47)}},
        {SDLK_UP, 0, {ext(0x48)}},
        {SDLK_PAGEUP, 0, {ext(0x49)}},
        {SDLK_LEFT, 0, {ext(0x4B)}},
        {SDLK_RIGHT, 0, {ext(0x4D)}},
        {SDLK_END, 0, {ext(0x4F)}},
        {SDLK_DOWN, 0, {ext(0x50)}},
        {SDLK_PAGEDOWN, 0, {ext(0x51)}},
        {SDLK_INSERT, 0, {ext(0x52)}},
        {SDLK_DELETE, 0, {ext(0x53)}},
        {SDLK_KP_8, 0, {ext(0x48)}},
        {SDLK_KP_1, 0, {ext(0x4F)}},
        {SDLK_KP_PERIOD, 0, {ext(0x53)}},
        {SDLK_KP_8, KMOD_NUM, {}},  // with NumLock the digit arrives as text
        {SDLK_a, 0, {}},            // letters arrive as text
        {SDLK_c, KMOD_LCTRL, {"\x03"}},
    };
    for (const auto& c : cases) {
        key(c.sym, c.mods);
        EXPECT_EQ(pumped_keys(), c.keys) << SDL_GetKeyName(c.sym) << " mods " << c.mods;
    }
}

TEST_F(WindowKeys, TextArrivesInCodePage437AndClosingIsEscape)
{
    text("P");
    text("p");
    // One event carries two characters and must give two keys: the UTF-8 pair C3 A9 becomes the
    // single byte 0x82, then comes 8. The literal is split because the hex escape would otherwise
    // take in the 8.
    text("\xC3\xA9" "8");
    EXPECT_EQ(pumped_keys(), (std::vector<std::string>{"P", "p", "\x82", "8"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(pumped_keys(), (std::vector<std::string>{"\x1b"}));
}

TEST_F(WindowKeys, WaitBlocksForItsWholeLengthAndKeepsTheKeysTyped)
{
    plat::detail::machine.keys.clear();
    text("a");
    key(SDLK_F1);
    const auto start = std::chrono::steady_clock::now();
    // Nothing here calls take_events, so the two keys reach the queue only if the wait itself
    // reads the events.
    plat::sdl::pass_real_time(3 * plat::tick_ms, 200);
    const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(elapsed, 3 * plat::tick_ms);
    // The upper bound leaves 100 ms for a late wake-up by the scheduler.
    EXPECT_LT(elapsed, 3 * plat::tick_ms + 100);
    EXPECT_EQ(std::vector<std::string>(plat::detail::machine.keys.begin(), plat::detail::machine.keys.end()),
              (std::vector<std::string>{"a", ext(0x3B)}));
    plat::detail::machine.keys.clear();
}
