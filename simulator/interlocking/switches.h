/** @file switches.h The switch timers: movements that complete and holds that are released. */
#pragma once

namespace sim {

/** Completes movements whose time is up and lowers hold counters whose release time has passed. */
void run_switch_timers();
/** The clock value after which run_switch_timers next acts: -infinity when it would act now, infinity never. */
double switch_timers_next_due();

}  // namespace sim
