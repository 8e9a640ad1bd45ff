// The window backend's event handling, on SDL's event queue with no window: text arrives in code page 437,
// closing the window is Escape, a real-time wait lasts its whole length while it keeps the keys typed, and a quick
// click is never lost.
#include <chrono>

#include "event_queue.h"
#include "internal.h"
#include "key_map.h"
#include "platform_test_env.h"
#include "sdl_backend.h"

using namespace plattest;

namespace {

// Takes the keys already in the queue and empties it, without reading events. The caller runs
// take_events or a wait first, which lets the tests check either route.
std::vector<std::string> queued_keys()
{
    std::vector<std::string> keys(plat::detail::machine.keys.begin(), plat::detail::machine.keys.end());
    plat::detail::machine.keys.clear();
    return keys;
}

}  // namespace

namespace events = plat::sdl::event_queue;

class WindowEvents : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(events::open());
        plat::detail::machine.keys.clear();
    }
    void TearDown() override { events::close(); }
};

TEST_F(WindowEvents, TextArrivesInCodePage437AndClosingIsEscape)
{
    events::push_text("P");
    events::push_text("p");
    events::push_text("\xC3\xA9" "8");
    plat::sdl::take_events();
    EXPECT_EQ(queued_keys(), (std::vector<std::string>{"P", "p", "\x82", "8"}));
    events::push_quit();
    plat::sdl::take_events();
    EXPECT_EQ(queued_keys(), (std::vector<std::string>{"\x1b"}));
}

// Both events are queued before the wait starts and must come out in the order pushed: the text
// first, then F1 as NUL and 0x3B.
TEST_F(WindowEvents, WaitLastsItsWholeLengthAndKeepsTheKeysTyped)
{
    events::push_text("a");
    events::push_key(plat::sdl::keys::f1);
    const auto start = std::chrono::steady_clock::now();
    plat::sdl::pass_real_time(3 * plat::tick_ms, 200);
    const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(elapsed, 3 * plat::tick_ms);
    EXPECT_LT(elapsed, 3 * plat::tick_ms + 100);
    EXPECT_EQ(queued_keys(), (std::vector<std::string>{"a", std::string{'\0', '\x3B'}}));
}

TEST_F(WindowEvents, AClickReleasedBeforeTheReadIsSeenOnceAsAPress)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> events;  // button, pressed
        // Expected button masks of two reads in a row: button 1 counts 1, button 2 counts 2, both
        // together 3.
        int first_read, second_read;
    };
    const Case cases[] = {
        {"left click within one batch", {{1, true}, {1, false}}, 1, 0},
        {"right click within one batch", {{2, true}, {2, false}}, 2, 0},
        {"both buttons clicked", {{1, true}, {2, true}, {1, false}, {2, false}}, 3, 0},
        {"a release alone", {{1, false}}, 0, 0},
    };
    for (const auto& c : cases) {
        // The whole batch is queued before take_events runs, so press and release are handled
        // together and the buttons are already up at the first read.
        for (const auto& [button, down] : c.events) events::push_button(button, down);
        plat::sdl::take_events();
        // The first read must still report the press, although the release has been handled. A
        // lone release gives 0, as there was no press to keep.
        EXPECT_EQ(plat::sdl::window_mouse().buttons, c.first_read) << c.name;
        // No events are taken between the two reads, so the drop to 0 comes from the first read
        // using up the kept press. This also leaves no button set for the next case.
        EXPECT_EQ(plat::sdl::window_mouse().buttons, c.second_read) << c.name;
    }
}
