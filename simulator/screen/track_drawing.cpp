/** @file track_drawing.cpp Drawing one track by its state, with the star numbers and the plan-train hand-on. */
#include "screen/track_drawing.h"

#include <cmath>
#include <string>

#include "screen/glyphs.h"
#include "screen/panel.h"
#include "platform.h"
#include "model/state.h"
#include "model/text_util.h"

namespace sim {

namespace {

int px(double v) { return static_cast<int>(v); }

/** Gives a track with parts standing on it but no train number the next star number, and says so. */
void give_star_number(double t)
{
    const double number = 900000 + g.star_counter;
    g.track_train_number[t] = number;
    g.track_train_speed[t] = 100;
    g.track_train_length[t] = 2;
    g.message_kind = 3;
    g.message_text = "Er is een sternummer " + number_text(number) + " gegenereerd op spoor " + g.track_name[t];
    g.star_counter += 1;
}

/** Hands the plan train of track t on to the end tracks of the routes set one after the other from it, through
 *  the signal on one side (high or low). A route from a track's high-side signal ends at a higher track and one
 *  from its low-side signal at a lower one, so the walk moves one way; it is bounded by the track count all the
 *  same, so that inconsistent route data cannot make it run for ever. */
void hand_on_plan_train(double t, RealTable& signal_of_track)
{
    double chain = t;
    for (int steps = 0; steps <= g.track_count; ++steps) {
        const double signal = signal_of_track[chain];
        // A signal shared with another track carries on only the route that starts on this one.
        const double start = g.signal_route_start[signal];
        if (!(g.signal_not_stop[signal] > 0) || (start > 0 && start != chain)) return;
        chain = g.signal_route_end[signal];
        if (chain <= 0) return;
        g.track_plan_train[chain] = g.track_plan_train[t];
    }
}

/** The line colour by the track's state; a locked track also hands its plan train on. */
double line_colour(double t)
{
    if (g.track_part_count[t] != 0) return g.colour_occupied;
    if (g.track_locked[t] > 0) {
        // Realistic indication: one route whose signal has not cleared yet (1 + 100) shows the track at rest.
        if (g.route_indication_mode == 1 && g.track_locked[t] == 101) return g.colour_rest;
        hand_on_plan_train(t, g.track_signal_high);
        hand_on_plan_train(t, g.track_signal_low);
        return g.colour_route;
    }
    g.track_departure_time[t] = 0;
    return g.colour_rest;
}

void draw_line_ends(double t, int x, int y)
{
    const double left = g.track_left_end[t];
    const double right = g.track_right_end[t];
    if (left > 0) plat::line(px(left), y + 2, x - 2, y + 2);
    if (left == -1) {
        plat::line(x - 2, y + 2, x - 10, y + 2);
        plat::line(x - 10, y - 2, x - 10, y + 6);
    }
    if (right > 0) plat::line(x + 25, y + 2, px(right), y + 2);
    if (right == -1) {
        plat::line(x + 25, y + 2, x + 35, y + 2);
        plat::line(x + 35, y - 2, x + 35, y + 6);
    }
}

/** One dot per part beyond the first, at most four, on the corners of the window frame. */
void draw_dots(double t, int x, int y)
{
    const double n = std::trunc(g.track_part_count[t]);
    int dots = 0;
    if (n >= 5 && n <= 9999) dots = 4;
    else if (n >= 2 && n <= 4) dots = static_cast<int>(n) - 1;
    const Point corners[4] = {{x + 24, y + 6}, {x - 2, y + 6}, {x + 24, y - 2}, {x - 2, y - 2}};
    for (int i = 4 - dots; i < 4; ++i) plat::point(corners[i].x, corners[i].y);
}

/** The window text: a train number in the number set with its leading zeros blank, or the track's name in the
 *  label set, shifted 8 pixels right. The glyph set follows the train number alone. */
void draw_window_text(double t, const std::string& text, int x, int y)
{
    if (text == "000000") {
        plat::set_colour(static_cast<int>(g.colour_black));
        plat::fill_box(x - 1, y - 1, x + 23, y + 5);
        return;
    }
    const bool number_style = g.track_train_number[t] > 0;
    bool digit_shown = false;
    int glyph_x = x;
    for (std::size_t c = 0; c < text.size(); ++c) {
        const int code = glyph_code(text[c]);
        if (number_style) {
            if (code != 0 || digit_shown) {
                plat::put_block(glyph_x, y, g.number_glyphs[code]);
                digit_shown = true;
            }
        } else {
            if (c == 0) glyph_x += 8;
            plat::put_block(glyph_x, y, g.label_glyphs[code]);
        }
        glyph_x += 4;
    }
}

}  // namespace

void draw_track(double t)
{
    if (t <= 0 || px(t) == panel_layout().hidden_track) return;
    if (g.track_locked[t] < 0) g.track_locked[t] = 0;
    if (g.track_part_count[t] > 1 && g.track_train_number[t] == 0) give_star_number(t);

    std::string text = g.track_name[t];
    if (g.track_train_number[t] > 0 && (g.track_part_count[t] > 0 || g.track_locked[t] > 0)) {
        text = zero_padded(g.track_train_number[t], 6);
        text = text.substr(text.size() - 6);  // a window holds six digits
    }
    const int x = px(g.track_window_x[t]);
    const int y = px(g.track_window_y[t]);

    plat::set_colour(static_cast<int>(g.colour_black));
    plat::fill_box(x - 1, y - 1, x + 23, y + 5);

    plat::set_colour(static_cast<int>(line_colour(t)));
    draw_line_ends(t, x, y);
    if (px(t) == panel_layout().extra_line_track) draw_polyline(panel_layout().extra_line);

    plat::set_colour(static_cast<int>(g.track_colour[t]));
    plat::box(x - 2, y - 2, x + 24, y + 6);

    plat::set_colour(static_cast<int>(g.colour_occupied));
    draw_dots(t, x, y);

    draw_window_text(t, text, x, y);
    if (g.track_locked[t] < 0) g.track_locked[t] = 0;
}

}  // namespace sim
