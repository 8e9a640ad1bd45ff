/** @file route_request.cpp The admission checks of a route request: direction, start signal, flank, path and the
 *  opposing direction, in that order. */
#include "interlocking/route_request.h"

#include <string>

#include "model/log.h"
#include "screen/message_line.h"
#include "platform.h"
#include "interlocking/route_setting.h"
#include "model/state.h"
#include "screen/switch_drawing.h"
#include "model/text_util.h"

namespace sim {

RouteRow lookup_route(double a, double b) { return g.route_tables.find(a, b); }

double route_start_signal(double from, double to)
{
    return from > to ? g.track_signal_low[from] : g.track_signal_high[from];
}

double route_end_signal(double from, double to)
{
    return from > to ? g.track_signal_low[to] : g.track_signal_high[to];
}

double route_facing_signal(double from, double to)
{
    return from > to ? g.track_signal_high[to] : g.track_signal_low[to];
}

namespace {

/** Leaves the refusal notice `text` and clears the prompt line. */
void refuse(const std::string& text)
{
    g.error_kind = 1;
    g.error_text = text;
    g.prompt_kind = 0;
    show_prompt_line();
}

/** A switch end that has to be thrown for the route but cannot be: held, locked in a route, or occupied. */
bool switch_conflicts(double e, double position)
{
    return g.switch_position[e] != position &&
           (g.switch_hold[e] > 0 || g.switch_locked[e] > 0 || g.switch_occupied[e] > 0);
}

/** Marks the switch end that stands in the way and redraws it. */
void mark_switch(double e)
{
    g.switch_marker[e] = 1;
    draw_switch(e);
}

std::string signal_number_text(double s) { return number_text(to_index(g.signal_number[s])); }

/** The refusals that are also logged: the route may not start here, or its start signal is set or prohibited.
 *  The last one that applies is the one reported. */
bool refused_at_start_signal(double from, double to, const RouteRow& row)
{
    const bool downward = from > to;
    const double start = route_start_signal(from, to);
    int code = 0;
    if ((downward ? to != row.from : to != row.to) || start <= 0) code = 1;
    if (g.signal_activated[start] > 0) code = 2;
    if (g.signal_prohibit_toward[start] > 0 || g.signal_prohibit_from[start] > 0) code = 3;
    if (code == 0) return false;
    const std::string reason = code == 1   ? plat::cp437(" kan maar in één richting.")
                               : code == 2 ? " is al ingesteld!"
                                           : " is verhinderd!";
    refuse("Rijweg van spoor " + g.track_name[from] + " naar spoor " + g.track_name[to] + reason);
    log_event(1, "GEWEIGERD! " + g.error_text);
    return true;
}

/** A switch end of the flank that has to be thrown and cannot be (the group "000" stands for no flank). */
bool refused_at_flank(const std::string& cannot, const RouteRow& row)
{
    for (const RouteGroup& group : route_groups(row.flank)) {
        if (group.element <= 0 || !switch_conflicts(group.element, group.kind)) continue;
        mark_switch(group.element);
        refuse(cannot + " Conflict bij eiswissel " + g.switch_name[group.element]);
        return true;
    }
    return false;
}

/** A switch end of the path that cannot be thrown, an intermediate track from which a route is set against the
 *  direction of travel, or the diamond crossing locked in another route. */
bool refused_on_path(double from, double to, const std::string& cannot, const RouteRow& row)
{
    const bool downward = from > to;
    for (const RouteGroup& group : route_groups(row.path)) {
        const double e = group.element;
        switch (group.kind) {
        case 0:
        case 1:
            if (switch_conflicts(e, group.kind)) {
                mark_switch(e);
                refuse(cannot + " Conflict bij wissel " + g.switch_name[e]);
                return true;
            }
            break;
        case 2: {
            const double opposing = downward ? g.track_signal_high[e] : g.track_signal_low[e];
            if (opposing > 0 && g.signal_activated[opposing] > 0) {
                refuse(cannot + " Sein " + signal_number_text(opposing) + " is al bediend!");
                return true;
            }
            break;
        }
        case 9:
            if (g.diamond_locked[1] > 0) {
                refuse(cannot + " Conflict bij de kruising!");
                return true;
            }
            break;
        default: break;
        }
    }
    return false;
}

/** The destination's facing signal holds a route ending in front of it or an approaching train, or has a route
 *  set from it. */
bool refused_at_facing_signal(double from, double to, const std::string& cannot)
{
    const double facing = route_facing_signal(from, to);
    if (facing <= 0) return false;
    if (g.signal_hold[facing] > 0) {
        refuse(cannot + " Rijrichting strijdig bij sein " + signal_number_text(facing));
        return true;
    }
    if (g.signal_activated[facing] > 0) {
        refuse(cannot + " Sein " + signal_number_text(facing) + " is al bediend!");
        return true;
    }
    return false;
}

}  // namespace

void request_route(double from, double to)
{
    log_event(2, "gevraagd van " + g.track_name[from] + " naar " + g.track_name[to]);
    const RouteRow row = lookup_route(from, to);
    if (!row.found) {
        refuse("Rijweg van spoor " + g.track_name[from] + " naar spoor " + g.track_name[to] + " bestaat niet!");
        return;
    }
    if (refused_at_start_signal(from, to, row)) return;
    // A plan line's route is only for its own train: another train on the start track refuses it, without a text
    // of its own (the plan line shows its own notice).
    if (g.route_source == 1 && g.track_train_number[from] > 0 &&
        g.track_train_number[from] != g.plan_train[g.selected_plan_line]) {
        g.error_kind = 1;
        return;
    }
    const std::string cannot = "Rijweg van " + g.track_name[from] + " naar " + g.track_name[to] + " kan niet.";
    if (refused_at_flank(cannot, row)) return;
    if (refused_on_path(from, to, cannot, row)) return;
    if (refused_at_facing_signal(from, to, cannot)) return;
    // A notice still waiting, left by an earlier leg of the same composite route, keeps this leg unset.
    if (g.error_kind == 0) execute_route(from, to);
}

}  // namespace sim
