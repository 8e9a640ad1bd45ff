/** @file route_command.h The route command by clicks: start and destination chosen on the diagram, then set, set
 *  into an occupied track, or revoked by the mode of F1, F2 or F3. */
#pragma once

namespace sim {

/** Takes `clicked_track` as the start or the destination of the route command, and runs the command as soon as
 *  both tracks are chosen and a mode is set. */
void process_route_click();
/** Shows the route command mode in the mode box; in mode 2 with only a start track chosen, turns the route set
 *  from it into a route into an occupied track. */
void show_route_command_mode();

}  // namespace sim
