/** @file palette.cpp The colour roles, the standard and alternative colour schemes, and blinking by palette. */
#include "screen/palette.h"

#include "platform.h"
#include "model/state.h"

namespace sim {

namespace {

// One palette entry with its colour in both schemes; the levels run from 0 to 63.
struct SchemeEntry {
    int entry;
    plat::Rgb6 standard;
    plat::Rgb6 alternative;
};

// Programmed in this order. Blinking entries (5, 56, 61, 62) hold their "on" colour here.
constexpr SchemeEntry scheme[] = {
    {1, {20, 20, 20}, {35, 35, 35}}, {2, {63, 0, 0}, {63, 0, 0}},      {3, {0, 43, 0}, {0, 63, 0}},
    {5, {63, 0, 0}, {63, 0, 0}},     {4, {63, 63, 63}, {63, 63, 63}},  {7, {63, 63, 63}, {63, 63, 63}},
    {56, {63, 63, 0}, {63, 63, 0}},  {57, {63, 63, 0}, {63, 63, 0}},   {58, {63, 63, 63}, {63, 63, 63}},
    {59, {10, 10, 10}, {30, 30, 30}}, {61, {63, 63, 63}, {63, 63, 63}}, {62, {0, 63, 0}, {0, 63, 0}},
    {63, {50, 50, 50}, {50, 50, 50}},
};

// A role holds the number of a palette entry, not a colour, so it is the same in both schemes. The
// four blinking roles must keep the numbers that blink_colours reprograms: 5, 56, 61 and 62.
void set_roles()
{
    g.colour_black = 0;
    g.colour_black_alt = 0;
    g.colour_rest = 1;
    g.colour_red = 2;
    g.colour_route = 3;
    g.colour_label = 4;
    g.colour_red_blink = 5;
    g.colour_white = 7;
    g.colour_yellow_blink = 56;
    g.colour_occupied = 57;
    g.colour_switch_light = 58;
    g.colour_bevel_dark = 59;
    g.colour_white_blink = 61;
    g.colour_green_blink = 62;
    g.colour_bevel_light = 63;
}

// Pixels already drawn refer to palette entries, so the screen changes scheme without being
// repainted. The blink phase is left alone, and the blinking entries show their "on" colour until
// the next blink step.
void program_scheme(bool alternative)
{
    for (const SchemeEntry& e : scheme) {
        const plat::Rgb6& c = alternative ? e.alternative : e.standard;
        plat::set_palette(e.entry, c.red, c.green, c.blue);
    }
    set_roles();
}

}  // namespace

void init_palette() { program_scheme(false); }

void set_colour_scheme() { program_scheme(g.alt_colours == 1); }

// Changes only palette entries, so nothing that blinks has to be redrawn. It returns at once until
// the time has passed and can therefore be called as often as the loop likes.
void blink_colours()
{
    if (!(plat::clock_ms() > g.blink_time)) return;
    g.blink_time = plat::clock_ms() + 700;
    if (g.blink_phase == 0) {
        g.blink_phase = 1;
        plat::set_palette(5, 63, 0, 0);
        plat::set_palette(62, 0, 63, 0);
        plat::set_palette(56, 63, 63, 0);
        plat::set_palette(61, 63, 63, 63);
    } else {
        g.blink_phase = 0;
        // The same level as entry 1 in the chosen scheme, so white and green blink into the rest
        // colour, while red and yellow blink into black.
        const int grey = g.alt_colours == 1 ? 35 : 20;
        plat::set_palette(5, 0, 0, 0);
        plat::set_palette(62, grey, grey, grey);
        plat::set_palette(56, 0, 0, 0);
        plat::set_palette(61, grey, grey, grey);
    }
}

}  // namespace sim
