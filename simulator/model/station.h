/** @file station.h Per-station settings of a simulator build: sizes, texts, bounds, file names and station tables.
 *
 * The simulator core is compiled once; each program links exactly one station profile (station A for kwah,
 * station B for kwhvs) that answers station().
 */
#pragma once

#include <span>
#include <string_view>

namespace sim {

/** The compiled-in station tables, in the order in which they follow each other in the rows. */
enum class StationTable { buttons, section_groups, tracks, signals, switches, routes, composite_routes, tab_edges };
constexpr int station_table_kinds = 8;

/** The station tables as compiled in: one run of comma-separated text rows and, per table, its first row. */
struct StationTableText {
    const char* const* rows;
    int row_count;
    int first_row[station_table_kinds];  ///< indexed by StationTable
};

/** An exit: the exit track, the outward tracks a leaving train passes (the second 0 for a one-track exit), the
 *  switch end beside the exit track whose occupation holds the train back, and the side of the exit track's
 *  signal back into the station. */
struct ExitRoute {
    int exit_track;
    int outward[2];
    int guard_switch;
    bool back_signal_high;
    std::string_view warning_piece;  ///< the telephone warning's words between the number and the destination
};

/** An approach chain: the first track of a two-track chain (0 for one track), the approach track before the
 *  entry track, the entry track (the plan line's from track) and the signal that guards it. */
struct ApproachChain {
    int first;
    int approach;
    int entry;
    int guarded_signal;
};

/** A track whose part count is fixed after every timetable portion. */
struct FixedPartCount {
    int track;
    double parts;
};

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
    const StationTableText* tables;
    /** Tracks on which a train leaves the panel: the initial occupation leaves nothing standing there. */
    std::span<const int> exit_tracks;
    /** Part counts set after every timetable portion, whatever the timetable says. */
    std::span<const FixedPartCount> fixed_part_counts;
    /** Message kind of the notice that a later timetable portion has been read. */
    double portion_message_kind;
    /** Appended to the message about an unknown composition code: where the codes are listed. */
    std::string_view composition_code_hint;

    // --- operating the day -------------------------------------------------------------------------------------
    /** The exits over which trains leave the panel, in the order they are served. */
    std::span<const ExitRoute> exits = {};
    /** The approach chains over which trains enter; chain c (from 1) is element c - 1. */
    std::span<const ApproachChain> approach_chains = {};
    /** The two depot tracks whose locomotives ask by radio before they come (0 none). */
    int depot_tracks[2] = {0, 0};
    /** The tracks on which trains can be split and combined. */
    int split_first_track = 0;
    int split_last_track = 0;
    /** Tracks at the edges of the diagram that only beep when clicked. */
    std::span<const int> beep_only_tracks = {};
    /** From this clock time (hhmm) on no further timetable portion is read. */
    double last_portion_time = 0;
    /** The Simulatie tab's total delay text, before the number. */
    std::string_view total_delay_text = {};
    /** The end-of-day alert text. */
    std::string_view end_of_day_text = {};

    // --- the station's own procedures and rules (none where the station has no such procedure) ------------------
    /** Runs on every main-loop pass right after the pass is counted. */
    void (*each_pass)() = nullptr;
    /** The clock value after which `each_pass` next acts: -infinity when it would act now, infinity never. */
    double (*each_pass_next_due)() = nullptr;
    /** Runs in the initialisation once the options and element counts are set. */
    void (*after_settings)() = nullptr;
    /** Runs first in every one-second tick. */
    void (*tick_start)() = nullptr;
    /** Further buttons of the plan page beside buttons 1 to 6: drawn and pressed only while no train number is
     *  being typed, and performed by the Procesplan tab (`perform_plan_buttons`) after the edit buttons. */
    std::span<const int> extra_plan_buttons = {};
    void (*perform_plan_buttons)() = nullptr;
    /** Left clicks on the Procesplan tab from this x on go to its buttons, left of it to the plan rows. */
    double plan_button_click_x = 484;
    /** Whether the space bar fills the button area of the plan tab before the tab is redrawn. */
    bool space_fills_button_area = true;
    /** Whether Enter on a typed train number rings the bell and writes the number out to six digits. */
    bool renumber_pads_on_enter = true;
    /** Whether a combine is always reported in the plural, also when one part remains. */
    bool combine_always_plural = false;
    /** Top of the box cleared in the button area when a plan-line edit ends. */
    double edit_box_clear_top = 424;
};

/** The profile of the station this program is built for. */
const StationProfile& station();

}  // namespace sim
