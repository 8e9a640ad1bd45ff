/** @file interlocking_rules.h The station rules of the interlocking that differ between the two builds. */
#pragma once

#include <span>

namespace sim {

/** Station rules of route setting, signal clearing and route timing; each build links one set. */
struct InterlockingRules {
    /** Dead-end and depot tracks: a route into one of them is always treated as a route into an occupied track. */
    std::span<const int> occupied_entry_destinations;
    /** Signals (by index) that may never carry a prohibition. */
    std::span<const int> unprohibitable_signals;
    /** What revoking a route costs in salary. */
    double revoke_penalty;
    /** Whether section groups may be passed now (a level crossing closed and locked); none: always. */
    bool (*section_groups_passable)();
    /** Whether a departing train's start track is released with the first section group of its route, as with
     *  the first switch end. */
    bool release_start_with_section_group;
};

/** The interlocking rules of the station this program is built for. */
const InterlockingRules& interlocking_rules();

/** True when `value` is one of `list`. */
inline bool listed(std::span<const int> list, double value)
{
    for (const int item : list)
        if (item == value) return true;
    return false;
}

}  // namespace sim
