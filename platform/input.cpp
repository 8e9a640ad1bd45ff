// The keyboard queue and the mouse, served by the window or by the script.
#include <algorithm>
#include <limits>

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
        run_due_commands();
        if (script_finished() && machine.keys.empty()) exit_program(0);
        advance_virtual_time(1);
        return;
    }
    window_wait(window_frame_ms, 0);
}

std::string read_key()
{
    if (machine.headless) {
        detail::run_due_commands();
        if (!machine.keys.empty()) return take_key();
        if (detail::script_finished()) exit_program(0);
        detail::advance_virtual_time(1);
        return "";
    }
    detail::window_pump();
    if (!machine.keys.empty()) return take_key();
    return "";
}

std::string wait_key()
{
    if (machine.headless) {
        for (;;) {
            detail::run_due_commands();
            if (!machine.keys.empty()) return take_key();
            if (!detail::run_next_command()) exit_program(0);
        }
    }
    for (;;) {
        if (std::string key = read_key(); !key.empty()) return key;
        idle_until(std::numeric_limits<double>::infinity());
    }
}

int idle_until(double deadline_ms)
{
    if (machine.headless) return detail::script_idle_until(deadline_ms);
    detail::window_idle_until(deadline_ms);
    return 0;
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
        detail::run_due_commands();
        state = machine.mouse;
    } else {
        detail::window_pump();
        state = detail::window_mouse();
    }
    state.x = std::clamp(state.x, 0, screen_width() - 1);
    state.y = std::clamp(state.y, 0, screen_height() - 1);
    machine.last_buttons = state.buttons;
    machine.mouse_changed = false;
    return state;
}

}  // namespace plat
