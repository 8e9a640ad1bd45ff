/** @file station_a.cpp The settings of station A (Rodevo), the build of kwah. */
#include "model/station.h"

namespace sim {

// A const at namespace scope is private to its source file unless declared extern; the profile
// takes only its address.
extern const StationTableText station_a_tables;

namespace {
const int station_a_exit_tracks[] = {6, 9, 12, 24, 46};
const FixedPartCount station_a_fixed_part_counts[] = {{16, 10}, {17, 10}, {18, 10}, {41, 2}, {42, 2}};
// A 0 fills the second place where an exit has a single destination. The texts have a blank at
// both ends because they stand in the middle of a sentence.
const ExitRoute station_a_exits[] = {{46, {47, 48}, 74, false, " op spoor F moet naar spoor "},
                                     {6, {1, 0}, 13, true, " op spoor D moet naar spoor "},
                                     {9, {3, 0}, 1, true, " op spoor B moet naar spoor "}};
// Two chains begin with 0, which is no track number. The last number is not a track either: 65
// lies beyond the 48 tracks.
const ApproachChain station_a_chains[] = {{0, 2, 7, 4}, {0, 4, 10, 1}, {43, 44, 45, 65}};
// These are the destinations of the exits above (1, 3, 47, 48) together with the tracks that lead
// the approach chains (2, 4, 43, 44).
const int station_a_beep_only_tracks[] = {1, 2, 3, 4, 43, 44, 47, 48};
}  // namespace

const StationProfile& station()
{
    // One object for the whole run, which refers to the arrays above instead of repeating their
    // contents.
    static const StationProfile profile{
        .program_name = "kwah",
        .station_name = "Stelvora van station Rodevo",
        .config_file_name = "rereredo.ini",
        .config_error_text = "Fout met file >>REREREDO.INI<< staat niet in directory?",
        .timer_fault_text = "Niets aan de hand. Er is een timerfout ontdekt. Start opnieuw",
        .latest_start_time = 2230,
        .latest_start_text = "2230",
        .start_time_question = "Kies nu een begintijd voor de simulatie (>0000 en <2230)",
        .track_count = 48,
        .signal_count = 65,
        .switch_count = 82,
        .plan_size = 70,
        .tables = &station_a_tables,
        .exit_tracks = station_a_exit_tracks,
        .fixed_part_counts = station_a_fixed_part_counts,
        .portion_message_kind = 1,
        .composition_code_hint = " Zie >REREREDO.INI< voor de codes",
        .exits = station_a_exits,
        .approach_chains = station_a_chains,
        .depot_tracks = {12, 24},
        .split_first_track = 11,
        .split_last_track = 42,
        .beep_only_tracks = station_a_beep_only_tracks,
        .last_portion_time = 2230,
        .total_delay_text = "totale vertraging in Rodevo: ",
        .end_of_day_text = "Tijd is 24:00 simulatie gestopt",
    };
    return profile;
}

}  // namespace sim
