/** @file leaving_trains.h Trains leaving the panel over the exits, wrongly routed trains, depot locomotives. */
#pragma once

namespace sim {

/** Releases depot locomotives, moves trains meant to leave one track outward at a time, and warns (telephone,
 *  message line, salary) about a train standing on an exit that is not its destination. */
void move_leaving_trains();

}  // namespace sim
