/** @file process_plan_driver.h Bringing the plan's trains onto the panel: admission onto the approach chains, the
 *  steps along them, and the depot locomotives that ask by radio. */
#pragma once

namespace sim {

/** Examines every plan line once: admits due arriving trains onto their approach chain and lets due depot
 *  locomotives ask to come; then moves the trains on along the approach chains. */
void run_process_plan();
/** True when run_process_plan would bring a train on, call a depot locomotive or move a train along a chain now. */
bool process_plan_would_act();

/** Places the train of plan line `current_plan_line` on the first track of an approach chain (`first` for a
 *  two-track chain, else `approach`): holds the guarded signal, sets the arrival time, sounds the chime. */
void admit_arriving_train(double entry, double guarded_signal, double approach, double first);

/** One step along every approach chain. */
void advance_approach_trains();

/** Moves a train one step along one chain: from `first` to `middle` (two-track chains), from `middle` to `entry`. */
void move_train_on(double entry, double middle, double first, double chain);

}  // namespace sim
