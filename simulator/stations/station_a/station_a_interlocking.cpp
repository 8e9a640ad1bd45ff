/** @file station_a_interlocking.cpp Station A's rules of the interlocking. */
#include "interlocking/interlocking_rules.h"

namespace sim {

namespace {

// The dead ends 52 and 53, the depot tracks TC1 and TC2, and the bay tracks 13 and 12.
const int station_a_occupied_entries[] = {5, 11, 12, 24, 41, 42};
// The P-signals 74 and 66.
const int station_a_p_signals[] = {32, 33};

}  // namespace

const InterlockingRules& interlocking_rules()
{
    static const InterlockingRules rules{
        .occupied_entry_destinations = station_a_occupied_entries,
        .unprohibitable_signals = station_a_p_signals,
        .revoke_penalty = 50,
        .section_groups_passable = nullptr,
        .release_start_with_section_group = false,
    };
    return rules;
}

}  // namespace sim
