/** @file crossing_monitor.cpp The level crossing's time monitor: how long it is closed or open, the impatience
 *  lines and their fines, the fine for closing again too soon. */
#include <string>

#include "stations/station_b/level_crossing.h"
#include "platform.h"
#include "model/state.h"
#include "model/text_util.h"

namespace sim {

namespace {

// This is as long as either impatience line, 49 characters, so printing it at column 10 of row 24
// wipes the whole of whichever line stood there.
const std::string blank_line(49, ' ');

void print_on_panel(int column, int row, double colour, double background, const std::string& text)
{
    plat::set_colour(static_cast<int>(colour));
    plat::set_text_background(static_cast<int>(background));
    plat::locate(column, row);
    plat::print(text);
}

}  // namespace

void monitor_level_crossing()
{
    // The count restarts when run_level_crossing sets the reference time, at the start of the
    // pre-warning and once the barriers are up. Part seconds are dropped before the doubling, so
    // 12999 ms gives 12, or 24 at double speed.
    g.crossing.elapsed_seconds = static_cast<double>(static_cast<long>((plat::clock_ms() - g.reference_time) / 1000));
    if (g.double_speed == 1) g.crossing.elapsed_seconds *= 2;
    const double seconds = g.crossing.elapsed_seconds;
    const std::string counted = number_text(seconds);
    if (g.crossing.state != 0) {
        print_on_panel(10, 22, g.colour_white, g.colour_black, "Overweg is " + counted + " seconden gesloten.   ");
        // A count of 600 is still quiet, 601 to 999 warns, and from 1000 on every call costs
        // salary again.
        if (seconds > 600 && seconds < 1000) {
            print_on_panel(10, 24, g.colour_occupied, g.colour_black,
                           "Denk aan de overweg! De mensen worden ongeduldig!");
        } else if (seconds >= 1000) {
            print_on_panel(10, 24, g.colour_yellow_blink, g.colour_black,
                           "Dit duurt te lang! De mensen zijn boos!!!!!!!!!!!");
            g.salary -= 1;
        } else {
            print_on_panel(10, 24, g.colour_white, g.colour_black, blank_line);
        }
        // Closing again soon after the barriers were up costs salary.
        if (g.crossing.open_seconds > -1 && g.crossing.open_seconds < 30) {
            g.message_kind = 2;
            g.message_text = " De overweg was " + number_text(g.crossing.open_seconds) +
                             " seconden open. Dit kost U salaris!";
            // With -1 back in place the next tick cannot charge the same closing twice.
            g.crossing.open_seconds = -1;
            g.salary -= 10;
        }
    } else {
        print_on_panel(10, 22, g.colour_white, g.colour_black, "Overweg is " + counted + " seconden geopend.    ");
        print_on_panel(10, 24, g.colour_white, g.colour_black, blank_line);
        // The start value -1 is kept during the first opening, so that one is never judged. Later
        // the last count stays frozen here once the crossing leaves the open state.
        if (g.crossing.open_seconds > -1) g.crossing.open_seconds = seconds;
    }
    print_on_panel(30, 20, g.colour_rest, g.colour_black, "Overweg" + g.crossing.state_text);
}

}  // namespace sim
