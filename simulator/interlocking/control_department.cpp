/** @file control_department.cpp The control department's check, start, release and its button. */
#include "interlocking/control_department.h"

#include <cmath>
#include <limits>
#include <string>

#include "screen/buttons.h"
#include "platform.h"
#include "screen/signal_drawing.h"
#include "model/state.h"
#include "screen/switch_drawing.h"
#include "screen/tabs.h"
#include "model/text_util.h"

namespace sim {

namespace {

constexpr double department_button = 11;

/** Every signal and switch end without hold, redrawn; the work is over. */
void release_all_holds()
{
    for (int s = 1; s <= g.signal_count; ++s) {
        g.signal_hold[s] = 0;
        draw_signal(s);
    }
    for (int e = 1; e <= g.switch_count; ++e) {
        g.switch_hold[e] = 0;
        draw_switch(e);
    }
    g.control_dept_state = 0;
    g.control_dept_end_time = 0;
}

bool any_signal_in_use()
{
    for (int s = 1; s <= g.signal_count; ++s)
        if (g.signal_activated[s] > 0 || g.signal_not_stop[s] > 0) return true;
    return false;
}

// Whole seconds, rounded down: 12500 ms left gives 12. It reads the end time, so that must be set
// first.
std::string seconds_left() { return number_text(std::floor((g.control_dept_end_time - plat::clock_ms()) / 1000)); }

}  // namespace

void control_department_work()
{
    if (any_signal_in_use()) {
        // Work already begun is ended with its holds cleared, so that nothing stays held without a release.
        if (g.control_dept_state == 2) release_all_holds();
        plat::bell();
        g.message_kind = 2;
        g.message_text = "Er zijn nog seinen geactiveerd of uit de stand 'stop'!";
        g.control_dept_state = 0;
        return;
    }
    if (g.control_dept_state == 1) {
        for (int s = 1; s <= g.signal_count; ++s) {
            // The hold is added to what the signal already has, but release_all_holds sets it to
            // 0, so holds from before the work go too; that is how a stuck one is freed.
            g.signal_hold[s] += 1;
            draw_signal(s);
        }
        for (int e = 1; e <= g.switch_count; ++e) {
            g.switch_hold[e] += 1;
            draw_switch(e);
        }
        // The clock is in milliseconds: normal_mode 1 gives 11 * 12000 = 132000, or 132 seconds,
        // and 0 gives 12 seconds.
        g.control_dept_end_time = plat::clock_ms() + (10 * g.normal_mode + 1) * 12000;
        g.message_kind = 3;
        g.control_dept_text = seconds_left();
        g.message_text = "Afdeling Sturing gaat aan 't werk. Wacht nog " + g.control_dept_text + " seconden!";
        g.control_dept_state = 2;
    }
    // This test is also reached in the call that began the work, but the release waits for a later
    // call that finds the clock past the end time.
    if (g.control_dept_end_time > 0 && plat::clock_ms() > g.control_dept_end_time && g.control_dept_state == 2)
        release_all_holds();
}

double control_department_next_due()
{
    // Minus infinity makes the work function due at once, because a signal in use has to end the
    // work without waiting for its time.
    if (any_signal_in_use()) return -std::numeric_limits<double>::infinity();
    // An end time of 0 means no work is running, so nothing falls due.
    return g.control_dept_end_time > 0 ? g.control_dept_end_time : std::numeric_limits<double>::infinity();
}

void click_control_department_button(double x, double y)
{
    const double k = department_button;
    if (x <= g.button_x[k]) {
        beep();
        return;
    }
    if (!(g.button_y[k] < y && y < g.button_y[k] + 30)) return;
    if (g.button_down[k] == 0 && g.control_dept_state == 0) {
        g.button_down[k] = 1;
        // State 1 lasts only for the call below, which turns it into 2 when the work starts or 0
        // when it is refused.
        g.control_dept_state = 1;
        control_department_work();
    } else {
        g.message_kind = 2;
        g.control_dept_text = seconds_left();
        g.message_text = "Storing wordt al verholpen. Wacht nog " + g.control_dept_text + " seconden!";
    }
    draw_button(k);
    show_faults_tab();
}

}  // namespace sim
