/** @file crossing_drawing.cpp The level crossing's four barriers with their warning lamps, drawn by state. */
#include "stations/station_b/level_crossing.h"
#include "platform.h"
#include "model/state.h"

namespace sim {

namespace {

/** What the barriers show in one state: the arm's step along and across the road, the lamp, the status text. */
struct BarrierLook {
    double along;
    double across;
    double State::*lamp;
    const char* text;
    double locked;
};

const BarrierLook looks[] = {
    {0, 4, &State::colour_black_alt, " is open.                    ", 0},
    {0, 4, &State::colour_yellow_blink, " geeft voorwaarschuwing.     ", 0},
    {3, 3, &State::colour_yellow_blink, "bomen dalen.                 ", 0},
    {4, 0, &State::colour_yellow_blink, " is gesloten.                ", 0},
    {4, 0, &State::colour_red_blink, " is gesloten en vergrendeld. ", 1},
    {3, 3, &State::colour_black_alt, "bomen gaan omhoog.           ", 0},
};

/** The barriers' pivots and mirror signs: two below and two above the line, on both sides of the road. */
struct Barrier {
    double x, y, sx, sy;
};
const Barrier barriers[] = {{176, 155, 1, 1}, {176, 19, 1, -1}, {195, 155, -1, 1}, {195, 19, -1, -1}};

void colour(double c) { plat::set_colour(static_cast<int>(c)); }

void fill(double x1, double y1, double x2, double y2)
{
    plat::fill_box(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2));
}

}  // namespace

void draw_level_crossing()
{
    for (const Barrier& b : barriers) draw_crossing_barrier(b.x, b.y, b.sx, b.sy, g.crossing.state);
}

void draw_crossing_barrier(double x, double y, double sx, double sy, double state)
{
    const long k = static_cast<long>(state);
    const BarrierLook& look = looks[k >= 0 && k <= 5 ? k : 0];
    g.crossing.locked_flag = look.locked;
    g.crossing.state_text = look.text;

    colour(g.*look.lamp);
    fill(x - 4 * sx, y - 2 * sy, x - 7 * sx, y - 5 * sy);
    colour(g.colour_rest);
    fill(x - sx, y + sy, x - 4 * sx, y + 6 * sy);
    colour(g.colour_black);
    fill(x, y, x + 9 * sx, y - 12 * sy);
    // The arm: red, white, red, each piece one step along and across the road.
    double px = x;
    double py = y;
    for (int piece = 0; piece < 3; ++piece) {
        colour(piece == 1 ? g.colour_white : g.colour_red);
        const double nx = px + look.along * sx;
        const double ny = py - look.across * sy;
        plat::line(static_cast<int>(px), static_cast<int>(py), static_cast<int>(nx), static_cast<int>(ny));
        px = nx;
        py = ny;
    }
}

}  // namespace sim
