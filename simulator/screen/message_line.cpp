/** @file message_line.cpp The message line and the prompt line between the track diagram and the tab bar. */
#include "screen/message_line.h"

#include <string>

#include "model/log.h"
#include "platform.h"
#include "model/state.h"
#include "screen/switch_drawing.h"

namespace sim {

namespace {

// The message box holds 72 cells from x 63 to 638 and the prompt box 59 from x 160; a longer text is cut on the
// screen (the log keeps it whole), so it never paints over the window frame.
constexpr std::size_t message_cells = 72;
// 59 cells of 8 pixels from x 160 end at x 631; a sixtieth would end at 639, one pixel past the
// box.
constexpr std::size_t prompt_cells = 59;

// Redraws only the switches that carry a marker. The marker is reset before draw_switch, so the
// redraw already finds it gone.
void clear_switch_markers()
{
    for (int k = 1; k <= g.switch_count; ++k) {
        if (g.switch_marker[k] > 0) {
            g.switch_marker[k] = 0;
            draw_switch(k);
        }
    }
}

// `kind` is the log's own kind, not the message kind: refusals and errors (message kind 2) are
// logged as 1, kinds 1 and 3 as 0. It has to run before show_message_line clears the text.
void log_message(double kind)
{
    g.log_text = g.message_text;
    g.log_kind = kind;
    write_log_line();
}

}  // namespace

// The kind selects fill, sound, display time and log entry. Each call ends by resetting the kind,
// so a further call without a new message puts the idle text back.
void show_message_line()
{
    const int kind = static_cast<int>(g.message_kind);
    double fill = g.colour_rest;
    switch (kind) {
    case 0:
        // Kind 0 replaces the text too, so a text set without a kind is not shown.
        g.message_text = "Okay. ";
        clear_switch_markers();
        break;
    case 1:
        g.message_timeout = plat::clock_ms() + 3000;
        // Kinds 0 and 1 take the switch markers away; kinds 2 and 3 leave them standing beside the
        // message.
        clear_switch_markers();
        log_message(0);
        break;
    case 2:
        fill = g.colour_red;
        g.message_timeout = plat::clock_ms() + 6000;
        log_message(1);
        break;
    case 3:
        g.message_timeout = plat::clock_ms() + 9000;
        log_message(0);
        break;
    default: break;
    }
    plat::set_colour(static_cast<int>(fill));
    // The whole box is refilled first, otherwise the tail of a longer earlier message would stay
    // visible.
    plat::fill_box(62, 231, 638, 244);

    plat::set_colour(static_cast<int>(g.colour_white));
    plat::set_text_background(static_cast<int>(g.colour_rest));
    if (kind == 2) {
        // The text background has to follow the fill, or the letters would stand in rest-coloured
        // cells on the red box.
        plat::set_text_background(static_cast<int>(g.colour_red));
        plat::tone(200, 3);
    } else if (kind == 3) {
        plat::set_colour(static_cast<int>(g.colour_occupied));
        plat::tone(4000, 1);
        plat::tone(2000, 1);
    }
    plat::print_at(63, 241, std::string_view(g.message_text).substr(0, message_cells));
    g.message_kind = 0;
    g.message_text.clear();
}

// Call it only while a notice of kind 1 to 3 waits, because message_kind becomes 2 before the
// notice is examined. Kind 3, a changed plan, then raises it to 3, which gives the longer display
// time and the two tones.
void compose_error_message()
{
    g.message_kind = 2;
    switch (static_cast<int>(g.error_kind)) {
    case 1: g.message_text = "FOUT: " + g.error_text; break;
    case 2: g.message_text = "LET OP: " + g.error_text; break;
    case 3:
        g.message_text = "Procesplan is AANGEPAST: " + g.error_text;
        g.message_kind = 3;
        break;
    default: break;
    }
    g.error_kind = 0;
}

void show_prompt_line()
{
    const int kind = static_cast<int>(g.prompt_kind);
    double fill = g.colour_rest;
    if (kind == 0) {
        g.prompt_text.clear();
    } else if (kind == 3 || kind == 4) {
        // A prompt for an obstruction ends the route command being entered, so its mode and label
        // are cleared and the box on the left is redrawn empty.
        g.route_command_mode = 0;
        g.route_command_label.clear();
        draw_route_command_box();
        fill = g.colour_red;
        g.prompt_text = kind == 3 ? "Verhindering VOOR 't sein verwijderen of aanbrengen."
                                  : "Verhindering VANAF 't sein verwijderen of aanbrengen.";
    }
    plat::set_colour(static_cast<int>(fill));
    plat::fill_box(159, 216, 638, 229);
    plat::set_colour(static_cast<int>(g.colour_white));
    plat::set_text_background(static_cast<int>(kind == 3 || kind == 4 ? g.colour_red : g.colour_rest));
    plat::print_at(160, 226, std::string_view(g.prompt_text).substr(0, prompt_cells));
    g.prompt_kind = 0;
    g.prompt_text.clear();
}

// The box has room for 12 characters: 96 pixels from x 63 end at x 158. The label is not cut here,
// so it must not be longer.
void draw_route_command_box()
{
    plat::set_colour(static_cast<int>(g.colour_rest));
    plat::fill_box(62, 216, 158, 229);
    plat::set_colour(static_cast<int>(g.colour_white));
    plat::set_text_background(static_cast<int>(g.colour_rest));
    plat::print_at(63, 226, g.route_command_label);
}

}  // namespace sim
