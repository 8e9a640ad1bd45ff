/** @file state.cpp The one simulator state, its reset and the creation of the element tables. */
#include "model/state.h"

#include <cstdio>
#include <cstdlib>

#include "model/station.h"

namespace sim {

State g;

// The number goes into the line on standard error and is also what the program exits with, so both
// tell the same error.
void runtime_error(int number, const char* what)
{
    std::fprintf(stderr, "Run-time error %d: %s\n", number, what);
    plat::exit_program(number);
}

// Assigning a fresh State also drops the table sizes and sets the element counts to 0, so the
// counts have to be set again before dim_arrays gives the tables their entries.
void reset_state() { g = State{}; }

// Needs track_count, signal_count and switch_count beforehand; the plan size comes from the
// station, and the other sizes are fixed here. The button and composition tables are not
// dimensioned here.
void dim_arrays()
{
    g.number_glyphs.dim(23);
    g.label_glyphs.dim(23);
    g.glyph_codes.dim(100);

    g.message_list_size = 10;
    g.comm_messages.dim(10);
    g.comm_unread.dim(10);

    g.plan_size = station().plan_size;
    const long p = static_cast<long>(g.plan_size);
    // The tables of one group get one size, so that an index valid in one is valid in the others.
    // A numeric field added to State needs a place in its group's list, or it stays without
    // entries; text tables have another type and are dimensioned apart.
    for (RealTable* t : {&g.plan_train, &g.plan_action, &g.plan_k_flag, &g.plan_speed, &g.plan_train_length,
                         &g.plan_set_time, &g.plan_time, &g.plan_from_track, &g.plan_to_track, &g.plan_delay,
                         &g.plan_ready_flag, &g.plan_destination})
        t->dim(p);
    g.plan_composition_name.dim(p);
    g.plan_remark.dim(p);

    // The history has the same fields as the plan, but six rows whatever the station. The 6 is
    // repeated in each dim below and must change along with hist_size.
    g.hist_size = 6;
    for (RealTable* t : {&g.hist_train, &g.hist_action, &g.hist_k_flag, &g.hist_speed, &g.hist_train_length,
                         &g.hist_set_time, &g.hist_time, &g.hist_from_track, &g.hist_to_track, &g.hist_ready_flag,
                         &g.hist_delay, &g.hist_destination})
        t->dim(6);
    g.hist_composition_name.dim(6);
    g.hist_remark.dim(6);

    const long tracks = g.track_count;
    for (RealTable* t : {&g.track_window_y, &g.track_window_x, &g.track_left_end, &g.track_right_end,
                         &g.track_locked, &g.track_part_count, &g.track_train_number, &g.track_signal_low,
                         &g.track_signal_high, &g.track_occupy_time, &g.track_free_time, &g.track_train_length,
                         &g.track_train_speed, &g.track_plan_train, &g.track_departure_time, &g.track_colour,
                         &g.track_destination})
        t->dim(tracks);
    g.track_name.dim(tracks);
    // Each element is itself a list of clock values, empty at first, so this table cannot join the
    // RealTable list above.
    g.track_queued_free_times.dim(tracks);

    const long signals = g.signal_count;
    for (RealTable* t : {&g.signal_number, &g.signal_x, &g.signal_y, &g.signal_dir, &g.signal_mast,
                         &g.signal_activated, &g.signal_occupied_entry, &g.signal_hold, &g.signal_hold_release_time,
                         &g.signal_clear_reset_time, &g.signal_cleared, &g.signal_route_start, &g.signal_route_end,
                         &g.signal_not_stop, &g.signal_prohibit_toward, &g.signal_prohibit_from})
        t->dim(signals);
    g.signal_route_string.dim(signals);

    const long switches = g.switch_count;
    for (RealTable* t : {&g.switch_x, &g.switch_y, &g.switch_common_end, &g.switch_straight_end, &g.switch_dx,
                         &g.switch_dy, &g.switch_hold, &g.switch_position, &g.switch_locked, &g.switch_occupied,
                         &g.switch_link_kind, &g.switch_move_end, &g.switch_reached_position, &g.switch_marker,
                         &g.switch_occupy_time, &g.switch_free_time, &g.switch_release_time})
        t->dim(switches);
    g.switch_name.dim(switches);

    // Set here and not taken from a count made earlier; the literal in the loop must stay equal to
    // it.
    g.section_group_count = 7;
    for (RealTable* t : {&g.section_group_locked, &g.section_group_occupied, &g.section_group_x1,
                         &g.section_group_x2, &g.section_group_y, &g.section_group_occupy_time,
                         &g.section_group_free_time})
        t->dim(7);

    g.diamond_count = 1;
    g.diamond_occupied.dim(1);
    g.diamond_locked.dim(1);

    // No count in State goes with this table, so its size stands only here.
    g.entry_gate_busy.dim(6);
}

}  // namespace sim
