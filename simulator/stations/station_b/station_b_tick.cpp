/** @file station_b_tick.cpp What station B's one-second tick does before the clock advances: the crossing's
 *  monitor, the pass rate on the Simulatie tab, and the test that the millisecond clock never runs back. */
#include "stations/station_b/station_b_tick.h"

#include <string>

#include "model/config.h"
#include "stations/station_b/level_crossing.h"
#include "platform.h"
#include "model/state.h"
#include "model/text_util.h"

namespace sim {

void station_b_tick_start()
{
    monitor_level_crossing();
    if (g.active_tab == 6) {
        plat::set_colour(static_cast<int>(g.colour_white));
        plat::set_text_background(static_cast<int>(g.colour_rest));
        plat::locate(2, 37);
        plat::print("Controles per seconde: " + number_text(g.loop_passes) + "  ");
    }
    if (plat::clock_ms() < g.last_tick_time) {
        g.timetable_line_no = 0;
        g.fatal_text = "Niets aan de hand. Er is een timerfout ontdekt. Start opnieuw";
        fatal_error();
    }
}

}  // namespace sim
