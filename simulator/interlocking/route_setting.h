/** @file route_setting.h Setting routes (plain or composite, leg by leg), revoking them, and the route-table fault. */
#pragma once

namespace sim {

/** Requests the route from track `from` to track `to`: one elementary request, or one per leg when the pair is a
 *  composite route. Afterwards `route_end_reached` is the end track of the last leg set, 0 when none was. */
void set_composite_route(double from, double to);
/** Sets the accepted route from `from` to `to` (`route_set_mode` 1) or takes it back (-1): switch ends commanded
 *  and locked, tracks and section groups locked, the element string stored at the start signal, the signals set. */
void execute_route(double from, double to);
/** Takes back the route set from `from` to `to`, holding its switch ends and end signal for a while; refused with a
 *  notice when that route is not set. */
void revoke_route(double from, double to);

/** Ends the program when the route from `from` to `to`, which was set, is no longer in the route table: the
 *  route named on standard error, the log closed, text mode, two bells, exit status
 *  `plat::exit_status::failure`. */
[[noreturn]] void end_on_route_table_fault(double from, double to);

}  // namespace sim
