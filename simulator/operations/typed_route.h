/** @file typed_route.h Setting or revoking a route by typing it: start track, "n", destination track, Enter. */
#pragma once

namespace sim {

/** Takes one key of a typed route command in `key_text`; `kind` is -1 for Delete, 1 for a character of a track
 *  name, 2 for "n" and 3 for Enter. */
void typed_route_entry(double kind);

}  // namespace sim
