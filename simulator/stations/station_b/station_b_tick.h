/** @file station_b_tick.h Station B's share of the one-second tick. */
#pragma once

namespace sim {

/** Runs first in every one-second tick: the crossing's monitor, the pass rate while the Simulatie tab is shown,
 *  and the end of the program when the millisecond clock reads below its value at the previous tick. */
void station_b_tick_start();

}  // namespace sim
