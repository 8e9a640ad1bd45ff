// Whether a window can be opened at all, and the one line that says so when it cannot.
#include <cstdlib>

#include "internal.h"

namespace plat::detail {

namespace {

std::string value_of(const EnvLookup& env, const char* name)
{
    const char* value = env(name);
    return value ? value : "";
}

}  // namespace

std::string display_missing(const EnvLookup& env)
{
    const std::string driver = value_of(env, "SDL_VIDEODRIVER");
    // These drivers draw into memory: the window would exist, but no one could see it.
    if (driver == "offscreen" || driver == "dummy") return "SDL_VIDEODRIVER=" + driver + " shows no window";
    // A driver named on purpose (kmsdrm, for instance) needs neither variable.
    if (!driver.empty()) return "";
    if (value_of(env, "DISPLAY").empty() && value_of(env, "WAYLAND_DISPLAY").empty()) {
        return "no DISPLAY or WAYLAND_DISPLAY set";
    }
    return "";
}

std::string display_named(const EnvLookup& env)
{
    if (const std::string x = value_of(env, "DISPLAY"); !x.empty()) return "DISPLAY=" + x;
    if (const std::string wayland = value_of(env, "WAYLAND_DISPLAY"); !wayland.empty()) return "WAYLAND_DISPLAY=" + wayland;
    return "the display";
}

std::string no_window_line(std::string_view program, std::string_view why)
{
    std::string line = std::string(program) + ": cannot open a window (" + std::string(why) + ")";
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line + "; to run without a display, give it a script: STELVORA_SCRIPT=FILE " + std::string(program);
}

const char* process_env(const char* name)
{
    return std::getenv(name);
}

}  // namespace plat::detail
