/** @file plan_execution.cpp Executing a process-plan line and restoring a history line. */
#include "operations/plan_execution.h"

#include "screen/buttons.h"
#include "model/log.h"
#include "screen/process_plan_tab.h"
#include "interlocking/route_setting.h"
#include "model/state.h"
#include "screen/tabs.h"
#include "model/text_util.h"

namespace sim {

namespace {

/** Redraws the Procesplan tab as after a restore or an execution, which the track lighting leaves alone. */
void redraw_plan_after_change()
{
    // The source is 2 only while the tab is being drawn and must return to 0 afterwards.
    g.route_source = 2;
    show_process_plan();
    g.route_source = 0;
}

void restore_history_line()
{
    const double h = g.selected_history_line;
    if (!(g.hist_train[h] > 0)) return;
    // The plan's last line is never dropped for a restored one.
    if (g.plan_train[static_cast<long>(g.plan_size)] != 0) {
        beep();
        return;
    }
    // Takes the first line with a later set time. With set times 600, 610 and 630, a line of 615
    // goes in at 3, and one of 610 also goes behind its equal. As the last line is known to be
    // empty, the second search always finds a place.
    long at = 0;
    for (long i = 1; i <= static_cast<long>(g.plan_size) && at == 0; ++i)
        if (g.plan_set_time[i] > g.hist_set_time[h]) at = i;
    // No later line: the line goes before the first empty line, that is behind every train of the plan.
    for (long i = 1; i <= static_cast<long>(g.plan_size) && at == 0; ++i)
        if (g.plan_train[i] == 0) at = i;
    insert_plan_line(static_cast<double>(at), history_line_values(h));
    // Marks the history line as empty, so that it cannot be restored a second time.
    g.hist_train[h] = 0;
    g.selected_history_line = 0;
    redraw_plan_after_change();
}

/** The message for a train that does not stand on its line's start track. */
void report_train_elsewhere(double s)
{
    // The track search only completes the message. If no track carries the number, the text ends
    // after the start track.
    const double train = g.plan_train[s];
    g.message_text = "Trein " + number_text(train) + " staat niet op spoor " + g.track_name[g.plan_from_track[s]];
    g.train_found_track = 0;
    for (int t = 1; t <= g.track_count && g.train_found_track == 0; ++t)
        if (g.track_train_number[t] == train) g.train_found_track = t;
    g.message_text += g.train_found_track != 0 ? " maar op spoor " + g.track_name[g.train_found_track] + "!" : "!";
    g.message_kind = 3;
}

void execute_selected_line()
{
    const double s = g.selected_plan_line;
    if (!(s > 0) || !g.plan_train.contains(s) || !(g.plan_train[s] > 0)) {
        beep();
        return;
    }
    const double from = g.plan_from_track[s];
    // Either number will do: the one shown on the track or the planned one. The planned one still
    // matches after a renumbering by hand, and move_train_on sets it on an empty entry track
    // before the train gets there.
    if (g.plan_train[s] != g.track_plan_train[from] && g.plan_train[s] != g.track_train_number[from]) {
        report_train_elsewhere(s);
        return;
    }
    g.plan_from = from;
    g.plan_to = g.plan_to_track[s];
    g.track_train_length[from] = g.plan_train_length[s];
    g.track_train_speed[from] = g.plan_speed[s];
    log_event(5, "trein " + number_text(g.plan_train[s]) + " van " + g.track_name[g.plan_from] + " naar " +
                     g.track_name[g.plan_to]);

    g.route_source = 1;
    g.track_destination[from] = g.plan_destination[s];
    // The plus mode holds for this one route request and is reset right after it.
    if (!g.plan_remark[s].empty() && g.plan_remark[s][0] == '+') g.plus_route = 1;
    set_composite_route(g.plan_from, g.plan_to);
    g.plus_route = 0;
    g.route_into_occupied = 0;
    g.route_source = 0;

    if (g.error_kind > 0) {
        g.error_kind = 2;
        g.error_text = "Deze procesplanregel is (nog) niet mogelijk!";
    } else {
        // The higher pay runs until 2 past the set time: with set time 600, a clock of 602 still
        // earns 10 and 603 earns 1. Setting the route early also earns 10.
        g.salary += g.plan_set_time[s] + 2 >= g.sim_clock ? 10 : 1;
    }

    // The whole route is set when the end reached is the line's own end track. The line is copied
    // into the history before its fields are zeroed.
    if (g.plan_to_track[s] == g.route_end_reached) {
        PlanLineValues line = plan_line_values(s);
        line.from_track = g.plan_from;
        insert_history_line(line);
        if (!g.plan_remark[s].empty() && g.plan_remark[s][0] == '>')
            g.track_departure_time[g.plan_to] = -val(g.plan_remark[s].substr(1, 6));
        g.plan_train[s] = 0;
        g.plan_from_track[s] = 0;
        g.plan_to_track[s] = 0;
        g.route_end_reached = 0;
        redraw_plan_after_change();
    } else if (g.route_end_reached > 0) {
        // Only part of the route was set. The line stays in the plan and now starts at the track
        // reached, so executing it again continues from there.
        g.plan_from_track[s] = g.route_end_reached;
        g.error_kind = 3;
        g.error_text = "Trein " + number_text(g.plan_train[s]) + " moet nog verder naar " +
                       g.track_name[g.plan_to_track[s]];
    }
}

}  // namespace

void right_click_plan_rows(double x, double y)
{
    if (!(x < 484 && g.active_tab == 1 && (g.selected_plan_line > 0 || g.selected_history_line > 0))) return;
    // The row under the pointer replaces the earlier selection; if none is found there, nothing is
    // executed.
    if (!select_clicked_plan_row(y)) return;
    execute_plan_line();
    g.selected_plan_line = 0;
    show_tabs();
}

void execute_plan_lines_of_track(double t)
{
    for (long p = 1; p <= 30; ++p) {
        const double train = g.plan_train[p];
        // Empty lines are skipped explicitly, because their 0 would equal the number of a track
        // without a train.
        if (train == 0 || (train != g.track_train_number[t] && train != g.track_plan_train[t])) continue;
        g.selected_plan_line = static_cast<double>(p);
        execute_plan_line();
        g.selected_plan_line = 0;
        show_tabs();
    }
}

// A selected history line takes precedence over a selected plan line.
void execute_plan_line()
{
    if (g.selected_history_line > 0)
        restore_history_line();
    else
        execute_selected_line();
}

}  // namespace sim
