/** @file station_b_interlocking.cpp Station B's rules of the interlocking: routes over the road only with the
 *  level crossing closed and locked. */
#include "interlocking/interlocking_rules.h"
#include "stations/station_b/level_crossing.h"

namespace sim {

namespace {

// The dead ends "6B", "6C" and "11", and the entry tracks "B" and "C".
const int station_b_occupied_entries[] = {3, 17, 18, 22, 25};

}  // namespace

const InterlockingRules& interlocking_rules()
{
    static const InterlockingRules rules{
        .occupied_entry_destinations = station_b_occupied_entries,
        .unprohibitable_signals = {},
        .revoke_penalty = 100,
        .section_groups_passable = crossing_closed_and_locked,
        .release_start_with_section_group = true,
    };
    return rules;
}

}  // namespace sim
