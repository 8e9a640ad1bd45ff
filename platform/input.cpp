// The keyboard queue and the mouse, served by the window or by the script.
#include <algorithm>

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
    if (machine.headless) {
        // A pass that carried out a command lets the program see it; the next one may end the program.
        if (begin_pass()) return;
        if (script_finished() && machine.keys.empty()) exit_program(0);
        advance_virtual_time(1);
        return;
    }
    window_pump();
    window_wait(1, 0);
}

std::string read_key()
{
    if (machine.headless) {
        const bool carried = detail::begin_pass();
        if (!machine.keys.empty()) return take_key();
        // A pass that carried out a command takes no time, so that commands due together stay together in time,
        // and lets the program see that command before the used-up script ends it.
        if (carried) return "";
        if (detail::script_finished()) exit_program(0);
        detail::advance_virtual_time(1);
        return "";
    }
    detail::window_pump();
    if (!machine.keys.empty()) return take_key();
    detail::window_wait(1, 0);  // an idle poll sleeps briefly so a waiting program leaves the processor alone
    return "";
}

std::string wait_key()
{
    if (machine.headless) {
        for (;;) {
            const bool carried = detail::begin_pass();
            if (!machine.keys.empty()) return take_key();
            if (!carried && !detail::skip_to_next_command()) exit_program(0);
        }
    }
    for (;;) {
        detail::window_pump();
        if (!machine.keys.empty()) return take_key();
        detail::window_wait(1, 0);
    }
}

int key_code(std::string_view key)
{
    if (key.empty()) return 0;
    if (key[0] == '\0' && key.size() >= 2) return static_cast<unsigned char>(key[1]) * 256;
    return static_cast<unsigned char>(key[0]);
}

MouseState mouse()
{
    MouseState state;
    if (machine.headless) {
        state = machine.mouse;
    } else {
        detail::window_pump();
        state = detail::window_mouse();
    }
    state.x = std::clamp(state.x, 0, screen_width() - 1);
    state.y = std::clamp(state.y, 0, screen_height() - 1);
    machine.last_buttons = state.buttons;
    return state;
}

}  // namespace plat
