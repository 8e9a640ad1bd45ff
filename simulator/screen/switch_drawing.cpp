/** @file switch_drawing.cpp Switch ends drawn by state, and the random movement time that a drawing starts. */
#include "screen/switch_drawing.h"

#include "screen/panel.h"
#include "platform.h"
#include "model/state.h"

namespace sim {

namespace {

// Switch ends from this index on are vertical: the straight leg runs along y and the diverging leg along x.
constexpr int first_vertical_end = 77;

struct LegColours {
    double common;
    double set;     ///< the stub: the first three pixels of the set leg next to the point
    double onward;  ///< the rest of the set leg
};

LegColours leg_colours(double s)
{
    const bool in_position = g.switch_position[s] == g.switch_reached_position[s];
    if (g.switch_occupied[s] > 0)
        return {g.colour_occupied, in_position ? g.colour_occupied : g.colour_yellow_blink, g.colour_occupied};
    if (!in_position) return {g.colour_rest, g.colour_green_blink, g.colour_rest};
    if (g.switch_locked[s] == 0)
        return {g.colour_rest, g.switch_hold[s] == 0 ? g.colour_switch_light : g.colour_route, g.colour_rest};
    // Realistic indication: one route whose signal has not cleared yet (1 + 100) lights the stub only.
    if (g.route_indication_mode == 1 && g.switch_locked[s] == 101) return {g.colour_rest, g.colour_route, g.colour_rest};
    return {g.colour_route, g.colour_route, g.colour_route};
}

/** Starts the movement of a free switch end that is out of position: three to six seconds, and in one case of
 *  9999 a long one of six seconds and more. */
void start_movement(double s)
{
    const int draw = plat::random(9999);
    const int part = draw < 9998 ? plat::random(3000) : 3000 + plat::random(panel_layout().long_movement_range);
    g.switch_move_end[s] = plat::clock_ms() + 3000 + part;
}

void colour(double c) { plat::set_colour(static_cast<int>(c)); }

void draw_horizontal_legs(double s, int x, int y, int dx, int dy, const LegColours& c)
{
    const int ce = static_cast<int>(g.switch_common_end[s]);
    const int se = static_cast<int>(g.switch_straight_end[s]);
    const bool diverging = g.switch_position[s] == 1;
    if (ce > 0) {
        colour(c.common);
        plat::line(ce, y, x, y);
    }
    auto straight = [&](double stub, double onward) {
        colour(stub);
        plat::line(x + dx, y, x + 3 * dx, y);
        if (se > 0) {
            colour(onward);
            plat::line(x + 4 * dx, y, se, y);
        }
    };
    auto diverge = [&](double stub, double onward) {
        colour(stub);
        plat::line(x + dx, y + dy, x + 3 * dx, y + 3 * dy);
        colour(onward);
        plat::line(x + 4 * dx, y + 4 * dy, x + 4 * dx, y + 7 * dy);
    };
    if (!diverging) {
        straight(c.set, c.onward);
        diverge(g.colour_rest, g.colour_rest);
    } else {
        diverge(c.set, c.onward);
        straight(g.colour_rest, g.colour_rest);
    }
}

void draw_vertical_legs(double s, int x, int y, int dx, int dy, const LegColours& c)
{
    const int ce = static_cast<int>(g.switch_common_end[s]);
    const int se = static_cast<int>(g.switch_straight_end[s]);
    const bool diverging = g.switch_position[s] == 1;
    colour(c.common);
    plat::line(x, y, x, ce);
    // The straight leg reaches one pixel further while it is not set.
    auto straight = [&](double stub, double onward, int length) {
        colour(stub);
        plat::line(x, y + dx, x, y + 3 * dx);
        colour(onward);
        plat::line(x, y + 4 * dx, x, y + length * dx);
    };
    auto diverge = [&](double stub, double onward) {
        colour(stub);
        plat::line(x + dy, y + dx, x + 3 * dy, y + 3 * dx);
        colour(onward);
        plat::line(x + 4 * dy, y + 4 * dx, se, y + 4 * dx);
    };
    if (!diverging) {
        straight(c.set, c.onward, 10);
        diverge(g.colour_rest, g.colour_rest);
    } else {
        straight(g.colour_rest, g.colour_rest, 11);
        diverge(c.set, c.onward);
    }
}

}  // namespace

void draw_switch(double s)
{
    if (g.switch_locked[s] < 0) g.switch_locked[s] = 0;
    const LegColours c = leg_colours(s);
    const bool in_position = g.switch_position[s] == g.switch_reached_position[s];
    if (!in_position && !(g.switch_occupied[s] > 0) && g.switch_move_end[s] == 0) start_movement(s);
    // An end in position has no movement running: a timer left from a throw that was taken back is dropped, so
    // that the next throw takes its full time.
    if (in_position) g.switch_move_end[s] = 0;

    const int x = static_cast<int>(g.switch_x[s]);
    const int y = static_cast<int>(g.switch_y[s]);
    const int dx = static_cast<int>(g.switch_dx[s]);
    const int dy = static_cast<int>(g.switch_dy[s]);

    colour(g.switch_marker[s] == 1 ? g.colour_yellow_blink : g.colour_black);
    plat::fill_box(x - 2 * dx, y + 2 * dy, x, y + 4 * dy);

    if (static_cast<int>(s) < first_vertical_end) draw_horizontal_legs(s, x, y, dx, dy, c);
    else draw_vertical_legs(s, x, y, dx, dy, c);

    const double kind = g.switch_link_kind[s];
    const bool diverging = g.switch_position[s] == 1;
    if (kind == 1) colour(c.common);
    else if (kind == 2) colour(diverging ? g.colour_rest : c.onward);
    else if (kind == 3) colour(diverging ? c.onward : g.colour_rest);
    if (kind > 0) draw_switch_links(s);
}

void draw_switch_links(double s)
{
    for (const SwitchLink& link : panel_layout().switch_links)
        if (link.end == static_cast<int>(s)) draw_polyline(link.polyline);
}

}  // namespace sim
