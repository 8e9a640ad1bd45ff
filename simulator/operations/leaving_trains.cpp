/** @file leaving_trains.cpp Trains leaving the panel over the exits, wrongly routed trains, depot locomotives. */
#include "operations/leaving_trains.h"

#include <string>

#include "screen/messages.h"
#include "platform.h"
#include "model/state.h"
#include "model/station.h"
#include "model/text_util.h"
#include "screen/track_drawing.h"

namespace sim {

namespace {

double& exit_warning(std::size_t exit_number)
{
    if (exit_number == 0) return g.exit_warning_1;
    if (exit_number == 1) return g.exit_warning_2;
    return g.exit_warning_3;
}

double& depot_busy(double track) { return track == 12 ? g.depot12_busy : g.depot24_busy; }

bool depot_locomotive_leaves(double depot)
{
    return depot > 0 && g.track_part_count[depot] > 0 && g.track_free_time[depot] == 0 && depot_busy(depot) == 0;
}

void release_depot_locomotive(double depot)
{
    if (depot_locomotive_leaves(depot)) g.track_free_time[depot] = plat::clock_ms() + 8 * g.step_time;
}

/** A train that stands on an exit track with another destination: one telephone warning and a fine. */
bool wrong_exit(const ExitRoute& exit, double latch)
{
    const double x = exit.exit_track;
    const double back_signal = exit.back_signal_high ? g.track_signal_high[x] : g.track_signal_low[x];
    const double destination = g.track_destination[x];
    return destination != 0 && destination != x && g.track_part_count[x] > 0 && g.signal_not_stop[back_signal] == 0 &&
           latch >= 0;
}

void warn_wrong_exit(const ExitRoute& exit, double& latch)
{
    if (!wrong_exit(exit, latch)) return;
    const double x = exit.exit_track;
    const double destination = g.track_destination[x];
    const std::string number = number_text(g.track_train_number[x]);
    if (!add_comm_message("SPREKRA : Trein " + number + std::string(exit.warning_piece) + g.track_name[destination] +
                          " !!!"))
        return;
    latch = -1;
    g.message_kind = 2;
    g.message_text = "Trein " + number + " moet naar " + g.track_name[destination] + " !!!!";
    g.salary -= 300;
}

/** The first step out: the exit track's train moves onto the first outward track. Only while the exit track has
 *  no release pending, so that every part leaving it frees one part. */
bool first_step_due(const ExitRoute& exit)
{
    const double x = exit.exit_track;
    const double out = exit.outward[0];
    return g.track_part_count[x] > 0 && g.track_part_count[out] == 0 && g.track_occupy_time[out] == 0 &&
           g.switch_occupied[exit.guard_switch] == 0 && g.track_destination[x] == x && g.track_free_time[x] == 0;
}

bool first_step(const ExitRoute& exit)
{
    const double x = exit.exit_track;
    const double out = exit.outward[0];
    const double s = g.step_time;
    if (!first_step_due(exit)) return false;
    const double t = plat::clock_ms();
    g.track_occupy_time[out] = t + 7 * s;
    g.track_free_time[x] = t + 8 * s;
    draw_track(x);
    return true;
}

/** The middle step of a two-track exit: the number is carried on from the exit track to the first outward track. */
bool middle_step_due(double from, double to)
{
    return g.track_part_count[from] > 0 && g.track_part_count[to] == 0 && g.track_occupy_time[to] == 0;
}

void middle_step(double exit_track, double from, double to)
{
    const double s = g.step_time;
    if (!middle_step_due(from, to)) return;
    const double t = plat::clock_ms();
    g.track_occupy_time[to] = t + 7 * s;
    g.track_free_time[from] = t + 8 * s;
    g.track_train_number[from] = g.track_train_number[exit_track];
    g.track_train_number[exit_track] = 0;
    draw_track(exit_track);
    draw_track(from);
}

/** The last step off the panel. The previous track's release is brought forward only while it is still pending:
 *  writing a new one after it fired would free a part that is no longer there. */
bool last_step_due(double last) { return g.track_part_count[last] > 0 && g.track_free_time[last] == 0; }

void last_step(double last, double previous)
{
    const double s = g.step_time;
    if (!last_step_due(last)) return;
    const double t = plat::clock_ms();
    g.track_free_time[last] = t + 12 * s;
    if (g.track_free_time[previous] > 0) g.track_free_time[previous] = t + 7 * s;
    g.track_train_number[last] = g.track_train_number[previous];
    g.track_train_number[previous] = 0;
    draw_track(last);
    draw_track(previous);
}

}  // namespace

void move_leaving_trains()
{
    for (int i = 1; i >= 0; --i) release_depot_locomotive(station().depot_tracks[i]);
    const auto exits = station().exits;
    for (std::size_t e = 0; e < exits.size(); ++e) {
        const ExitRoute& exit = exits[e];
        double& latch = exit_warning(e);
        // Each wrongly routed train is warned about once: the latch opens again when the exit track is empty.
        if (g.track_part_count[exit.exit_track] <= 0) latch = 0;
        if (!first_step(exit)) warn_wrong_exit(exit, latch);
        if (exit.outward[1] > 0) {
            middle_step(exit.exit_track, exit.outward[0], exit.outward[1]);
            last_step(exit.outward[1], exit.outward[0]);
        } else {
            last_step(exit.outward[0], exit.exit_track);
        }
    }
}

bool leaving_trains_would_move()
{
    for (int i = 1; i >= 0; --i)
        if (depot_locomotive_leaves(station().depot_tracks[i])) return true;
    const auto exits = station().exits;
    for (std::size_t e = 0; e < exits.size(); ++e) {
        const ExitRoute& exit = exits[e];
        const double latch = exit_warning(e);
        if (g.track_part_count[exit.exit_track] <= 0 && latch != 0) return true;
        if (first_step_due(exit) || (wrong_exit(exit, latch) && g.comm_state == 0)) return true;
        const bool two_tracks = exit.outward[1] > 0;
        if (two_tracks && middle_step_due(exit.outward[0], exit.outward[1])) return true;
        if (last_step_due(two_tracks ? exit.outward[1] : exit.outward[0])) return true;
    }
    return false;
}

}  // namespace sim
