/** @file route_setting.cpp Setting and revoking routes: the legs of a composite route, the locks and holds of a
 *  route's elements, its element string in travel order, and the start and end signals. */
#include "interlocking/route_setting.h"

#include <string>

#include "interlocking/interlocking_rules.h"
#include "model/failure_report.h"
#include "model/log.h"
#include "screen/message_line.h"
#include "platform.h"
#include "interlocking/route_request.h"
#include "screen/signal_drawing.h"
#include "model/state.h"
#include "screen/switch_drawing.h"
#include "model/text_util.h"
#include "screen/track_drawing.h"

namespace sim {

namespace {

/** The track number in characters `pos` (1-based) and `pos` + 1 of a via string; a piece that starts before the
 *  first character starts at the first. */
double via_track(const std::string& via, long pos)
{
    const long start = pos < 1 ? 0 : pos - 1;
    if (start >= static_cast<long>(via.size())) return 0;
    return val(via.substr(static_cast<std::size_t>(start), 2));
}

/** Lowers or raises a lock counter by one route, with the extra 100 of realistic indication. */
void add_lock(double& counter)
{
    counter += g.route_set_mode;
    if (g.route_indication_mode == 1) counter += 100 * g.route_set_mode;
}

/** In revoke mode a switch end of the route stays held until the route's release time. */
void hold_switch(double e)
{
    g.switch_hold[e] = 1;
    if (g.switch_release_time[e] < g.route_release_time) g.switch_release_time[e] = g.route_release_time;
}

/** A route taken back while its train has already departed: the train number goes on to the end track first, as
 *  when the signal falls back behind the train, so that the train keeps its number on its way there. */
void carry_train_number_on(double start_signal)
{
    const double cleared = g.signal_cleared[start_signal];
    g.signal_not_stop[start_signal] = 0;
    draw_signal(start_signal);
    g.signal_cleared[start_signal] = cleared;
}

}  // namespace

void set_composite_route(double from, double to)
{
    g.route_end_reached = 0;
    const CompositeRow composite = g.route_tables.find_composite(from, to);
    if (!composite.found) {
        if (g.plus_route == 1) g.route_into_occupied = 1;
        request_route(from, to);
        g.plus_route = 0;
        return;
    }
    const std::string& via = composite.via;
    const long n = static_cast<long>(via.size());
    if (n > 2) {
        for (long p = 1; p <= n - 2; p += 2) {
            if (p == 1) request_route(from, via_track(via, 1));
            request_route(via_track(via, p), via_track(via, p + 2));
        }
    } else {
        request_route(from, via_track(via, 1));
    }
    if (g.plus_route == 1) g.route_into_occupied = 1;
    request_route(via_track(via, n - 1), to);
    g.plus_route = 0;
}

void execute_route(double from, double to)
{
    const bool setting = g.route_set_mode == 1;
    const std::string between = g.track_name[from] + " naar " + g.track_name[to];
    if (setting) {
        g.salary += 10;
        log_event(2, "ingesteld van " + between);
    } else {
        g.salary -= interlocking_rules().revoke_penalty;
        log_event(2, "herroepen van " + between);
    }
    const RouteRow row = lookup_route(from, to);
    if (!row.found) end_on_route_table_fault(from, to);

    const bool downward = from > to;
    const double start_signal = route_start_signal(from, to);
    const double end_signal = route_end_signal(from, to);
    std::string elements;
    for (std::size_t i = 0; i + 3 <= row.path.size(); i += 3) {
        const std::string group = row.path.substr(i, 3);
        const double e = val(group.substr(0, 2));
        const int kind = static_cast<int>(val(group.substr(2, 1)));
        switch (kind) {
        case 0:
        case 1:
            if (setting) g.switch_position[e] = kind;
            break;
        case 2:
            add_lock(g.track_locked[e]);
            draw_track(e);
            break;
        case 3:
            add_lock(g.section_group_locked[e]);
            draw_section_group(e);
            break;
        case 9:
            // The diamond has no drawing that would repair a negative count.
            g.diamond_locked[e] += g.route_set_mode;
            if (g.diamond_locked[e] < 0) g.diamond_locked[e] = 0;
            break;
        default: break;
        }
        // A route whose signal had cleared stays held for the long time after it is taken back.
        if (g.signal_cleared[start_signal] > 0) g.route_release_time = g.route_release_time_long;
        elements = downward ? group + elements : elements + group;
        if (kind == 0 || kind == 1) {
            add_lock(g.switch_locked[e]);
            if (!setting) hold_switch(e);
            draw_switch(e);
        }
    }
    for (const RouteGroup& flank : route_groups(row.flank)) {
        if (flank.element <= 0) continue;  // "000": the route needs no flank protection
        if (setting) g.switch_position[flank.element] = flank.kind;
        else hold_switch(flank.element);
        draw_switch(flank.element);
    }

    g.signal_route_start[start_signal] = from;
    g.signal_route_end[start_signal] = to;
    g.signal_route_string[start_signal] = elements;
    add_lock(g.track_locked[to]);
    draw_track(to);
    draw_signal(end_signal);

    if (setting) {
        if (end_signal > 0) {
            g.signal_hold[end_signal] += 1;
            draw_signal(end_signal);
        }
        g.signal_activated[start_signal] = 1;
        if (g.route_into_occupied == 1) g.signal_occupied_entry[start_signal] = 1;
    } else {
        g.signal_clear_reset_time[start_signal] = g.route_release_time;
        g.signal_occupied_entry[start_signal] = 0;
        g.signal_activated[start_signal] = 0;
        g.signal_not_stop[start_signal] = 0;
        if (end_signal > 0) {
            g.signal_hold[end_signal] = 1;
            g.signal_hold_release_time[end_signal] = g.route_release_time;
        }
    }
    draw_signal(start_signal);
    g.prompt_kind = 0;
    show_prompt_line();
    g.route_end_reached = to;
}

void revoke_route(double from, double to)
{
    log_event(2, "herroepen gevraagd van " + g.track_name[from] + " naar " + g.track_name[to]);
    const double start_signal = route_start_signal(from, to);
    const bool set = start_signal > 0 && g.signal_route_start[start_signal] == from &&
                     g.signal_route_end[start_signal] == to;
    if (!set) {
        g.error_kind = 1;
        g.error_text = "Er is geen rijweg ingesteld van spoor " + g.track_name[from] + " naar spoor " +
                       g.track_name[to] + "!";
        g.prompt_kind = 0;
        show_prompt_line();
        return;
    }
    g.route_set_mode = -1;
    g.route_release_time_long = plat::clock_ms() + 120000;
    g.route_release_time = plat::clock_ms() + 6000;
    if (g.signal_activated[start_signal] == 2) carry_train_number_on(start_signal);
    execute_route(from, to);
    g.route_release_time = 0;
    g.signal_route_start[start_signal] = 0;
    g.signal_route_end[start_signal] = 0;
    g.route_set_mode = 1;
}

void end_on_route_table_fault(double from, double to)
{
    report_failure("rijweg van " + g.track_name[from] + " naar " + g.track_name[to] + " niet gevonden",
                   "staat niet in de rijwegtabel");
    close_log();
    plat::set_mode(plat::Mode::text80x25);
    plat::print("\a\a");
    plat::exit_program(plat::exit_status::failure);
}

}  // namespace sim
