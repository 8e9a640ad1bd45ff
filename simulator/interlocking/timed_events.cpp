/** @file timed_events.cpp The timed-event processor: signals, section groups, the diamond, tracks and switch ends,
 *  in that order, each occupation before its release. */
#include "interlocking/timed_events.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/log.h"
#include "platform.h"
#include "screen/signal_drawing.h"
#include "model/state.h"
#include "model/station.h"
#include "screen/switch_drawing.h"
#include "model/text_util.h"
#include "screen/track_drawing.h"

namespace sim {

namespace {

/** A stored clock value is due once it lies above 0 and strictly below the clock. */
bool due(double time, double now) { return time > 0 && time < now; }

void fire_signals(double now)
{
    for (int s = 1; s <= g.signal_count; ++s) {
        if (due(g.signal_hold_release_time[s], now)) {
            // A hold already taken off (the train arrived, the control department cleared it) stays at 0.
            if (g.signal_hold[s] > 0) g.signal_hold[s] -= 1;
            draw_signal(s);
            g.signal_hold_release_time[s] = 0;
        }
        if (due(g.signal_clear_reset_time[s], now)) {
            g.signal_cleared[s] = 0;
            g.signal_clear_reset_time[s] = 0;
            draw_signal(s);
        }
    }
}

void fire_section_groups(double now)
{
    for (long i = 1; i <= static_cast<long>(g.section_group_count); ++i) {
        if (due(g.section_group_occupy_time[i], now)) {
            g.section_group_occupied[i] += 1;
            g.section_group_locked[i] -= 1;
            draw_section_group(i);
            g.section_group_occupy_time[i] = 0;
        }
        if (due(g.section_group_free_time[i], now)) {
            g.section_group_occupied[i] -= 1;
            draw_section_group(i);
            g.section_group_free_time[i] = 0;
        }
    }
}

/** The diamond has no drawing that repairs its counters, so they are kept from falling below 0 here. */
void fire_diamond(double now)
{
    for (long d = 1; d <= static_cast<long>(g.diamond_count); ++d) {
        if (due(g.diamond_occupy_time, now)) {
            g.diamond_occupied[d] += 1;
            g.diamond_locked[d] = std::fmax(0, g.diamond_locked[d] - 1);
            g.diamond_occupy_time = 0;
        }
        if (due(g.diamond_free_time, now)) {
            g.diamond_occupied[d] = std::fmax(0, g.diamond_occupied[d] - 1);
            g.diamond_free_time = 0;
        }
    }
}

/** A signal that two tracks share (the one at the end of both): while the other track is locked by a route, the
 *  signal's hold protects that route and a train on track i, passing on its way there, leaves the hold alone. */
bool held_for_other_track(double s, double i)
{
    if (s <= 0) return false;
    for (int t = 1; t <= g.track_count; ++t)
        if (t != i && (g.track_signal_low[t] == s || g.track_signal_high[t] == s) && g.track_locked[t] > 0) return true;
    return false;
}

void occupy_track(double i)
{
    log_event(7, "spoor " + g.track_name[i] + " werd bezet door trein " +
                     number_text(std::trunc(g.track_train_number[i])));
    g.track_part_count[i] += 1;
    g.track_locked[i] -= 1;
    for (const double s : {g.track_signal_low[i], g.track_signal_high[i]}) {
        if (g.signal_hold[s] > 0 && !held_for_other_track(s, i)) {
            g.signal_hold[s] -= 1;
            draw_signal(s);
        }
    }
    draw_track(i);
    g.track_occupy_time[i] = 0;
}

void free_track(double i)
{
    g.track_part_count[i] -= 1;
    if (g.track_part_count[i] == 0) {
        log_event(7, "spoor " + g.track_name[i] + " werd vrij");
        g.track_train_number[i] = 0;
        const auto& depots = station().depot_tracks;
        if (i == depots[0] || i == depots[1]) (i == 12 ? g.depot12_busy : g.depot24_busy) = 0;
    }
    draw_track(i);
    g.track_free_time[i] = 0;
    auto& queue = g.track_queued_free_times[i];
    if (!queue.empty()) {
        g.track_free_time[i] = queue.front();
        queue.erase(queue.begin());
    }
}

void fire_tracks(double now)
{
    for (int i = 1; i <= g.track_count; ++i) {
        if (due(g.track_occupy_time[i], now)) occupy_track(i);
        if (due(g.track_free_time[i], now)) free_track(i);
    }
}

void fire_switches(double now)
{
    for (int e = 1; e <= g.switch_count; ++e) {
        if (due(g.switch_occupy_time[e], now)) {
            log_event(7, "wissel " + g.switch_name[e] + " werd bezet");
            g.switch_occupied[e] += 1;
            g.switch_locked[e] -= 1;
            draw_switch(e);
            g.switch_occupy_time[e] = -1;
        }
        if (due(g.switch_free_time[e], now)) {
            log_event(7, "wissel " + g.switch_name[e] + " werd vrij");
            g.switch_occupied[e] -= 1;
            draw_switch(e);
            g.switch_free_time[e] = -1;
        }
    }
}

}  // namespace

double next_timed_event()
{
    double next = std::numeric_limits<double>::infinity();
    auto consider = [&next](double time) {
        if (time > 0) next = std::min(next, time);
    };
    for (int s = 1; s <= g.signal_count; ++s) {
        consider(g.signal_hold_release_time[s]);
        consider(g.signal_clear_reset_time[s]);
    }
    for (long i = 1; i <= static_cast<long>(g.section_group_count); ++i) {
        consider(g.section_group_occupy_time[i]);
        consider(g.section_group_free_time[i]);
    }
    if (g.diamond_count >= 1) {
        consider(g.diamond_occupy_time);
        consider(g.diamond_free_time);
    }
    for (int i = 1; i <= g.track_count; ++i) {
        consider(g.track_occupy_time[i]);
        consider(g.track_free_time[i]);
    }
    for (int e = 1; e <= g.switch_count; ++e) {
        consider(g.switch_occupy_time[e]);
        consider(g.switch_free_time[e]);
    }
    return next;
}

void fire_timed_events()
{
    const double now = plat::clock_ms();
    fire_signals(now);
    fire_section_groups(now);
    fire_diamond(now);
    fire_tracks(now);
    fire_switches(now);
}

}  // namespace sim
