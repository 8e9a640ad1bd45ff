/** @file signal_drawing.cpp Signals and section groups drawn by state; the train number advancing over a used route. */
#include "screen/signal_drawing.h"

#include <cmath>
#include <string>

#include "model/log.h"
#include "platform.h"
#include "model/state.h"
#include "model/text_util.h"
#include "screen/track_drawing.h"

namespace sim {

namespace {

void colour(double c) { plat::set_colour(static_cast<int>(c)); }

/** The route set from signal s has been used: the train's number and data move from the start track to the end
 *  track, and the signal goes back to rest. */
void advance_train_number(double s)
{
    const double from = g.signal_route_start[s];
    const double to = g.signal_route_end[s];
    log_event(4, "nummer " + number_text(std::trunc(g.track_train_number[from])) + " ging van spoor " +
                     g.track_name[from] + " naar " + g.track_name[to]);
    g.track_train_length[to] = g.track_train_length[from];
    g.track_train_speed[to] = g.track_train_speed[from];
    g.track_train_number[to] = g.track_train_number[from];
    g.track_destination[to] = g.track_destination[from];
    // A negative departure time holds a new number announced for the train arriving here.
    if (g.track_departure_time[to] < 0) {
        g.track_train_number[to] = -g.track_departure_time[to];
        g.track_departure_time[to] = 0;
    }
    g.track_train_length[from] = 0;
    g.track_train_speed[from] = 0;
    g.track_train_number[from] = 0;
    draw_track(from);
    draw_track(to);
    g.signal_cleared[s] = 0;
    g.signal_route_start[s] = 0;
    g.signal_route_end[s] = 0;
    g.signal_activated[s] = 0;
    g.signal_occupied_entry[s] = 0;
    g.signal_not_stop[s] = 0;
}

double toward_marker_colour(double s)
{
    if (g.signal_prohibit_toward[s] == 1) return g.colour_red;
    if (g.signal_hold[s] != 0) return g.colour_route;
    return g.colour_black;
}

double from_marker_colour(double s)
{
    if (g.signal_prohibit_from[s] == 1) return g.colour_red;
    // A cleared route was revoked and its release time is running.
    if (g.signal_clear_reset_time[s] > 0 && g.signal_cleared[s] > 0) return g.colour_green_blink;
    return g.colour_black;
}

double aspect_colour(double s)
{
    const bool into_occupied = g.signal_occupied_entry[s] != 0;
    if (g.signal_not_stop[s] == 1) return into_occupied ? g.colour_yellow_blink : g.colour_occupied;
    if (g.signal_activated[s] == 1) return into_occupied ? g.colour_red_blink : g.colour_red;
    return g.colour_rest;
}

}  // namespace

void draw_signal(double s)
{
    if (s <= 0) return;
    const int x = static_cast<int>(g.signal_x[s]);
    const int y = static_cast<int>(g.signal_y[s]);
    const int d = static_cast<int>(g.signal_dir[s]);
    const int h = 2 * static_cast<int>(g.signal_mast[s]);  // a long mast sets the head two pixels further out

    // The toward marker: a wedge behind the mast foot pointing at the signal.
    colour(toward_marker_colour(s));
    plat::line(x - 2 * d, y + 2, x - 4 * d, y + 2);
    plat::line(x - 4 * d, y, x - 4 * d, y + 4);
    plat::fill_box(x - 3 * d, y + 1, x - 3 * d, y + 3);

    // The from marker: a wedge beyond the head pointing away from it.
    colour(from_marker_colour(s));
    plat::line(x + (h + 8) * d, y + 2, x + (h + 10) * d, y + 2);
    plat::line(x + (h + 8) * d, y, x + (h + 8) * d, y + 4);
    plat::fill_box(x + (h + 8) * d, y + 1, x + (h + 9) * d, y + 3);

    if (g.signal_activated[s] == 2 && g.signal_not_stop[s] == 0) advance_train_number(s);

    colour(aspect_colour(s));
    plat::line(x, y, x, y + 4);
    plat::line(x, y + 2, x + 3 * d, y + 2);
    plat::fill_box(x + (h + 3) * d, y, x + (h + 5) * d, y + 4);
    plat::fill_box(x + (h + 2) * d, y + 1, x + (h + 6) * d, y + 3);
}

void draw_section_group(double i)
{
    if (g.section_group_locked[i] < 0) g.section_group_locked[i] = 0;
    double c = g.colour_rest;
    if (g.section_group_occupied[i] != 0) c = g.colour_occupied;
    else if (g.section_group_locked[i] > 0)
        c = g.route_indication_mode == 1 && g.section_group_locked[i] == 101 ? g.colour_rest : g.colour_route;
    colour(c);
    plat::line(static_cast<int>(g.section_group_x1[i]), static_cast<int>(g.section_group_y[i]),
               static_cast<int>(g.section_group_x2[i]), static_cast<int>(g.section_group_y[i]));
}

}  // namespace sim
