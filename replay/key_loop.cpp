/** @file key_loop.cpp The replay's spine: display set-up, start-up, the key loop with its play modes, and the end. */
#include <cctype>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform.h"
#include "replay.h"

namespace lograp {

// Runs the replay from display set-up to exit. replay_main stores the argument, calls
// replay_start_up to check and open the files and draw the first picture, then repeats
// key_loop_pass. A pass takes one key, lets act_on_key change the play mode or the view, and then
// moves at most one record in the direction of the play mode. The shared replay object carries the
// position, play mode, speed code and kept keys from one pass to the next.
ReplayState replay;

namespace {

std::string upper(std::string text) {
    // toupper is undefined for negative values other than EOF, so a char above 127 has to pass
    // through unsigned char first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

/** A key as the loops compare it: a single character upper-cased; an extended key left as it is. */
std::string upper_key(std::string key) { return key.size() == 1 ? upper(key) : key; }

// An extended key is a zero character followed by its scan code. The size test comes first, so an
// empty key, meaning none was pressed, is never indexed.
bool is_extended(std::string_view key, int scan_code) {
    return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == scan_code;
}

/** Whether the command line, upper-cased, leaves the event log to the default "8": it is empty or only "/L". */
bool default_event_log(const std::string& command_arg) { return command_arg.empty() || command_arg == "/L"; }

/** "8" and "2" stop the play and switch real time off before they move. */
void stop_play() {
    replay.play_mode = 0;
    replay.speed_code = '9';
    // Nine blanks cover "Real time" exactly.
    print_at_cell(1, 71, "         ");
    print_play_label("STOP");
}

// replay_pos is the number of the last record applied, 0 before the first. It is raised before the
// record is applied: with three records the steps apply 1, 2 and 3, and a fourth call only stops
// the play.
void step_forwards() {
    if (replay.replay_pos < event_count()) {
        ++replay.replay_pos;
        replay_step(replay.replay_pos, 1);
    } else {
        replay.play_mode = 0;
    }
}

// The reverse order of step_forwards: the record at the current position is undone first and the
// position lowered after it, so from 3 record 3 is undone and 2 remains. Record 1 stays applied,
// as the play stops there.
void step_backwards() {
    if (replay.replay_pos > 1) {
        replay_step(replay.replay_pos, -1);
        --replay.replay_pos;
    } else {
        replay.play_mode = 0;
    }
}

/** The line on standard error that tells a caller which event log was missing or empty: the screen shows only
 *  the name and " bestaat niet". */
void report_missing_event_log(const std::string& name) {
    // replay_start_up comes here only after file_has_data has said no, so a regular file is
    // reported as empty.
    const plat::FoundFile there = plat::look_at(name);
    const char* what = there.kind == plat::FileKind::nothing  ? "is niet gevonden"
                       : there.kind == plat::FileKind::regular ? "is leeg"
                                                               : "is geen bestand";
    std::fprintf(stderr, "lograp: het logbestand %s %s.\n", name.c_str(), what);
}

// The queue must not be empty, since front() on an empty one is undefined; both callers test it
// first.
std::string take_pending_key() {
    std::string key = std::move(replay.pending_keys.front());
    replay.pending_keys.pop_front();
    return key;
}

/** The next key pressed: the oldest key still kept from the real-time wait, else one waited for. */
std::string next_key_waiting() { return replay.pending_keys.empty() ? wait_key_upper() : take_pending_key(); }

void act_on_key(const std::string& key) {
    plat::set_colour(7);
    if (is_left_arrow(key)) {
        // The layout is redrawn only when the view really moved; at a bound the key has no effect.
        if (shift_view(view_shift_step)) replay_redraw_layout();
    } else if (is_right_arrow(key)) {
        if (shift_view(-view_shift_step)) replay_redraw_layout();
    } else if (is_f1(key)) {
        toggle_help();
    } else if (key == "R") {
        if (replay.speed_code == '9') {
            replay.speed_code = 'R';
            print_at_cell(1, 71, "Real time");
            // Column 38 is where print_play_label puts its word: column 25 plus 13 blanks.
            print_at_cell(1, 38, "PLAY");
            replay.play_mode = 1;
        } else {
            replay.speed_code = '9';
            print_at_cell(1, 71, "         ");
            print_play_label("STOP");
            replay.play_mode = 0;
        }
    } else if (key == "6") {
        replay.play_mode = 1;
        // The words are padded to four characters so that a shorter one wipes out all of the
        // "PLAY" or "STOP" before it.
        print_play_label(replay.speed_code == 'R' ? "PLAY" : "FF  ");
    } else if (key == "4") {
        replay.play_mode = -1;
        print_play_label("REW ");
    } else if (key == "5") {
        replay.play_mode = 0;
        print_play_label("STOP");
    } else if (key == "8") {
        stop_play();
        if (replay.replay_pos < event_count()) step_forwards();
    } else if (key == "2") {
        stop_play();
        if (replay.replay_pos > 1) step_backwards();
    } else if (key == "W") {
        toggle_switch_highlight();
    } else if (key == escape_key) {
        plat::set_colour(7);
        replay_show_status("Stoppen? [J/N]");
        // The answer may be a key kept during a real-time wait. The play mode is left alone, so a
        // running play goes on after any answer but J.
        replay.key_in = next_key_waiting();
        if (replay.key_in == "J") {
            close_all_files();
            replay_end_program();
        }
        replay_clear_status();
    }
}

}  // namespace

std::string read_key_upper() { return upper_key(plat::read_key()); }
std::string wait_key_upper() { return upper_key(plat::wait_key()); }
bool is_left_arrow(std::string_view key) { return is_extended(key, plat::scan::left); }
bool is_right_arrow(std::string_view key) { return is_extended(key, plat::scan::right); }
bool is_f1(std::string_view key) { return is_extended(key, plat::scan::f1); }

void print_play_label(std::string_view word) { print_at_cell(1, 25, "             " + std::string(word)); }

// The bound is tested on the shift as it stands before the move. The result tells the caller
// whether a redraw is needed.
bool shift_view(int delta) {
    if (delta > 0 && replay.view_shift_x >= view_shift_max) return false;
    if (delta < 0 && replay.view_shift_x <= view_shift_min) return false;
    replay.view_shift_x += delta;
    return true;
}

void toggle_switch_highlight() {
    // Flips between 0 and 1, which holds only while the field has one of these two values.
    replay.switch_highlight = 1 - replay.switch_highlight;
    redraw_all_switches();
}

void toggle_help() {
    replay.help_shown = 1 - replay.help_shown;
    replay_show_help(replay.help_shown);
}

void replay_setup_display() {
    plat::set_mode(plat::Mode::vga640x480);
    plat::set_char_height(16);
    static constexpr int palette[][4] = {{1, 0, 63, 0},  {2, 63, 0, 0},  {3, 63, 42, 0}, {4, 63, 63, 0},
                                         {5, 30, 30, 30}, {6, 0, 63, 0},  {9, 63, 63, 63}, {10, 0, 0, 30},
                                         {11, 0, 40, 0}, {12, 0, 0, 63}, {13, 0, 0, 0}};
    for (const auto& p : palette) plat::set_palette(p[0], p[1], p[2], p[3]);
    replay.speed_code = '9';
}

// Needs command_arg and event_log_name to be set already, as replay_main does. It returns only
// when the log holds data and the user has not pressed Escape; the other ways out end the program.
void replay_start_up() {
    plat::reset_viewport();
    replay.view_port_set = false;
    const bool default_log = default_event_log(replay.command_arg);
    if (default_log) {
        replay_show_title();
        // For "/L" the name still holds the argument itself, which is no file name, so both
        // default cases get the default log here.
        replay.event_log_name = '8';
    }
    // The existence test only looks and creates nothing; a named log that is an empty file is deleted, so that
    // no empty file is left behind, as a missing one leaves none.
    if (!file_has_data(replay.event_log_name)) {
        clear_screen();
        beep();
        report_missing_event_log(replay.event_log_name);
        // Only a log named on the command line is removed; an empty "8" stays.
        if (!default_log) remove_empty_file(replay.event_log_name, {replay.event_log_name, std::string(event_log_role)});
        plat::set_colour(7);
        plat::print(replay.event_log_name + " bestaat niet");
        plat::wait_key_then_end(plat::exit_status::failure);
        clear_screen();
        plat::exit_program(plat::exit_status::failure);
    }
    plat::set_colour(7);
    print_at_cell(28, 50, "Even geduld...");
    // The event log is opened for reading only, the five state files for writing as well.
    open_record_file(files.event_log, replay.event_log_name, replay_format::event::length, false);
    open_record_file(files.section, "1", replay_format::section::length, true);
    open_record_file(files.switch_, "3", replay_format::switch_::length, true);
    open_record_file(files.signal, "2", replay_format::signal::length, true);
    open_record_file(files.window, "4", replay_format::window::length, true);
    open_record_file(files.element, "5", replay_format::element::length, true);
    replay.view_shift_x = -2380;
    replay.view_offset_y = 660;
    replay_reset_states();
    plat::set_colour(7);
    print_at_cell(28, 50, "Druk toets voor vervolg...");
    if (wait_key_upper() == escape_key) {
        close_all_files();
        clear_screen();
        plat::exit_program(plat::exit_status::normal);
    }
    clear_screen();
    replay_show_help(1);
    replay_load_initial_states("9");
    // This shows the time of record 1 without applying it; replay_main sets the position to 0
    // afterwards, so the first step forwards applies it.
    show_event_time(1);
    replay_clear_status();
}

void replay_end_program() {
    clear_screen();
    // Closing again after a caller has done so does no harm, because close_all_files sets each
    // descriptor to -1.
    close_all_files();
    plat::set_mode(plat::Mode::ega640x350);
    plat::set_colour(7);
    clear_screen();
    plat::exit_program(plat::exit_status::normal);
}

bool key_loop_pass() {
    replay.key_in = read_key_upper();
    if (!replay.pending_keys.empty()) {
        // The keys kept from the real-time wait go first, one a pass; a key read now waits behind them.
        if (!replay.key_in.empty()) replay.pending_keys.push_back(replay.key_in);
        // With "4" and "5" kept and "W" just read, the queue is 4, 5, W and this pass acts on "4".
        replay.key_in = take_pending_key();
    }
    act_on_key(replay.key_in);
    // The step follows the key, so "5" stops the play before another record is applied, and "8",
    // which leaves the mode at 0, moves one record only.
    if (replay.play_mode == 1) step_forwards();
    else if (replay.play_mode == -1) step_backwards();
    // Stopped with no key: nothing changes until one comes.
    else if (replay.key_in.empty() && replay.pending_keys.empty()) plat::idle_until(std::numeric_limits<double>::infinity());
    return replay.key_in != "Einde!";
}

std::vector<plat::HeldFile> replay_own_files(const std::string& argument) {
    std::vector<plat::HeldFile> own;
    for (const char* name : {"1", "2", "3", "4", "5", "6", "7", "9"}) own.push_back({name, std::string(data_file_role)});
    // Only the comparison uses upper case; the name itself is kept as typed, since file names can
    // differ by case.
    own.push_back({default_event_log(upper(argument)) ? "8" : argument, std::string(event_log_role)});
    return own;
}

void replay_program(const std::string& argument) {
    // The platform layer is given the list of the run's own files before replay_main opens any of
    // them.
    plat::init("lograp", replay_own_files(argument));
    replay_main(argument);
}

void replay_main(const std::string& argument) {
    try {
        replay_setup_display();
        replay.command_arg = upper(argument);
        replay.grid = replay.command_arg == "/L";
        replay.event_log_name = argument;
        replay_start_up();
        replay.replay_pos = 0;
        replay.play_mode = 0;
        replay.help_shown = 1;
        plat::set_colour(7);
        print_play_label("STOP");
        while (key_loop_pass()) {
        }
        close_all_files();
        replay_end_program();
    } catch (const ReplayError& e) {
        replay_on_error(e);
    } catch (const std::bad_alloc&) {
        // Running out of memory is turned into a ReplayError so that it ends through the same
        // handler as the other failures.
        replay_on_error(ReplayError{error::out_of_memory, "", {}});
    }
}

}  // namespace lograp
