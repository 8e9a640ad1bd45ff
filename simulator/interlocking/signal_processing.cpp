/** @file signal_processing.cpp Signal processing: the readiness of a set route's path and flank, the approach
 *  rule, clearing with the surcharge removal and the plan train handed on, and the fall back to stop. */
#include "interlocking/signal_processing.h"

#include <string>

#include "interlocking/interlocking_rules.h"
#include "model/log.h"
#include "interlocking/route_request.h"
#include "interlocking/route_setting.h"
#include "screen/signal_drawing.h"
#include "model/state.h"
#include "screen/switch_drawing.h"
#include "model/text_util.h"
#include "screen/track_drawing.h"

namespace sim {

namespace {

/** A switch end of the path lies locked, free and in its commanded place. */
bool switch_end_ready(double e, int position)
{
    return g.switch_occupied[e] <= 0 && g.switch_locked[e] != 0 && g.switch_position[e] == position &&
           g.switch_reached_position[e] == position;
}

bool section_groups_passable()
{
    const auto passable = interlocking_rules().section_groups_passable;
    return passable == nullptr || passable();
}

/** Walks the path of signal s's route: each ready element adds 3 to the count, an element not ready sets it back
 *  to 0; the path is ready when the count covers the whole string. A route into a dead end or depot is marked as
 *  a route into an occupied track (`occupied_entry` set to 1) on the first pass that finds its switch ends ready,
 *  and clears a pass later. */
bool path_ready(double s, const std::string& path, double& occupied_entry)
{
    const double destination = g.signal_route_end[s];
    double count = 0;
    for (const RouteGroup& group : route_groups(path)) {
        const double e = group.element;
        bool ready = false;
        switch (group.kind) {
        case 0:
        case 1:
            ready = switch_end_ready(e, group.kind);
            if (occupied_entry == 0) {
                ready = ready && g.track_part_count[destination] <= 0;
                if (ready && listed(interlocking_rules().occupied_entry_destinations, destination)) {
                    ready = false;
                    occupied_entry = 1;
                }
            }
            break;
        case 2: ready = g.track_part_count[e] <= 0; break;
        case 3:
            ready = g.section_group_occupied[e] <= 0 && g.section_group_locked[e] != 0 && section_groups_passable();
            break;
        case 9: ready = g.diamond_locked[e] != 0 && g.diamond_occupied[e] <= 0; break;
        default: continue;
        }
        count = ready ? count + 3 : 0;
    }
    return count == static_cast<double>(path.size());
}

/** The flank switch ends lie in their places; lock and occupation do not matter for them. */
bool flank_ready(const std::string& flank)
{
    double count = 0;
    for (const RouteGroup& group : route_groups(flank)) {
        const bool ready = g.switch_position[group.element] == group.kind &&
                           g.switch_reached_position[group.element] == group.kind;
        count = ready ? count + 3 : 0;
    }
    return count == static_cast<double>(flank.size());
}

/** With signals cleared for the approaching train only: a train stands on the start track or a route into it is
 *  locked with its signal cleared. */
bool approach_allows(double s)
{
    if (g.approach_release == 0) return true;
    const double start = g.signal_route_start[s];
    return g.signal_not_stop[s] == 0 &&
           (g.track_train_number[start] > 0 || g.track_part_count[start] > 0 ||
            (g.track_locked[start] > 0 && g.track_locked[start] < 100));
}

/** Takes the realistic-indication surcharge of 100 off the destination and the path elements. */
void remove_surcharge(double s, const std::string& path)
{
    const double destination = g.signal_route_end[s];
    g.track_locked[destination] -= 100;
    draw_track(destination);
    for (const RouteGroup& group : route_groups(path)) {
        switch (group.kind) {
        case 0:
        case 1:
            g.switch_locked[group.element] -= 100;
            draw_switch(group.element);
            break;
        case 2:
            g.track_locked[group.element] -= 100;
            draw_track(group.element);
            break;
        case 3:
            g.section_group_locked[group.element] -= 100;
            draw_section_group(group.element);
            break;
        default: break;
        }
    }
}

std::string signal_text(double s) { return "nummer: " + number_text(to_index(g.signal_number[s])); }

void clear_signal(double s)
{
    const double start = g.signal_route_start[s];
    const double destination = g.signal_route_end[s];
    g.track_plan_train[destination] =
        g.track_train_number[start] != 0 ? g.track_train_number[start] : g.track_plan_train[start];
    log_event(3, signal_text(s) + " kwam uit de stand stop.");
    g.signal_clear_reset_time[s] = 0;
    g.signal_cleared[s] = 1;
    g.signal_not_stop[s] = 1;
    draw_signal(s);
}

/** What processing signal s does on this pass, worked out without changing anything. */
struct SignalStep {
    RouteRow row;
    double occupied_entry = 0;  ///< the signal's occupied-entry mark afterwards
    bool clears = false;        ///< path and flank ready and the approach rule allows
    bool surcharge = false;     ///< the realistic-indication surcharge comes off
    bool to_stop = false;       ///< the signal falls back to stop

    bool changes(double s) const { return occupied_entry != g.signal_occupied_entry[s] || surcharge || to_stop ||
                                          (clears && g.signal_not_stop[s] == 0); }
};

SignalStep signal_step(double s)
{
    SignalStep step;
    step.row = lookup_route(g.signal_route_start[s], g.signal_route_end[s]);
    if (!step.row.found) return step;
    step.occupied_entry = g.signal_occupied_entry[s];
    const bool path = path_ready(s, step.row.path, step.occupied_entry);
    const bool flank = flank_ready(step.row.flank);
    if (path && flank) {
        if (!approach_allows(s)) return step;
        step.clears = true;
        const bool not_cleared_yet =
            g.signal_cleared[s] == 0 || (g.signal_cleared[s] == 1 && g.signal_clear_reset_time[s] > 0);
        step.surcharge = g.route_indication_mode == 1 && not_cleared_yet;
    } else {
        step.to_stop = g.signal_not_stop[s] == 1;
    }
    return step;
}

void process_signal(double s)
{
    const SignalStep step = signal_step(s);
    if (!step.row.found) end_on_route_table_fault(g.signal_route_start[s], g.signal_route_end[s]);
    g.signal_occupied_entry[s] = step.occupied_entry;
    if (step.clears) {
        if (step.surcharge) remove_surcharge(s, step.row.path);
        if (g.signal_not_stop[s] == 0) clear_signal(s);
    } else if (step.to_stop) {
        log_event(3, signal_text(s) + " werd rood.");
        g.signal_not_stop[s] = 0;
        draw_signal(s);
    }
}

}  // namespace

void update_signals()
{
    for (int s = 1; s <= g.signal_count; ++s)
        if (g.signal_activated[s] > 0) process_signal(s);
}

bool signals_would_change()
{
    for (int s = 1; s <= g.signal_count; ++s) {
        if (!(g.signal_activated[s] > 0)) continue;
        const SignalStep step = signal_step(s);
        if (!step.row.found || step.changes(s)) return true;
    }
    return false;
}

}  // namespace sim
