/** @file timed_events.h The timed-event processor: every pending time that has come is fired once. */
#pragma once

namespace sim {

/** Fires the due hold releases and cleared resets of signals, and the due occupations and releases of section
 *  groups, the diamond crossing, tracks and switch ends, redrawing and logging what changed. */
void fire_timed_events();
/** The earliest clock value after which fire_timed_events fires something; infinity when nothing is pending. */
double next_timed_event();

}  // namespace sim
