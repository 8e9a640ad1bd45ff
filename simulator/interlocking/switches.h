/** @file switches.h The switch timers: movements that complete and holds that are released. */
#pragma once

namespace sim {

/** Completes movements whose time is up and lowers hold counters whose release time has passed. */
void run_switch_timers();

}  // namespace sim
