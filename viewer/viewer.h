/** @file viewer.h The manual viewer: its state, screen set-up, reading, page drawing and keys. */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "manual_reader.h"

namespace viewer {

/** Pages the reader can reach, and lines per page (also the step of PageUp and PageDown). */
inline constexpr int page_count = 26;
inline constexpr int lines_per_page = 25;
/** Manual lines kept: 650; the rest of a longer file is never shown. */
inline constexpr int max_manual_lines = page_count * lines_per_page;
/** Characters of a line that fit the 79 columns from column 2 to the right edge. */
inline constexpr int shown_columns = 79;

/** The viewer's state. */
struct ViewerState {
    manual::ManualFile manual_file;
    std::vector<std::string> manual_lines;  ///< indices 0 to 650; 0 stays empty, k holds line k of the file
    int top_line = 0;                       ///< lines above the page shown: 0, 25, ... 625
    std::string key_text;                   ///< the key just read, "" when none waited
};

extern ViewerState v;

/** The program: starts the platform and holds the manual at once, so that no screenshot takes its place; then set-up,
 *  then reads keys without waiting for ever; only Escape ends it. */
[[noreturn]] void viewer_main();
/** Screen, palette, bars and fixed texts, then opens and reads the manual and shows page 1. */
void viewer_setup_screen();
/** Opens the manual; when that fails: the bell, text mode, one line on standard error, exit code
 *  plat::exit_status::failure. */
void viewer_open_manual();
/** Fills `manual_lines` from the open manual, up to 650 lines. The end of the file ends the reading silently;
 *  a read that fails with an I/O error ends the program as a manual that cannot be opened does. */
void viewer_read_manual();
/** Draws the page number and the 25 lines of the page below `top_line`. */
void viewer_show_page();
/** Acts on `key_text`: Escape ends, PageUp and PageDown turn the page, every other key is ignored. */
void viewer_dispatch_key();
/** Text mode, the manual dropped, exit code plat::exit_status::normal. */
[[noreturn]] void viewer_quit();
/** Prints `text` centred on an 80-column row, followed by a line end. */
void print_centred(int row, std::string_view text);

}  // namespace viewer
