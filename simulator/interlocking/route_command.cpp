/** @file route_command.cpp The two-click route command and its mode box. */
#include "interlocking/route_command.h"

#include <string>

#include "screen/message_line.h"
#include "platform.h"
#include "interlocking/route_setting.h"
#include "screen/signal_drawing.h"
#include "model/state.h"
#include "screen/tabs.h"

namespace sim {

namespace {

/** Revokes the route set from the track through signal s, if there is one. */
void revoke_from(double track, double s)
{
    if (g.signal_activated[s] > 0) revoke_route(track, g.signal_route_end[s]);
}

/** The route command with both tracks chosen, by mode; refused while the control department is at work. */
void run_command()
{
    const double from = g.selected_track, to = g.destination_track;
    if (g.control_dept_state != 0) {
        g.message_kind = 2;
        g.message_text = "PAS OP: Afdeling Sturing werkt aan de beveiliging!";
        g.prompt_kind = 0;
        show_prompt_line();
    } else if (g.route_command_mode == 1) {
        set_composite_route(from, to);
    } else if (g.route_command_mode == 2) {
        g.route_into_occupied = 1;
        set_composite_route(from, to);
        g.route_into_occupied = 0;
    } else if (g.route_command_mode == 3) {
        revoke_route(from, to);
    }
    set_track_frame(from, g.colour_rest);
    set_track_frame(to, g.colour_rest);
    g.selected_track = 0;
    g.destination_track = 0;
    g.clicked_track = 0;
    g.route_ready = 0;
    g.route_command_mode = 0;
    show_route_command_mode();
}

/** Mode 2 on a chosen start track whose route is set but at stop: that route may enter an occupied track. */
void mark_route_into_occupied(double s)
{
    if (!(g.signal_activated[s] > 0 && g.signal_not_stop[s] == 0 && g.signal_occupied_entry[s] == 0)) return;
    // A signal shared with another track marks only a route that starts on the chosen track.
    if (g.signal_route_start[s] != g.selected_track) return;
    g.signal_occupied_entry[s] = 1;
    draw_signal(s);
    g.route_command_label.clear();
    g.route_command_mode = 0;
    g.prompt_kind = 0;
    show_prompt_line();
    set_track_frame(g.selected_track, g.colour_rest);
    g.selected_track = 0;
}

}  // namespace

void process_route_click()
{
    if (g.selected_track == 0) {
        const double track = g.clicked_track;
        g.selected_track = track;
        set_track_frame(track, g.colour_route);
        if (g.route_command_mode == 3) {
            // One click revokes every route set from the track, in both directions.
            revoke_from(track, g.track_signal_high[track]);
            revoke_from(track, g.track_signal_low[track]);
            set_track_frame(track, g.colour_rest);
            g.selected_track = 0;
            g.clicked_track = 0;
            g.route_command_mode = 0;
            show_route_command_mode();
        }
    } else if (g.destination_track == 0 && g.clicked_track != g.selected_track) {
        g.destination_track = g.clicked_track;
        g.prompt_kind = 1;
        g.prompt_text = "Rijweg van spoor " + g.track_name[g.selected_track] + " naar " +
                        g.track_name[g.destination_track];
        show_prompt_line();
        set_track_frame(g.destination_track, g.colour_occupied);
        g.route_ready = 1;
    }
    if (g.route_ready == 1 && g.route_command_mode != 0) run_command();
    else if (g.route_command_mode == 0 && g.selected_track > 0) set_track_frame(g.selected_track, g.colour_route);
    g.clicked_track = 0;
}

void show_route_command_mode()
{
    const int mode = static_cast<int>(g.route_command_mode);
    if (mode != 2) {
        if (mode == 0) g.route_command_label.clear();
        if (mode == 1) g.route_command_label = "  normaal  ";
        if (mode == 3) g.route_command_label = " herroepen ";
    } else if (g.selected_track > 0 && g.destination_track == 0) {
        mark_route_into_occupied(g.track_signal_high[g.selected_track]);
        mark_route_into_occupied(g.track_signal_low[g.selected_track]);
    } else {
        g.route_command_label = "bezet spoor";
    }
    draw_route_command_box();
}

}  // namespace sim
