/** @file station_tables.cpp The sequential reader of the compiled-in station tables, the loaders and the scans. */
#include "model/station_tables.h"

#include <cmath>

#include "model/state.h"
#include "model/text_util.h"

namespace sim {

namespace {

/** The one read position: a row of the station's table text and a character offset in it. */
struct ReadPosition {
    int row = 0;
    std::size_t column = 0;
};
// Shared by all loaders and scans, and each read moves it on. A scan run between load_signals and
// load_switches would therefore make the latter start on the wrong row.
ReadPosition read_position;

const StationTableText& tables() { return *station().tables; }

/** The next raw item; a quoted item yields the text between its quotes. Reading past the last row is the
 *  run-time error "Out of DATA". */
std::string read_item(bool* quoted = nullptr)
{
    const StationTableText& text = tables();
    // Checked on entry, so the last item of the last row still reads normally and only the read
    // after it ends the program.
    if (read_position.row >= text.row_count) runtime_error(plat::exit_status::out_of_data, "Out of DATA");
    const std::string_view line = text.rows[read_position.row];
    std::size_t i = read_position.column;
    std::string item;
    std::size_t first = i;
    while (first < line.size() && line[first] == ' ') ++first;
    // Blanks are skipped only to look for an opening quote; an unquoted item is still taken from
    // i, so its leading blanks stay in the text.
    const bool is_quoted = first < line.size() && line[first] == '"';
    if (is_quoted) {
        const std::size_t close = line.find('"', first + 1);
        // Without a closing quote the item runs to the end of the row.
        const std::size_t end = close == std::string_view::npos ? line.size() : close;
        item = std::string(line.substr(first + 1, end - first - 1));
        i = end == line.size() ? end : end + 1;
        while (i < line.size() && line[i] != ',') ++i;
    } else {
        while (i < line.size() && line[i] != ',') item += line[i++];
    }
    // A row ending in a comma holds one more, empty item: the column then equals the row length,
    // and the next read yields an empty text before moving down a row.
    if (i < line.size()) {
        read_position.column = i + 1;  // past the comma: the row goes on
    } else {
        read_position.row += 1;  // the line end ends the item
        read_position.column = 0;
    }
    if (quoted) *quoted = is_quoted;
    return item;
}

}  // namespace

void restore_table(StationTable table)
{
    read_position.row = tables().first_row[static_cast<int>(table)];
    read_position.column = 0;
}

// An empty item or a word gives 0 through val and raises no error, so a misplaced column shows up
// as zeros in the tables.
double read_table_number() { return val(read_item()); }

std::string read_table_text() { return read_item(); }

void load_buttons()
{
    g.button_count = 20;
    // Entries run from 0 to n, but the rows fill 1 to n, so entry 0 keeps its zero or empty value.
    const long n = static_cast<long>(g.button_count);
    g.button_x.dim(n);
    g.button_y.dim(n);
    g.button_label.dim(n);
    // Not filled from the rows: every button starts at 0 here.
    g.button_down.dim(n);
    g.button_page.dim(n);
    g.button_tab.dim(n);
    restore_table(StationTable::buttons);
    for (long k = 1; k <= n; ++k) {
        g.button_x[k] = read_table_number();
        g.button_y[k] = read_table_number();
        g.button_label[k] = read_table_text();
        g.button_page[k] = read_table_number();
        g.button_tab[k] = read_table_number();
    }
}

// Like the track, signal and switch loaders it creates no tables, so the fields and the count must
// be set up beforehand.
void load_section_groups()
{
    restore_table(StationTable::section_groups);
    for (long k = 1; k <= static_cast<long>(g.section_group_count); ++k) {
        g.section_group_x1[k] = read_table_number();
        g.section_group_x2[k] = read_table_number();
        g.section_group_y[k] = read_table_number();
    }
}

void load_tracks()
{
    restore_table(StationTable::tracks);
    // The reads follow the column order of the rows. A line end merely ends an item, so one item
    // too few or too many in a row shifts every value after it.
    for (long k = 1; k <= g.track_count; ++k) {
        g.track_window_x[k] = read_table_number();
        g.track_window_y[k] = read_table_number();
        g.track_left_end[k] = read_table_number();
        g.track_right_end[k] = read_table_number();
        g.track_name[k] = read_table_text();
        g.track_signal_low[k] = read_table_number();
        g.track_signal_high[k] = read_table_number();
    }
}

void load_signals()
{
    restore_table(StationTable::signals);
    for (long k = 1; k <= g.signal_count; ++k) {
        g.signal_number[k] = read_table_number();
        g.signal_x[k] = read_table_number();
        g.signal_y[k] = read_table_number();
        g.signal_dir[k] = read_table_number();
        g.signal_mast[k] = read_table_number();
    }
}

void load_switches()
{
    // Starts where the signal rows end, which holds only if signal_count equals the number of
    // signal rows in the text.
    for (long k = 1; k <= g.switch_count; ++k) {
        g.switch_x[k] = read_table_number();
        g.switch_y[k] = read_table_number();
        g.switch_common_end[k] = read_table_number();
        g.switch_straight_end[k] = read_table_number();
        g.switch_dx[k] = read_table_number();
        g.switch_dy[k] = read_table_number();
        g.switch_link_kind[k] = read_table_number();
        g.switch_name[k] = read_table_text();
    }
}

void load_station_tables()
{
    load_buttons();
    load_section_groups();
    load_tracks();
    load_signals();
    load_switches();
}

namespace {

/** Reads the next route row; false at the end row. */
bool read_route_row(RouteRow& row)
{
    row.from = read_table_number();
    // The end row is left after its first item and row.from keeps 999, so callers must not use the
    // row after false.
    if (row.from == 999) return false;
    row.to = read_table_number();
    row.path = read_table_text();
    row.flank = read_table_text();
    // Counts on in the caller's object, so one RouteRow must be reused for a whole scan to get row
    // numbers 1, 2, 3.
    row.row += 1;
    return true;
}

bool read_composite_row(CompositeRow& row)
{
    row.from = read_table_number();
    if (row.from == 999) return false;
    row.to = read_table_number();
    row.via = read_table_text();
    row.row += 1;
    return true;
}

}  // namespace

RouteRow find_route(double a, double b)
{
    // The signs are dropped from the row's ends, not from a and b, so callers pass positive
    // tracks. A row must list its smaller track first: one written 8,3 would never match.
    const double low = std::fmin(a, b), high = std::fmax(a, b);
    // Signal processing looks up every set route on every pass: the fixed table is read once, then searched
    // in memory in the same row order.
    static const std::vector<RouteRow> routes = all_routes();
    for (const RouteRow& row : routes)
        if (std::fabs(row.from) == low && std::fabs(row.to) == high) return row;
    return RouteRow{};
}

bool route_allows_start(const RouteRow& route, double start)
{
    // With from 3 and to -8, a start at 3 leads to -8 and is refused, while a start at 8 leads to
    // 3 and is allowed. A start that is neither end is treated as the to end.
    const double destination = std::fabs(route.from) == start ? route.to : route.from;
    return destination > 0;
}

CompositeRow find_composite_route(double a, double b)
{
    // Scans the text anew on each call and so moves the shared read position, unlike find_route
    // after its first call.
    restore_table(StationTable::composite_routes);
    CompositeRow row;
    while (read_composite_row(row)) {
        if (row.from == a && row.to == b) {
            row.found = true;
            return row;
        }
    }
    // A fresh row, because the scanned one now holds 999 and the last row number.
    return CompositeRow{};
}

std::vector<RouteGroup> route_groups(std::string_view groups)
{
    std::vector<RouteGroup> out;
    // "051122" gives element 5 with kind 1, then element 12 with kind 2.
    for (std::size_t i = 0; i + 3 <= groups.size(); i += 3)
        out.push_back({static_cast<int>(val(groups.substr(i, 2))), groups[i + 2] - '0'});
    return out;
}

std::vector<int> via_tracks(std::string_view via)
{
    std::vector<int> out;
    // "0712" gives tracks 7 and 12; an odd last character is dropped.
    for (std::size_t i = 0; i + 2 <= via.size(); i += 2) out.push_back(static_cast<int>(val(via.substr(i, 2))));
    return out;
}

std::vector<RouteRow> all_routes()
{
    std::vector<RouteRow> out;
    restore_table(StationTable::routes);
    RouteRow row;
    while (read_route_row(row)) {
        row.found = true;
        out.push_back(row);
    }
    return out;
}

std::vector<CompositeRow> all_composite_routes()
{
    std::vector<CompositeRow> out;
    restore_table(StationTable::composite_routes);
    CompositeRow row;
    while (read_composite_row(row)) {
        row.found = true;
        out.push_back(row);
    }
    return out;
}

std::array<double, 12> read_tab_edges()
{
    std::array<double, 12> edges{};
    restore_table(StationTable::tab_edges);
    // Takes twelve items in sequence, whatever rows they are spread over.
    for (double& e : edges) e = read_table_number();
    return edges;
}

}  // namespace sim
