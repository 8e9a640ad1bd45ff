// The platform layer's shared state and the procedures its files offer one another (not for programs).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform.h"

namespace plat::detail {

/** The screen: mode, framebuffer, palette and the drawing state. */
struct Screen {
    Mode mode = Mode::vga640x480;
    int width = 640;
    int height = 480;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(640 * 480, 0);
    std::array<Rgb6, palette_size> palette{};
    int colour = 7;
    int background = 0;
    int origin_x = 0, origin_y = 0;                               ///< the view port's top left: drawing's (0, 0)
    int view_x1 = 0, view_y1 = 0, view_x2 = 639, view_y2 = 479;  ///< the clipping rectangle, on screen, inclusive
    int char_height = 16;
    int col = 1, row = 1;
    bool changed = true;  ///< drawn on or palette changed since the last presentation
};
extern Screen screen;

/** The machine: which backend runs, the clock's origin, the key queue, the mouse, the trace, the generator. */
struct Machine {
    bool started = false;
    bool headless = false;
    std::function<void(int)> exit_handler;
    std::FILE* trace = nullptr;
    int start_day = 1, start_month = 1, start_year = 2000;  ///< the date of the day the clock counts from
    double start_ms = 0;                                    ///< window: time of day at start, ms since midnight
    std::chrono::steady_clock::time_point started_at;       ///< window: the steady clock at start
    double virtual_ms = 0;                                  ///< headless: the virtual clock, ms since midnight
    std::deque<std::string> keys;                           ///< keys typed and not yet read, oldest first
    MouseState mouse;                                       ///< headless: the scripted pointer and buttons
    int last_buttons = 0;                                   ///< the buttons as mouse() last reported them
    bool mouse_changed = false;                             ///< the mouse moved or a button changed since mouse()
    std::uint32_t seed = 1;
};
extern Machine machine;

/** Appends one line to the trace file when tracing is on. */
void trace_line(const std::string& line);

/** The default palette: the sixteen PC colours, then the EGA 64-colour values. */
Rgb6 default_palette_entry(int entry);
/** Sets the screen to `mode` without telling the window (used by set_mode). */
void reset_screen(Mode mode);

/** A palette entry as 8-bit red, green, blue. */
void rgb8(int entry, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);


/** One pass of a waiting loop that cannot sleep on input (a key may be waiting unread): headless, 1 ms of
 *  virtual time (and the program's end when the script is used up); in the window, one display frame. */
void idle_poll();

// Headless backend (script.cpp): the script, its commands and the virtual clock.
/** Loads the script at `file_name` and resets the virtual machine to its start; on a script error writes the
 *  message to stderr and ends the process with status 2. */
void start_script_file(const std::string& file_name);
/** Moves the virtual clock `ms` forward, carrying out every command whose time comes on the way. */
void advance_virtual_time(double ms);
/** Carries out the commands due at the current virtual time. */
void run_due_commands();
/** True when every command is carried out (no wait pending). */
bool script_finished();
/** Moves the virtual clock to the time of the next pending command and carries it out; false when none is left. */
bool run_next_command();
/** idle_until for the headless backend. */
int script_idle_until(double deadline_ms);

// Window backend (window.cpp).
/** The display frame: a changed screen is presented at most once in this time. */
constexpr double window_frame_ms = 16;
void window_open(std::string_view title);
void window_close();
/** Takes the window's events into the key queue and presents the screen when a display frame is due. */
void window_pump();
/** Presents the screen now if anything changed. */
void window_present();
/** Waits `ms` of real time while pumping events; sounds `hz` meanwhile when hz > 0 and a sound device is open. */
void window_wait(double ms, int hz);
/** The pointer in screen pixels and the buttons. */
MouseState window_mouse();
/** idle_until for the window: presents a changed screen, then sleeps in the event queue. */
void window_idle_until(double deadline_ms);

}  // namespace plat::detail
