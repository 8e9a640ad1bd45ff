// The keyboard queue and the mouse, filled by the backend in use.
#include <algorithm>

#include "backend.h"
#include "internal.h"

namespace plat {

using detail::machine;

namespace {

std::string take_key()
{
    std::string key = machine.keys.front();
    machine.keys.pop_front();
    return key;
}

}  // namespace

void detail::idle_poll()
{
    backend().idle_poll();
}

std::string read_key()
{
    detail::backend().poll();
    if (!machine.keys.empty()) return take_key();
    // Headless, an empty poll moves the clock on; a window program sleeps through idle_until instead.
    detail::backend().rest();
    return "";
}

std::string wait_key()
{
    for (;;) {
        detail::backend().poll();
        if (!machine.keys.empty()) return take_key();
        detail::backend().wait_for_input();
    }
}

std::string wait_key_then_end(int end_status)
{
    // Set for this wait only, also when the program's end is caught (tests) and the wait does not return.
    struct For {
        explicit For(int status) { machine.used_up_status = status; }
        ~For() { machine.used_up_status = exit_status::normal; }
    } during_the_wait(end_status);
    return wait_key();
}

int idle_until(double deadline_ms)
{
    return detail::backend().idle_until(deadline_ms);
}

int key_code(std::string_view key)
{
    if (key.empty()) return 0;
    if (key[0] == '\0' && key.size() >= 2) return static_cast<unsigned char>(key[1]) * 256;
    return static_cast<unsigned char>(key[0]);
}

MouseState mouse()
{
    MouseState state = detail::backend().mouse();
    state.x = std::clamp(state.x, 0, screen_width() - 1);
    state.y = std::clamp(state.y, 0, screen_height() - 1);
    machine.last_buttons = state.buttons;
    machine.mouse_changed = false;
    return state;
}

}  // namespace plat
