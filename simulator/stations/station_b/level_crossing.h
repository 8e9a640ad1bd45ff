/** @file level_crossing.h The operated level crossing: its state, the state machine, the three panel buttons, the
 *  barrier drawing and the time monitor of the one-second tick. */
#pragma once

namespace sim {

/** The crossing's start values: open, the area taken as in use, no open time to judge. */
void init_level_crossing();
/** One step of the state machine: the area's locking and unlocking, the timed barrier movements. */
void run_level_crossing();
/** The clock value after which run_level_crossing next acts: -infinity when it would act now, infinity never. */
double level_crossing_next_due();
/** True while any section group over the road is locked or occupied or a switch end beside it is held. */
bool crossing_area_in_use();
/** True while the crossing is closed and locked: only then may a train pass over the road. */
bool crossing_closed_and_locked();

/** "OVERWEG OPEN": raises the barriers of a closed crossing whose area is free. */
void open_level_crossing();
/** "OVERWEG DICHT": starts the pre-warning of an open g.crossing. */
void close_level_crossing();
/** "OVERWEG VAST": locks a closed crossing whose area is in use. */
void lock_level_crossing();
/** Performs each pressed crossing button, in the order open, close, lock. */
void perform_crossing_buttons();

/** Draws the four barriers for the current state. */
void draw_level_crossing();
/** Draws one barrier with its pivot at (x, y), mirrored by the signs sx and sy, and takes over the state's locked
 *  flag and status text. */
void draw_crossing_barrier(double x, double y, double sx, double sy, double state);

/** The time monitor: how long the crossing is closed or open, the impatience lines, their fines. */
void monitor_level_crossing();

}  // namespace sim
