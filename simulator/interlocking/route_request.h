/** @file route_request.h Route lookup, the signals of a route, and the admission checks of a route request. */
#pragma once

#include "model/station_tables.h"

namespace sim {

/** The route joining tracks a and b, in either direction; `found` is false when no row joins them. */
RouteRow lookup_route(double a, double b);

/** The signal a route from track `from` to track `to` starts at: the low-side signal of `from` going down, the
 *  high-side one going up; 0 for none. */
double route_start_signal(double from, double to);
/** The next signal in the direction of travel, at the far side of the destination; 0 for none. */
double route_end_signal(double from, double to);
/** The destination's signal for departures against the direction of travel; 0 for none. */
double route_facing_signal(double from, double to);

/** Checks one elementary route request from track `from` to track `to` and sets the route when nothing stands
 *  in its way; otherwise leaves a refusal notice. Every request is logged. */
void request_route(double from, double to);

}  // namespace sim
