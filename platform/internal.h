// The platform layer's shared state and the procedures its files offer one another (not for programs).
#pragma once

#include <array>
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

/** The machine as the shared code sees it, whichever backend runs: the key queue, the trace, the date of the
 *  day the clock counts from, the generator. */
struct Machine {
    bool started = false;
    std::function<void(int)> exit_handler;
    std::FILE* trace = nullptr;
    std::string trace_path;    ///< the trace's file name, for messages
    bool trace_lost = false;   ///< a line of the trace could not be written; nothing more is written to it
    bool trace_refused = false;  ///< the trace turned out to be a file the run holds, which ends the run at once
    std::string trace_made;    ///< the file that opening the trace made where nothing was (at the end of the
                               ///< links its name leads through); "" when it was there before
    int start_day = 1, start_month = 1, start_year = 2000;  ///< the date of the day the clock counts from
    std::deque<std::string> keys;                           ///< keys typed and not yet read, oldest first
    int last_buttons = 0;                                   ///< the buttons as mouse() last reported them
    bool mouse_changed = false;                             ///< the mouse moved or a button changed since mouse()
    std::uint32_t seed = 1;
    int used_up_status = exit_status::normal;  ///< the status with which a script used up in a key wait ends the program
};
extern Machine machine;

/** Appends one line to the trace file when tracing is on. A line that cannot be written is said once on
 *  standard error, and the trace takes no more lines, so that it never holds a gap. */
void trace_line(const std::string& line);
/** What the trace and the script are among the files the run holds. */
inline constexpr const char* trace_role = "de trace";
inline constexpr const char* script_role = "het script";
/** Ends the program because the trace names a file the run holds (`refusal` says which), at the start or once
 *  the run has come to hold it after the trace was opened (the timetable that the configuration names): one line
 *  on standard error, and the file as it was, removed again when opening the trace made it. */
[[noreturn]] void refuse_trace(const WriteRefusal& refusal);
/** Closes the trace file, if one is open; a failure there counts as a lost line and gives false. */
bool close_trace();
/** Closes the trace as the process ends with `code` and returns the status to end with: a trace that does not
 *  close cleanly turns a 0 into `exit_status::script_or_record_failed`, and a second exit line with it is
 *  appended to the trace, so that its last line names the status returned. */
int close_trace_at_exit(int code);
/** Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. */
void open_standard_streams();
/** Marks the trace as lost and says so once on standard error, naming the file and `error` (an errno value). */
void trace_lost(int error);

/** Forgets what the text drawing knows of the cells that overlap the screen rectangle (x1, y1)-(x2, y2)
 *  (inclusive, x1 <= x2, y1 <= y2): every drawing other than a text cell calls it for the pixels it writes, so
 *  that a cell drawn again over them is painted anew (text.cpp). */
void forget_cells(int x1, int y1, int x2, int y2);
/** Forgets every cell, as when the screen is set afresh. */
void forget_all_cells();

/** The default palette: the sixteen PC colours, then the EGA 64-colour values. */
Rgb6 default_palette_entry(int entry);
/** Sets the screen to `mode` without telling the window (used by set_mode). */
void reset_screen(Mode mode);

/** A palette entry as 8-bit red, green, blue. */
void rgb8(int entry, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);

/** One pass of a waiting loop that cannot sleep on input (a key may be waiting unread): headless, 1 ms of
 *  virtual time (and the program's end when the script is used up); in the window, one display frame. */
void idle_poll();

/** Loads the script at `file_name` and makes the platform run it headless; a script that cannot be read
 *  (missing, a directory, a read error) or parsed is named on stderr and ends the process with
 *  `exit_status::script_or_record_failed` (script.cpp). */
void start_script_file(const std::string& file_name);

// Whether a window can be opened (display.cpp).
/** Reads an environment variable: nullptr when it is not set. */
using EnvLookup = std::function<const char*(const char*)>;
const char* process_env(const char* name);
/** Why no window can be opened as the environment stands, "" when one may be tried: no DISPLAY and no
 *  WAYLAND_DISPLAY, or an SDL video driver that draws into memory only (offscreen, dummy). */
std::string display_missing(const EnvLookup& env);
/** The display a window opens on, for messages: "DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0" or "the display". */
std::string display_named(const EnvLookup& env);
/** The single line on standard error when no window can be opened: the program, the reason, and how to run
 *  it without a display. */
std::string no_window_line(std::string_view program, std::string_view why);

// Window size and where the picture lies in it (display.cpp).
/** The whole multiple of 640 x 480 that a window opens at on a display whose usable area is
 *  `usable_width` x `usable_height`: the largest that fits, 1 at least. */
int window_scale(int usable_width, int usable_height);
/** A rectangle in the window's output pixels. */
struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
};
/** Where a picture of `picture_width` x `picture_height` shows in an output of `out_width` x `out_height`: as
 *  large as fits with its own proportions, centred, black bars on the other two sides. */
PictureRect picture_rect(int out_width, int out_height, int picture_width, int picture_height);
/** The picture pixel under the output point (out_x, out_y), clamped to the picture (a point on a bar gives
 *  the nearest edge pixel). */
void output_to_picture(const PictureRect& shown, int picture_width, int picture_height, double out_x, double out_y,
                       int& x, int& y);

/** The picture pixel, along one axis, that the output pixel `offset` pixels into a picture shown `shown_length`
 *  pixels long shows of a picture `picture_length` long: the one under the output pixel's centre, as
 *  output_to_picture finds it for the pointer. */
int picture_source(int offset, int shown_length, int picture_length);

/** The display frame of a window: a changed screen is presented at most once in this time. */
constexpr double window_frame_ms = 16;

}  // namespace plat::detail
