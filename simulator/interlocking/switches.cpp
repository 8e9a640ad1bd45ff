/** @file switches.cpp The switch timers: a movement completes when its time is up, a hold when its release
 *  time has passed; each redraws its switch end. */
#include "interlocking/switches.h"

#include <algorithm>
#include <limits>

#include "model/state.h"
#include "platform.h"
#include "screen/switch_drawing.h"

namespace sim {

void run_switch_timers()
{
    for (int s = 1; s <= g.switch_count; ++s) {
        if (g.switch_move_end[s] == 0) continue;
        if (g.switch_position[s] == g.switch_reached_position[s]) {
            g.switch_move_end[s] = 0;  // commanded back before it moved: nothing left to complete
        } else if (g.switch_move_end[s] < plat::clock_ms()) {
            g.switch_reached_position[s] = g.switch_position[s];
            draw_switch(s);
            g.switch_move_end[s] = 0;
        }
    }
    for (int s = 1; s <= g.switch_count; ++s) {
        if (g.switch_release_time[s] != 0 && g.switch_release_time[s] < plat::clock_ms()) {
            // A hold that the control department has already cleared stays at 0: below 0 the next route's
            // hold would not block the switch end.
            if (g.switch_hold[s] > 0) g.switch_hold[s] -= 1;
            draw_switch(s);
            g.switch_release_time[s] = 0;
        }
    }
}

double switch_timers_next_due()
{
    double due = std::numeric_limits<double>::infinity();
    for (int s = 1; s <= g.switch_count; ++s) {
        if (g.switch_move_end[s] != 0) {
            if (g.switch_position[s] == g.switch_reached_position[s]) return -std::numeric_limits<double>::infinity();
            due = std::min(due, g.switch_move_end[s]);
        }
        if (g.switch_release_time[s] != 0) due = std::min(due, g.switch_release_time[s]);
    }
    return due;
}

}  // namespace sim
