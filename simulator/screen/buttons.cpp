/** @file buttons.cpp The lower window's push buttons, the refusal beep and the three option switches. */
#include "screen/buttons.h"

#include <string>

#include "platform.h"
#include "model/state.h"

namespace sim {

namespace {
// The colour roles in the state are numbers of type double, while the platform takes an int, so
// the cast is made here once for the whole file.
void colour(double c) { plat::set_colour(static_cast<int>(c)); }
}  // namespace

// Paints the button from the inside out: face, black frame one pixel outside it, bevel over the
// face's edge, then the label. Nothing is erased first, so position and label width must stay the
// same between two drawings of one button.
void draw_button(double k)
{
    const int x = static_cast<int>(g.button_x[k]);
    const int y = static_cast<int>(g.button_y[k]);
    const int d = static_cast<int>(g.button_down[k]);
    // Eight pixels per character, with a blank on either side of the label and 5 pixels of margin
    // at both ends: the ten letters of "BEVESTIGEN" give 8 * 12 + 10 = 106.
    const int w = 8 * (static_cast<int>(g.button_label[k].size()) + 2) + 10;
    // Raised: light top and left edges, dark bottom and right; pressed: the other way round.
    const double top_left = d == 0 ? g.colour_bevel_light : g.colour_bevel_dark;
    const double bottom_right = d == 0 ? g.colour_bevel_dark : g.colour_bevel_light;

    colour(g.colour_rest);
    plat::fill_box(x, y, x + w, y + 15);
    colour(g.colour_black);
    plat::box(x - 1, y - 1, x + w + 1, y + 16);
    colour(top_left);
    plat::line(x, y + 15, x, y);
    plat::line(x, y, x + w, y);
    colour(bottom_right);
    plat::line(x + 1, y + 15, x + w, y + 15);
    // Stops at y + 1, so the top right corner keeps the colour of the top edge.
    plat::line(x + w, y + 15, x + w, y + 1);

    // The buttons of the plan page being shown have yellow labels.
    const bool on_shown_page = g.plan_button_page > 0 && g.button_page[k] == g.plan_button_page;
    colour(on_shown_page ? g.colour_occupied : g.colour_white);
    plat::set_text_background(static_cast<int>(g.colour_rest));
    // A pressed button has d = 1, which moves its label one pixel right and down together with the
    // swapped bevel.
    plat::print_at(x + 5 + d, y + 12 + d, " " + g.button_label[k] + " ");
}

void beep() { plat::tone(4000, 1); }

void toggle_route_indication()
{
    // All signals are checked before anything changes, so a refusal leaves both mode and text as
    // they were. The message is only left waiting here; show_message_line draws it.
    for (int i = 1; i <= g.signal_count; ++i) {
        if (g.signal_activated[i] > 0 || g.signal_not_stop[i] > 0) {
            plat::bell();
            g.message_kind = 2;
            g.message_text = "Er zijn nog seinen geactiveerd of uit de stand 'stop'!";
            return;
        }
    }
    if (g.route_indication_mode == 0) {
        g.route_indication_mode = 1;
        // Padded to the 28 characters of the other text, so that either one covers the other when
        // printed in the same place.
        g.route_indication_text = "volgens de werkelijkheid.   ";
    } else if (g.route_indication_mode == 1) {
        g.route_indication_mode = 0;
        g.route_indication_text = "op de overzichtelijke wijze.";
    }
}

void toggle_signal_approach()
{
    if (g.approach_release == 0) {
        g.approach_release = 1;
        g.approach_text = "De seinen worden automatisch aangereden!";
    } else {
        g.approach_release = 0;
        g.approach_text = "De seinen komen zo snel mogelijk veilig.";
    }
}

void toggle_simulation_speed()
{
    // The flag, the text and the step time have to change together; half the step time goes with
    // double speed.
    if (g.double_speed == 1) {
        g.double_speed = 0;
        g.time_mode_text = "De tijd is normaal.    ";
        g.step_time = 6000;
    } else {
        g.double_speed = 1;
        g.time_mode_text = "De tijd is 2 x zo snel.";
        g.step_time = 3000;
    }
}

}  // namespace sim
