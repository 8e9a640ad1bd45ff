/** @file route_timing.cpp Route timing: when a train departs, and when it occupies and clears each element. */
#include <algorithm>
#include "interlocking/route_timing.h"

#include <string>

#include "interlocking/interlocking_rules.h"
#include "platform.h"
#include "model/state.h"
#include "model/text_util.h"

namespace sim {

namespace {

/** The train on track i may leave: no departure time, or one that the simulated clock has reached. A negative
 *  time (a new number announced for the train) keeps it where it is. */
bool may_depart(double i)
{
    if (!(g.track_part_count[i] > 0)) return false;
    const double departure = g.track_departure_time[i];
    return departure == 0 || (departure > 0 && departure <= g.sim_clock);
}

/** The route from signal s is cleared and not yet used. */
bool route_ready_to_use(double s)
{
    return s > 0 && g.signal_route_start[s] > 0 && g.signal_not_stop[s] > 0 && !g.signal_route_string[s].empty();
}

/** A signal two tracks share (one behind the other) departs only the train of the track its route starts on. */
bool departs_over(double s, double track) { return route_ready_to_use(s) && g.signal_route_start[s] == track; }

/** Times the departure over the route of signal s: the k-th element is occupied k steps of the train after the
 *  start (four steps plus up to three seconds from now) and released the train's clearing time after that. */
void depart(double s, double other_signal, double track)
{
    const double step = g.step_time;
    const double start = g.signal_route_start[s];
    const double end = g.signal_route_end[s];
    const std::string& elements = g.signal_route_string[s];
    double cursor = plat::clock_ms() + 4 * step + plat::random(3000);
    const double f = g.track_train_speed[start] > 0 ? 140 / g.track_train_speed[start] : 1;
    if (g.track_train_length[start] == 0) g.track_train_length[start] = 2;
    const double c = g.track_train_length[start] * f;
    const double occupy = step * f, cleared = (f + c) * step;
    const bool section_group_releases_start = interlocking_rules().release_start_with_section_group;
    bool start_released = false;
    // The start track is released once per departing part; a release still pending for an earlier part keeps its
    // time and this one waits behind it.
    auto release_start = [&](double at) {
        if (start_released) return;
        start_released = true;
        if (g.track_free_time[start] == 0) {
            g.track_free_time[start] = at;
        } else {
            // The earlier of the two releases is the one due next; the other waits in order.
            const double later = std::max(at, g.track_free_time[start]);
            g.track_free_time[start] = std::min(at, g.track_free_time[start]);
            auto& queue = g.track_queued_free_times[start];
            queue.insert(std::upper_bound(queue.begin(), queue.end(), later), later);
        }
    };

    for (std::size_t pos = 0; pos + 3 <= elements.size(); pos += 3) {
        const double e = val(elements.substr(pos, 2));
        const double kind = to_index(val(elements.substr(pos + 2, 1)));
        if (kind == 0 || kind == 1) {
            g.switch_occupy_time[e] = cursor + occupy;
            // The start track is released together with the route's first switch end.
            release_start(cursor + cleared);
            g.switch_free_time[e] = cursor + cleared;
            cursor = g.switch_occupy_time[e];
        } else if (kind == 2) {
            g.track_occupy_time[e] = cursor + occupy;
            g.track_free_time[e] = cursor + cleared;
            cursor = g.track_occupy_time[e];
        } else if (kind == 3) {
            g.section_group_occupy_time[e] = cursor + occupy;
            if (section_group_releases_start) release_start(cursor + cleared);
            g.section_group_free_time[e] = cursor + cleared;
            cursor = g.section_group_occupy_time[e];
        } else if (kind == 9) {
            g.diamond_occupy_time = cursor + occupy;
            g.diamond_free_time = cursor + cleared;
            cursor = g.diamond_occupy_time;
        }
    }
    g.track_occupy_time[end] = cursor + occupy;
    g.track_plan_train[start] = 0;
    g.signal_activated[s] = 2;
    g.signal_route_string[s].clear();
    // A single train cannot leave twice: the route on the track's other side can no longer be used.
    if (g.track_part_count[track] == 1) g.signal_route_string[other_signal].clear();
}

}  // namespace

void plan_route_timing()
{
    for (int i = 1; i <= g.track_count; ++i) {
        if (!may_depart(i)) continue;
        const double high = g.track_signal_high[i], low = g.track_signal_low[i];
        if (departs_over(high, i)) depart(high, low, i);
        if (departs_over(low, i)) depart(low, high, i);
    }
}

bool departure_due()
{
    for (int i = 1; i <= g.track_count; ++i)
        if (may_depart(i) && (departs_over(g.track_signal_high[i], i) || departs_over(g.track_signal_low[i], i)))
            return true;
    return false;
}

}  // namespace sim
