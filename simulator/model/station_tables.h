/** @file station_tables.h The compiled-in station tables: the sequential reader, the five loaders and the scans. */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/station.h"

namespace sim {

// --- the sequential reader -------------------------------------------------------------------------------------
// One read position runs through all rows of the station's tables. Restoring to a table puts it on the first item
// of that table's first row; every read takes the next item, reading on into the next table's rows if asked to.

/** Moves the read position to the first item of `table`. */
void restore_table(StationTable table);
/** The next item as a number: the leading number literal of the item, the rest (blanks, a remark) ignored. */
double read_table_number();
/** The next item as text: the text between double quotes, or all characters of an unquoted item, blanks kept. */
std::string read_table_text();

// --- loaders (run once, in this order, after dim_arrays) -------------------------------------------------------

/** Sets button_count to 20, creates the button fields and reads the 20 button rows. */
void load_buttons();
/** Reads the seven section-group rows into their x1, x2 and y fields. */
void load_section_groups();
/** Reads track_count track rows: window, line ends, name and the two departure signals. */
void load_tracks();
/** Reads signal_count signal rows: number, position, direction and mast. */
void load_signals();
/** Reads switch_count switch-end rows from where load_signals stopped (no restore). */
void load_switches();
/** The five loaders in their order. */
void load_station_tables();

// --- scans of the tables kept in text form ----------------------------------------------------------------------

/** One row of the route table. `found` is false when the scan reached the end row. */
struct RouteRow {
    bool found = false;
    int row = 0;       ///< 1-based row number in the table
    double from = 0;   ///< the smaller track, negative when the route may only start there
    double to = 0;     ///< the larger track, negative when the route may only start there
    std::string path;  ///< groups of element index (two digits) and kind digit
    std::string flank; ///< groups of switch-end index (two digits) and required position
};

/** The first route row joining tracks a and b in either order (|from| and |to| are the smaller and larger). */
RouteRow find_route(double a, double b);

/** True when the route row may be requested from track `start`: the other end, the destination, is not negative. */
bool route_allows_start(const RouteRow& route, double start);

/** One row of the composite-route table. */
struct CompositeRow {
    bool found = false;
    int row = 0;
    double from = 0;
    double to = 0;
    std::string via;  ///< two-digit track indices in travel order
};

/** The first composite row from a to b, matched exactly and in that direction. */
CompositeRow find_composite_route(double a, double b);

/** Where the interlocking looks up its routes: the station's compiled-in tables, unless others are put in place
 *  (a test's own small layout). */
struct RouteTables {
    RouteRow (*find)(double a, double b) = find_route;
    CompositeRow (*find_composite)(double a, double b) = find_composite_route;
};

/** One group of a route path or flank string. */
struct RouteGroup {
    int element;  ///< switch end, track, section group or diamond index
    int kind;     ///< 0/1 switch end in that position, 2 track, 3 section group, 9 diamond
};

/** Splits a path or flank string into its three-character groups (an incomplete last group is dropped). */
std::vector<RouteGroup> route_groups(std::string_view groups);

/** The intermediate tracks of a composite via string, in travel order. */
std::vector<int> via_tracks(std::string_view via);

/** Every route row in table order, up to the end row (for checks and tools). */
std::vector<RouteRow> all_routes();
/** Every composite-route row in table order, up to the end row. */
std::vector<CompositeRow> all_composite_routes();

/** The tab-edge row: left and right x of tabs 1 to 6. */
std::array<double, 12> read_tab_edges();

}  // namespace sim
