/** @file state.h The simulator's whole state: the element tables and every shared scalar.
 *
 * The simulator keeps its state in plain global tables that every procedure reads and writes directly. All
 * numeric fields are reals, also where they hold flags, counters, codes, indices, hhmm times or clock values
 * (milliseconds since midnight); a clock value of 0 means "nothing due". Every table has an element 0 that is
 * never loaded and keeps its zero values, so a reference of 0 means "none". Everything starts at 0 or empty.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform.h"
#include "model/station_tables.h"
#include "model/table.h"

namespace sim {

/** Station B's operated level crossing (unused at station A). Its monitor counts from `reference_time`. */
struct LevelCrossingState {
    double state = 0;            ///< 0 open, 1 pre-warning, 2 lowering, 3 closed, 4 closed and locked, 5 rising
    double occupied = 0;         ///< 1 while the crossing area is in use, recomputed on every pass
    double occupied_before = 0;  ///< `occupied` of the previous pass
    double deadline = 0;         ///< clock value at which the running timed transition fires; 0 none
    double locked_flag = 0;      ///< 1 exactly while the barriers are shown closed and locked
    std::string state_text;      ///< the state's words for the status line
    double elapsed_seconds = 0;  ///< whole seconds counted by the monitor
    double open_seconds = 0;     ///< how long the crossing stood open before closing again; -1 nothing to judge
};

struct State {
    // --- element counts (set by initialise before dim_arrays) ------------------------------------------------
    std::uint8_t track_count = 0;
    std::uint8_t signal_count = 0;
    std::uint8_t switch_count = 0;
    double section_group_count = 0;
    double diamond_count = 0;
    double plan_size = 0;
    double hist_size = 0;
    double message_list_size = 0;
    double button_count = 0;
    double composition_count = 0;

    // --- tracks ------------------------------------------------------------------------------------------------
    RealTable track_window_y, track_window_x, track_left_end, track_right_end, track_locked, track_part_count;
    TextTable track_name;
    RealTable track_train_number, track_signal_low, track_signal_high, track_occupy_time, track_free_time,
        track_train_length, track_train_speed, track_plan_train, track_departure_time, track_colour,
        track_destination;
    /** Releases of a track that wait behind its `track_free_time`, earliest first: one for every further part that
     *  departs while a release is still pending, so that each departing part frees one part. */
    Table<std::vector<double>> track_queued_free_times;

    // --- signals -----------------------------------------------------------------------------------------------
    RealTable signal_number, signal_x, signal_y, signal_dir, signal_mast, signal_activated, signal_occupied_entry,
        signal_hold, signal_hold_release_time, signal_clear_reset_time, signal_cleared, signal_route_start,
        signal_route_end, signal_not_stop;
    TextTable signal_route_string;
    RealTable signal_prohibit_toward, signal_prohibit_from;

    // --- switch ends -------------------------------------------------------------------------------------------
    RealTable switch_x, switch_y, switch_common_end, switch_straight_end, switch_dx, switch_dy, switch_hold,
        switch_position, switch_locked, switch_occupied, switch_link_kind, switch_move_end,
        switch_reached_position, switch_marker;
    TextTable switch_name;
    RealTable switch_occupy_time, switch_free_time, switch_release_time;

    // --- section groups and the diamond crossing ---------------------------------------------------------------
    RealTable section_group_locked, section_group_occupied, section_group_x1, section_group_x2, section_group_y,
        section_group_occupy_time, section_group_free_time;
    RealTable diamond_occupied, diamond_locked;
    double diamond_occupy_time = 0;
    double diamond_free_time = 0;

    // --- process plan and history ------------------------------------------------------------------------------
    RealTable plan_train, plan_action, plan_k_flag, plan_speed, plan_train_length, plan_set_time, plan_time,
        plan_from_track, plan_to_track;
    TextTable plan_composition_name;
    RealTable plan_delay, plan_ready_flag;
    TextTable plan_remark;
    RealTable plan_destination;

    RealTable hist_train, hist_action, hist_k_flag, hist_speed, hist_train_length, hist_set_time, hist_time,
        hist_from_track, hist_to_track;
    TextTable hist_composition_name;
    RealTable hist_ready_flag, hist_delay;
    TextTable hist_remark;
    RealTable hist_destination;

    // --- compositions, buttons, messages -----------------------------------------------------------------------
    TextTable composition_name;
    RealTable composition_length;

    RealTable button_x, button_y;
    TextTable button_label;
    RealTable button_down, button_page, button_tab;

    TextTable comm_messages;
    RealTable comm_unread;

    // --- glyph font --------------------------------------------------------------------------------------------
    Table<plat::Block> number_glyphs, label_glyphs;
    RealTable glyph_codes;
    std::string glyph_text, glyph_char;
    double glyph_x = 0, char_index = 0;

    RealTable entry_gate_busy;

    // --- simulator-wide settings -------------------------------------------------------------------------------
    double normal_mode = 0;
    double step_time = 0;
    double double_speed = 0;
    double route_indication_mode = 0;
    double approach_release = 0;
    double star_counter = 0;
    double labels_lit = 0;
    double salary = 0;
    double alt_colours = 0;
    std::string time_mode_text, route_indication_text, approach_text, plan_tracks_text;

    // --- simulated clock ---------------------------------------------------------------------------------------
    double sim_clock = 0, sim_seconds = 0, next_second_time = 0, reference_time = 0, last_tick_time = 0;

    // --- configuration and fatal errors ------------------------------------------------------------------------
    double timetable_line_no = 0, config_line_no = 0, initial_load_done = 0;
    std::string fatal_text, start_time_text, timetable_file_name;

    // --- log ---------------------------------------------------------------------------------------------------
    double log_enabled = 0, log_kind = 0;
    std::string log_file_name, log_text, log_label;

    // --- main loop ---------------------------------------------------------------------------------------------
    double main_phase = 0;
    std::int16_t loop_passes = 0;  ///< passes since the last second; saturates at 32767
    std::int32_t exit_key = 0;

    // --- message and prompt lines ------------------------------------------------------------------------------
    double message_kind = 0, error_kind = 0, message_timeout = 0;
    std::string message_text, error_text;
    double prompt_kind = 0;
    std::string prompt_text;

    // --- route command -----------------------------------------------------------------------------------------
    double route_ready = 0, route_command_mode = 0, clicked_track = 0, typed_route_state = 0, selected_track = 0,
           destination_track = 0;
    std::string typed_from_text, typed_to_text, route_command_label;

    // --- route lookup, setting and timing ----------------------------------------------------------------------
    double route_set_mode = 0, route_end_reached = 0, plus_route = 0, route_into_occupied = 0, route_low_track = 0,
           route_high_track = 0, route_row_from = 0, route_row_to = 0, route_source = 0, flank_length = 0,
           flank_pos = 0, path_element = 0, path_code = 0, flank_progress = 0, path_length = 0, path_progress = 0,
           dest_signal = 0, route_release_time_long = 0, route_release_time = 0;
    std::string route_path, route_flank;

    // --- control department ------------------------------------------------------------------------------------
    double control_dept_state = 0, control_dept_end_time = 0;
    std::string control_dept_text;

    // --- tabs ----------------------------------------------------------------------------------------------------
    double active_tab = 0, help_first_line = 0, shown_tab = 0;

    // --- input -------------------------------------------------------------------------------------------------
    double key_code = 0, click_x = 0, click_y = 0, click_row = 0;
    std::uint8_t click_latch = 0;
    std::string key_text;

    // --- process-plan view -------------------------------------------------------------------------------------
    double first_plan_row = 0, selected_plan_line = 0, plan_button_page = 0, selected_history_line = 0,
           plan_tracks_unlit = 0, plan_button_page_drawn = 0, lit_from_track = 0, lit_to_track = 0,
           ready_ack_latch = 0;

    // --- plan-line edits and renumbering -----------------------------------------------------------------------
    double edit_button_pending = 0, plan_number_edit = 0, edit_route_from = 0, edit_route_to = 0,
           route_edit_mode = 0, edit_row_from = 0, edit_row_to = 0, edit_route_low = 0, edit_route_high = 0,
           edit_route_found = 0, route_edit_click = 0, edit_comp_row_from = 0, edit_comp_row_to = 0,
           edit_plan_line = 0, train_found_track = 0, plan_from = 0, plan_to = 0;
    std::string new_plan_number_text;
    double number_edit_state = 0, renumber_track = 0;
    std::string old_number_text, new_number_text;

    // --- prohibitions, messages, depots ------------------------------------------------------------------------
    double clicked_signal = 0, prohibition_mode = 0;
    double comm_state = 0, comm_alarm_active = 0, comm_next_alarm_time = 0;
    double depot12_busy = 0, depot24_busy = 0;

    // --- process-plan driver, leaving trains, typed routes -------------------------------------------------------
    double current_plan_line = 0;                                 ///< the plan line the driver examines
    double exit_warning_1 = 0, exit_warning_2 = 0, exit_warning_3 = 0;  ///< -1 once an exit's warning was given
    double typed_from_track = 0, typed_to_track = 0;

    // --- colour roles and blinking -----------------------------------------------------------------------------
    double colour_black = 0, colour_black_alt = 0, colour_rest = 0, colour_red = 0, colour_route = 0,
           colour_label = 0, colour_red_blink = 0, colour_white = 0, colour_yellow_blink = 0, colour_occupied = 0,
           colour_switch_light = 0, colour_bevel_dark = 0, colour_white_blink = 0, colour_green_blink = 0,
           colour_bevel_light = 0;
    double blink_time = 0, blink_phase = 0;

    // --- what the interlocking looks up and station B's crossing -------------------------------------------
    RouteTables route_tables;
    LevelCrossingState crossing;
};

/** The one simulator state. */
extern State g;

/** Puts every variable and table back to its start value (0, empty, no entries); used at start and by tests. */
void reset_state();

/** Creates the element tables, all 0 and empty, from the counts that initialise has set. */
void dim_arrays();

}  // namespace sim
