/** @file route_timing.h Departures over set routes, turned into occupation and release times of every element. */
#pragma once

namespace sim {

/** For every track whose train may leave over a cleared route from one of its signals: writes the occupation and
 *  release times of the route's elements, the start track's release and the end track's occupation, and marks the
 *  route in use. */
void plan_route_timing();
/** True when plan_route_timing would start a departure now. */
bool departure_due();

}  // namespace sim
