/** @file station.h Per-station settings of a simulator build: sizes, texts, bounds, file names and station tables.
 *
 * The simulator core is compiled once; each program links exactly one station profile (station A for kwah,
 * station B for kwhvs) that answers station().
 */
#pragma once

#include <string_view>

namespace sim {

struct StationProfile {
    std::string_view program_name;       ///< "kwah" or "kwhvs"
    std::string_view station_name;       ///< shown on the title screen
    std::string_view config_file_name;   ///< the configuration file in the working directory
    std::string_view config_error_text;  ///< the fatal text when the configuration file cannot be read
    std::string_view timer_fault_text;   ///< the fatal text when the millisecond clock reads below 5000
    double latest_start_time;            ///< the latest start time that may be typed (hhmm)
    std::string_view latest_start_text;  ///< the same as four digits
    std::string_view start_time_question;
    int track_count;
    int signal_count;
    int switch_count;
    int plan_size;
    /** The compiled-in station tables: comma-separated rows in the fixed order buttons, section groups,
     *  tracks, signals, switch ends, routes, composite routes, tab edges. */
    const char* const* table_rows;
    int table_row_count;
};

/** The profile of the station this program is built for. */
const StationProfile& station();

}  // namespace sim
