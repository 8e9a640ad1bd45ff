/** @file sim_clock.cpp The simulated clock: the one-second tick, the end of the day, the clock and salary display. */
#include "operations/sim_clock.h"

#include <string>

#include "model/log.h"
#include "screen/message_line.h"
#include "platform.h"
#include "model/state.h"
#include "model/station.h"
#include "screen/tabs.h"
#include "model/text_util.h"

namespace sim {

void clock_tick(void (*end_of_day)())
{
    if (station().tick_start != nullptr) station().tick_start();
    g.loop_passes = 0;
    if (g.message_timeout > 0 && g.message_kind == 0 && plat::clock_ms() > g.message_timeout) {
        g.message_timeout = 0;
        show_message_line();
    }
    g.next_second_time = plat::clock_ms() + 1000;
    g.last_tick_time = plat::clock_ms();

    g.sim_seconds += g.double_speed != 0 ? 2 : 1;
    if (g.sim_seconds > 59) {
        // An odd second at double speed is dropped, not carried.
        g.sim_clock += 1;
        g.sim_seconds = 0;
        show_tabs();
    }
    const std::string clock = number_text(g.sim_clock);
    if (val(clock.size() > 2 ? clock.substr(clock.size() - 2) : clock) > 59) g.sim_clock += 40;

    if (g.sim_clock > 2359) {
        g.sim_clock = 0;
        plat::set_char_height(14);
        plat::alert(3, station().end_of_day_text, 1, "oke");
        plat::set_char_height(8);
        // The day is over whatever the answer: the simulation never runs on past 24:00.
        close_log();
        end_of_day();
    }
    show_clock_and_salary();
}

void show_clock_and_salary()
{
    const std::string clock = zero_padded(g.sim_clock, 4);
    plat::set_colour(static_cast<int>(g.colour_white));
    plat::set_text_background(static_cast<int>(g.colour_black));
    plat::locate(2, 2);
    plat::print(clock.substr(0, 2) + ":" + clock.substr(clock.size() - 2) + ":" + (g.sim_seconds <= 9 ? "0" : "") +
                number_text(g.sim_seconds) + " ");
    plat::locate(2, 26);
    plat::print(plat::cp437("Salaris: ƒ ") + number_text(g.salary) + "   ");
}

}  // namespace sim
