/** @file process_plan_driver.cpp Bringing the plan's trains onto the panel: admission onto the approach chains, the
 *  steps along them, and the depot locomotives that ask by radio. */
#include "operations/process_plan_driver.h"

#include "screen/messages.h"
#include "platform.h"
#include "screen/signal_drawing.h"
#include "model/state.h"
#include "model/station.h"
#include "screen/tabs.h"
#include "model/text_util.h"
#include "screen/track_drawing.h"

namespace sim {

namespace {

// Tracks other than 12 share the second flag, so this is meant for depot tracks only. It returns a
// reference, through which call_from_depot sets the flag.
double& depot_busy(double track) { return track == 12 ? g.depot12_busy : g.depot24_busy; }

/** A due line whose from track is an entry track: its train comes onto the chain when the chain is free. */
bool admission_due(long line, int chain_number, const ApproachChain& chain)
{
    // The outermost track of the chain is where a train appears. A `first` of 0 means the chain
    // has no such extra track and begins at `approach`.
    const double outer = chain.first > 0 ? chain.first : chain.approach;
    const bool gate_open = g.entry_gate_busy[chain_number] == 0;
    // A line is due from just after 1 before its set time: with 600, a clock of 599 is too early
    // and 599.5 is due.
    const bool due = g.plan_set_time[line] - 1 < g.sim_clock;
    const bool outer_free = g.track_part_count[outer] == 0;
    // Admission lowers the code to 0 or 2, so the same line is not admitted twice.
    const bool not_on_panel = g.plan_action[line] > 3;
    const bool entry_free = g.track_locked[chain.entry] == 0;
    return gate_open && due && outer_free && not_on_panel && entry_free;
}

void admit_when_free(long line, int chain_number, const ApproachChain& chain)
{
    const double outer = chain.first > 0 ? chain.first : chain.approach;
    if (!admission_due(line, chain_number, chain)) return;
    // The plan line is not passed on: admit_arriving_train reads it from `current_plan_line`,
    // which run_process_plan must have set to this line.
    admit_arriving_train(chain.entry, chain.guarded_signal, chain.approach, chain.first);
    g.track_destination[outer] = g.plan_destination[line];
    // The gate stays shut until move_train_on sends the train off the outermost track, so one
    // chain takes in one train at a time.
    g.entry_gate_busy[chain_number] = 1;
}

/** A due line from a depot track: the locomotive asks by radio and comes once the message has been read. */
bool depot_call_due(long line, double depot)
{
    // The pending occupy time, set once the call is accepted, keeps the call from being repeated
    // while the locomotive is on its way.
    return g.track_part_count[depot] == 0 && g.plan_set_time[line] - 1 < g.sim_clock && g.plan_action[line] == 3 &&
           g.track_occupy_time[depot] == 0;
}

void call_from_depot(long line, double depot)
{
    if (!depot_call_due(line, depot)) return;
    add_comm_message("PORTOFOON: Ik wilde graag met de " + number_text(g.plan_train[line]) + " van tractie naar " +
                     g.track_name[g.plan_to_track[line]]);
    // Until the message has been read nothing else changes, so the line stays due and is tried
    // again on the next pass.
    if (g.comm_state != 3) return;
    // The locomotive appears about 5 to 15 seconds from now.
    g.track_occupy_time[depot] = plat::clock_ms() + 5000 + plat::random(10000);
    g.track_destination[depot] = g.plan_destination[line];
    g.track_plan_train[depot] = g.plan_train[line];
    g.track_train_number[depot] = g.plan_train[line];
    g.track_train_length[depot] = g.plan_train_length[line];
    g.track_train_speed[depot] = g.plan_speed[line];
    // While this flag is set, depot_locomotive_leaves in leaving_trains.cpp does not release the
    // track.
    depot_busy(depot) = 1;
}

/** Copies the train on track `from` onto track `to`. */
void copy_train(double from, double to)
{
    g.track_plan_train[to] = g.track_plan_train[from];
    g.track_destination[to] = g.track_destination[from];
    g.track_train_number[to] = g.track_train_number[from];
    g.track_train_length[to] = g.track_train_length[from];
    g.track_train_speed[to] = g.track_train_speed[from];
}

/** Plans the step from `from` onto `to`: `to` occupied about seven steps later, `from` released just after. */
bool step_to_middle_due(double middle, double first)
{
    // The test on `first` comes before the array accesses, because 0 stands for a missing track. A
    // pending occupy time on the middle track means that the step is already planned.
    return first > 0 && g.track_part_count[first] > 0 && g.track_part_count[middle] == 0 &&
           g.track_occupy_time[middle] == 0;
}

bool step_to_entry_due(double entry, double middle)
{
    return g.track_part_count[middle] > 0 && g.track_part_count[entry] == 0 && g.track_occupy_time[entry] == 0;
}

void plan_step(double from, double to)
{
    g.track_colour[from] = g.colour_rest;
    g.track_occupy_time[to] = plat::clock_ms() + 7 * g.step_time + plat::random(5000);
    // The release follows the occupation, so the train is on both tracks for a moment and never on
    // neither. With a step time of 1000 the next track fills after about 7000 to 12000 ms, and the
    // old one is released 100 ms later.
    g.track_free_time[from] = g.track_occupy_time[to] + 0.1 * g.step_time;
}

}  // namespace

void run_process_plan()
{
    const auto chains = station().approach_chains;
    const auto& depots = station().depot_tracks;
    for (long k = 1; k <= static_cast<long>(g.plan_size); ++k) {
        // Has to be set before the chains are tried, since admit_arriving_train takes the train's
        // data from this line.
        g.current_plan_line = static_cast<double>(k);
        const long from = to_index(g.plan_from_track[k]);
        for (std::size_t c = 0; c < chains.size(); ++c)
            if (from == chains[c].entry) admit_when_free(k, static_cast<int>(c + 1), chains[c]);
        // A from track of 0 is ruled out first, as it would match a depot entry of 0.
        if (from != 0 && (from == depots[0] || from == depots[1])) call_from_depot(k, static_cast<double>(from));
    }
    advance_approach_trains();
}

// Asks the same questions as run_process_plan without changing anything. A new condition belongs
// in the shared due functions, or this answer and the real action would no longer agree.
bool process_plan_would_act()
{
    const auto chains = station().approach_chains;
    const auto& depots = station().depot_tracks;
    for (long k = 1; k <= static_cast<long>(g.plan_size); ++k) {
        const long from = to_index(g.plan_from_track[k]);
        for (std::size_t c = 0; c < chains.size(); ++c)
            if (from == chains[c].entry && admission_due(k, static_cast<int>(c + 1), chains[c])) return true;
        // The radio call is made once the message list is free and acted on once the message is read.
        if (from != 0 && (from == depots[0] || from == depots[1]) && depot_call_due(k, static_cast<double>(from)) &&
            (g.comm_state == 0 || g.comm_state == 3))
            return true;
    }
    for (const ApproachChain& chain : chains)
        if (step_to_middle_due(chain.approach, chain.first) || step_to_entry_due(chain.entry, chain.approach))
            return true;
    return false;
}

void admit_arriving_train(double entry, double guarded_signal, double approach, double first)
{
    const double line = g.current_plan_line;
    // The hold is counted up, not just switched on, so it adds to holds already on this signal.
    g.signal_hold[guarded_signal] += 1;
    draw_signal(guarded_signal);
    const double target = first > 0 ? first : approach;
    // The train's data is written to the track now, while the track itself becomes occupied only
    // about 5 to 15 seconds later. It blinks green until plan_step puts it back to its rest
    // colour.
    g.track_occupy_time[target] = plat::clock_ms() + 5000 + plat::random(10000);
    g.track_colour[target] = g.colour_green_blink;
    draw_track(target);
    g.track_plan_train[target] = g.plan_train[line];
    g.track_train_number[target] = g.plan_train[line];
    g.track_destination[target] = g.plan_destination[line];
    g.track_train_length[target] = g.plan_train_length[line];
    g.track_train_speed[target] = g.plan_speed[line];
    plat::tone(300, 2);
    plat::tone(200, 2);
    plat::tone(300, 5);
    g.plan_ready_flag[line] = 1;
    // Code 4 becomes 0 and other codes become 2.
    g.plan_action[line] = g.plan_action[line] == 4 ? 0 : 2;
    show_tabs();
}

void advance_approach_trains()
{
    const auto chains = station().approach_chains;
    // Chains are numbered from 1 for the gates, as in run_process_plan; both must count alike or
    // the wrong gate would open.
    for (std::size_t c = 0; c < chains.size(); ++c)
        move_train_on(chains[c].entry, chains[c].approach, chains[c].first, static_cast<double>(c + 1));
}

// Plans at most one step per call: the step to the middle track needs that track empty, and the
// step to the entry track needs it occupied.
void move_train_on(double entry, double middle, double first, double chain)
{
    if (step_to_middle_due(middle, first)) {
        plan_step(first, middle);
        copy_train(first, middle);
        // Announces the train on the empty entry track, so that its plan line can be executed
        // before it arrives. This must follow copy_train, which puts the number on the middle
        // track.
        if (g.track_part_count[entry] == 0) g.track_plan_train[entry] = g.track_train_number[middle];
        draw_track(first);
        g.entry_gate_busy[chain] = 0;
    }
    if (step_to_entry_due(entry, middle)) {
        plan_step(middle, entry);
        copy_train(middle, entry);
        draw_track(middle);
        // Without a first track the middle one is the outermost, so the gate opens only at this
        // step.
        if (first == 0) g.entry_gate_busy[chain] = 0;
    }
}

}  // namespace sim
