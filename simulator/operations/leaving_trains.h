/** @file leaving_trains.h Trains leaving the panel over the exits, wrongly routed trains, depot locomotives. */
#pragma once

namespace sim {

/** Releases depot locomotives, moves trains meant to leave one track outward at a time, and warns (telephone,
 *  message line, salary) about a train standing on an exit that is not its destination. */
void move_leaving_trains();
/** True when move_leaving_trains would move, release, warn or reset a warning now. */
bool leaving_trains_would_move();

}  // namespace sim
