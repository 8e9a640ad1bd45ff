// Whether a window can be opened at all, and the one line that says so when it cannot.
#include <algorithm>
#include <cmath>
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

namespace plat::detail {

int window_scale(int usable_width, int usable_height)
{
    return std::max(1, std::min(usable_width / 640, usable_height / 480));
}

PictureRect picture_rect(int out_width, int out_height, int picture_width, int picture_height)
{
    PictureRect r;
    if (out_width <= 0 || out_height <= 0 || picture_width <= 0 || picture_height <= 0) return r;
    // As wide as the output unless that makes it too high; then as high as the output.
    if (static_cast<long long>(out_width) * picture_height <= static_cast<long long>(out_height) * picture_width) {
        r.width = out_width;
        r.height = static_cast<int>(static_cast<long long>(out_width) * picture_height / picture_width);
    } else {
        r.height = out_height;
        r.width = static_cast<int>(static_cast<long long>(out_height) * picture_width / picture_height);
    }
    r.x = (out_width - r.width) / 2;
    r.y = (out_height - r.height) / 2;
    return r;
}

void output_to_picture(const PictureRect& shown, int picture_width, int picture_height, double out_x, double out_y,
                       int& x, int& y)
{
    if (shown.width <= 0 || shown.height <= 0) {
        x = y = 0;
        return;
    }
    const double px = std::floor((out_x - shown.x) * picture_width / shown.width);
    const double py = std::floor((out_y - shown.y) * picture_height / shown.height);
    x = static_cast<int>(std::clamp(px, 0.0, picture_width - 1.0));
    y = static_cast<int>(std::clamp(py, 0.0, picture_height - 1.0));
}

}  // namespace plat::detail
