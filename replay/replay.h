/** @file replay.h The log replay's program-wide state, its open record files and its procedures. */
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform.h"
#include "record_format.h"

namespace lograp {

/** A run-time error of the replay; its number selects the text of the error screen. An error met on one of the
 *  replay's files names that file and, where the system gave one, the failure's errno value. */
struct ReplayError {
    int number;
    std::string file;  ///< the file that failed; "" for an error not tied to a file (an overflow, a pen string)
    plat::FileError cause;  ///< why the system failed; none when it gave no reason
};
[[noreturn]] void raise_error(int number);
/** Raises error `number`, met on the file `path` for the reason `cause` (none when the system gave none). */
[[noreturn]] void raise_file_error(int number, const std::string& path, plat::FileError cause = {});

/** Error numbers of the failures the replay itself meets. */
namespace error {
constexpr int illegal_function_call = 5, overflow = 6, out_of_memory = 7, device_io = 57, file_not_found = 53,
              past_end_of_file = 62, disk_full = 61, bad_file_name = 64, too_many_files = 67,
              permission_denied = 70, path_file_access = 75, path_not_found = 76;
}

/** One open file of fixed-length records with its record buffer. */
struct RecordFile {
    std::string path;
    int fd = -1;
    int record_length = 0;
    std::vector<std::uint8_t> buffer;  ///< the record read last
};

/** The five element files and the event log, open from start-up to the end. */
struct ReplayFiles {
    RecordFile section, signal, switch_, window, element, event_log;
};
extern ReplayFiles files;

/** Program-wide state of the replay. */
struct ReplayState {
    std::string command_arg;     ///< the command line, upper-cased
    std::string event_log_name;  ///< the event log's file name as given
    bool grid = false;           ///< "/L": a coordinate grid over the schematic
    long replay_pos = 0;         ///< the last applied event record; 0 = none
    int play_mode = 0;           ///< 1 forwards, -1 backwards, 0 stopped
    char speed_code = '9';       ///< '9' fast, 'R' real time
    int help_shown = 0;
    std::string key_in;
    std::deque<std::string> pending_keys;  ///< keys taken over from the real-time wait, oldest first
    int view_shift_x = -2380;
    int view_offset_y = 660;
    int switch_highlight = 0;
    bool view_port_set = false;  ///< the schematic's view port is in force
};
extern ReplayState replay;

constexpr int view_shift_min = -2800, view_shift_max = -1200, view_shift_step = 20;

// Keys as the platform reads them, upper-cased.
std::string read_key_upper();
std::string wait_key_upper();
bool is_left_arrow(std::string_view key);
bool is_right_arrow(std::string_view key);
bool is_f1(std::string_view key);
constexpr std::string_view escape_key = "\x1b";

// record_files.cpp: fixed-length record files and text files of the working directory.
/** Opens `path` as a record file, for writing too when `writable`; a name that is no regular file (a directory, a
 *  FIFO, a device) is error 75 and is never waited on, a file larger than plat::largest_whole_file is error 7. */
void open_record_file(RecordFile& file, const std::string& path, int record_length, bool writable);
long record_count(const RecordFile& file);
void read_record(RecordFile& file, long k);
void write_record(RecordFile& file, long k);
void close_all_files();
/** True when `path` is a regular file holding at least one byte; creates nothing. */
bool file_has_data(const std::string& path);
/** Deletes `path` when it is a regular file of no bytes and the run holds it as nothing but `own` (one of the
 *  replay's own files); anything else is left alone. */
void remove_empty_file(const std::string& path, const plat::HeldFile& own);
/** The lines of a text file read whole, each without its line end ("\n" or "\r\n") and each a view of the one
 *  buffer that holds the file, so that a file of many short lines takes no more room than its bytes. */
class TextLines {
public:
    explicit TextLines(std::string text) : text_(std::move(text)) {}
    class Iterator {
    public:
        Iterator() = default;
        explicit Iterator(std::string_view text) : rest_(text) { ++*this; }
        std::string_view operator*() const { return line_; }
        Iterator& operator++();
        bool operator==(const Iterator& other) const {
            return ended_ == other.ended_ && (ended_ || line_.data() == other.line_.data());
        }
    private:
        std::string_view rest_;  ///< the text after the current line
        std::string_view line_;
        bool ended_ = true;
    };
    Iterator begin() const { return Iterator(text_); }
    Iterator end() const { return Iterator(); }
private:
    std::string text_;
};
/** Every line of a text file; error 53 when it does not exist, 75 when it is no regular file, 7 when it is too
 *  large to be read whole. */
TextLines read_text_lines(const std::string& path);
int error_number_for(plat::FileError cause, const std::string& path);

// vector_font.cpp: pen-move strings and the vector font.
void draw_pen_moves(std::string_view moves);
/** Makes (x, y) the current point, sets a point there in the current colour, then draws `moves`. */
void draw_shape(int x, int y, std::string_view moves);
void replay_draw_glyph(int x, int y, std::string_view glyph);
void replay_draw_text(std::string_view text, int x, int y, int colour, int background);
/** A filled or outlined rectangle in `colour`, leaving the current colour as it was. */
void fill_rect(int x1, int y1, int x2, int y2, int colour);
void outline_rect(int x1, int y1, int x2, int y2, int colour);

// schematic_drawing.cpp
void set_schematic_view_port();
void replay_redraw_layout();
void replay_draw_section(long k);
void replay_draw_switch(long k);
void replay_draw_signal(long k, int colour);
void replay_draw_signal_lamp(long k);
void replay_draw_window(long k);
void replay_draw_window_number(long k);
void replay_draw_element(long k);
void replay_show_status(std::string_view text);
void replay_clear_status();
void redraw_all_switches();

// element_store.cpp
/** The record of `file` whose name is `name` (trailing blanks ignored), or 0. */
long find_record(RecordFile& file, replay_format::Field name_field, std::string_view name);
void replay_set_section_state(std::string_view name, std::string_view state);
void replay_set_signal_state(std::string_view name, std::string_view state);
void replay_set_switch_state(std::string_view name, std::string_view state);
void replay_set_element_state(std::string_view name, std::string_view state);
void replay_set_window_number(std::string_view name, std::string_view number);
void replay_reset_states();
void replay_load_initial_states(const std::string& path);

// event_step.cpp
long event_count();
void replay_step(long n, int direction);
void show_event_time(long n);

// pacing.cpp
double replay_next_event_time(long n);
void replay_wait_real_time(double due, long n);

// screens.cpp
void print_at_cell(int row, int col, std::string_view text);
void clear_screen();
void beep();
void replay_show_title();
void replay_show_help(int flag);
/** The error screen: the error's number, name and advice, each line copied to standard error after a line that
 *  names the failed file, if any; ends the program with the error's status after a key. */
[[noreturn]] void replay_on_error(const ReplayError& error);
/** The name and advice lines that the error screen shows for an error number. */
std::vector<std::string> error_lines(int number);

// key_loop.cpp
void replay_setup_display();
void replay_start_up();
[[noreturn]] void replay_end_program();
void print_play_label(std::string_view word);
void toggle_switch_highlight();
void toggle_help();
/** Shifts the view by `delta` when it stays within its limits; true when it moved. */
bool shift_view(int delta);
/** What the replay's files are among the files the run holds. */
inline constexpr std::string_view data_file_role = "een gegevensbestand van de replay";
inline constexpr std::string_view event_log_role = "het logbestand";
/** The replay's own files, which the run holds from its start so that nothing it writes takes their place: the
 *  data files "1" to "7" and "9", and the event log that `argument`, the command line as given, names. */
std::vector<plat::HeldFile> replay_own_files(const std::string& argument);
/** The whole program: starts the platform, holds the replay's files at once, then runs the replay. */
[[noreturn]] void replay_program(const std::string& argument);
/** The program: start-up and key loop; never returns. `argument` is the command line as given. */
[[noreturn]] void replay_main(const std::string& argument);
/** Runs one pass of the key loop; false once the loop has ended. */
bool key_loop_pass();

}  // namespace lograp
