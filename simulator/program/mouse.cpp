/** @file mouse.cpp Mouse dispatch by screen zones: signals, the tab bar, the tabs' contents and the track labels. */
#include "program/mouse.h"

#include "screen/buttons.h"
#include "interlocking/control_department.h"
#include "interlocking/interlocking_rules.h"
#include "operations/plan_edits.h"
#include "operations/plan_execution.h"
#include "platform.h"
#include "screen/process_plan_tab.h"
#include "interlocking/prohibitions.h"
#include "model/state.h"
#include "model/station.h"
#include "screen/tabs.h"

namespace sim {

namespace {

/** The first signal whose zone contains (x, y), 0 for none. */
double signal_at(double x, double y)
{
    for (int i = 1; i <= g.signal_count; ++i)
        if (g.signal_x[i] - 13 < x && x < g.signal_x[i] + 13 && g.signal_y[i] - 5 < y && y < g.signal_y[i] + 4)
            return i;
    return 0;
}

/** A left click inside the lower window, by the tab that is open. */
void left_click_active_tab(double x, double y)
{
    switch (static_cast<int>(g.active_tab)) {
    case 1: left_click_plan_tab(x, y); break;
    case 3: click_control_department_button(x, y); break;
    case 2:
    case 4:
    case 5:
    case 6: left_click_tab_contents(x, y); break;
    default: break;
    }
}

/** A left click on track t's label: a plan line's route being changed takes it, an edge track beeps, any other
 *  track goes to the route command. */
void left_click_track(double t)
{
    if (g.route_edit_mode > 0) {
        g.route_edit_click = t;
        edit_plan_route();
    } else if (listed(station().beep_only_tracks, t)) {
        beep();
    } else {
        g.clicked_track = t;
    }
}

}  // namespace

double track_at(double x, double y)
{
    for (int t = 1; t <= g.track_count; ++t)
        if (g.track_window_x[t] - 3 < x && x < g.track_window_x[t] + 23 && g.track_window_y[t] - 3 < y &&
            y < g.track_window_y[t] + 6)
            return t;
    return 0;
}

void dispatch_left_click()
{
    const plat::MouseState pointer = plat::mouse();
    g.click_x = pointer.x;
    g.click_y = pointer.y;
    const double x = g.click_x, y = g.click_y;

    if (g.prohibition_mode == 1 || g.prohibition_mode == 2) {
        // In prohibition mode only a signal counts; a miss keeps the mode.
        if (const double s = signal_at(x, y); s > 0) {
            g.clicked_signal = s;
            toggle_signal_prohibition();
        }
        return;
    }
    if (244 < y && y < 261) {
        left_click_tab_bar(x);
        return;
    }
    left_click_active_tab(x, y);
    if (const double t = track_at(x, y); t > 0) left_click_track(t);
}

void dispatch_right_click()
{
    if (g.control_dept_state != 0) return;
    const plat::MouseState pointer = plat::mouse();
    g.click_x = pointer.x;
    g.click_y = pointer.y;
    right_click_plan_rows(g.click_x, g.click_y);
    const double t = track_at(g.click_x, g.click_y);
    if (t <= 0) return;
    if (listed(station().beep_only_tracks, t)) beep();
    else execute_plan_lines_of_track(t);
}

}  // namespace sim
