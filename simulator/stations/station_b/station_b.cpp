/** @file station_b.cpp The settings of station B (Reradoruv), the build of kwhvs, with its level g.crossing. */
#include "stations/station_b/level_crossing.h"
#include "model/station.h"
#include "stations/station_b/station_b_tick.h"

namespace sim {

extern const StationTableText station_b_tables;

namespace {
const int station_b_exit_tracks[] = {4, 21, 28};
// Ndb over "Ndb2" and "Ndb1", Brn over "Brn3" and "Brn4", Ut over "Ut3" and "Ut4".
const ExitRoute station_b_exits[] = {{4, {5, 6}, 1, true, " op rechterspoor naar Ndb moet naar spoor "},
                                     {21, {20, 19}, 29, false, " op rechterspoor naar Brn moet naar spoor "},
                                     {28, {27, 26}, 34, false, " op rechterspoor naar Ut moet naar spoor "}};
// From Ndb over "Ndb4" and "Ndb3" into "B", from Brn over "Brn1" and "Brn2" into "C", from Ut over "Ut1" and
// "Ut2" into "E".
const ApproachChain station_b_chains[] = {{1, 2, 3, 2}, {24, 23, 22, 25}, {31, 30, 29, 27}};
const int station_b_beep_only_tracks[] = {1, 2, 5, 6, 19, 20, 23, 24, 26, 27, 30, 31};
// "OVERWEG OPEN", "OVERWEG DICHT" and "OVERWEG VAST".
const int station_b_crossing_buttons[] = {8, 9, 17};
}  // namespace

const StationProfile& station()
{
    static const StationProfile profile{
        .program_name = "kwhvs",
        .station_name = "Stelvora van station Reradoruv",
        .config_file_name = "kwhvs.ini",
        .config_error_text = "Fout met file >>KWHVS.INI<< staat niet in directory?",
        .timer_fault_text = "Niets aan de hand. Er is een timerfout ontdekt. Start opnieuw!",
        .latest_start_time = 2300,
        .latest_start_text = "2300",
        .start_time_question = "Kies nu een begintijd voor de simulatie (>0000 en <2300)",
        .track_count = 31,
        .signal_count = 27,
        .switch_count = 34,
        .plan_size = 60,
        .tables = &station_b_tables,
        .exit_tracks = station_b_exit_tracks,
        .fixed_part_counts = {},
        .portion_message_kind = 3,
        .composition_code_hint = " Zie >KWHVS.INI< voor de codes",
        .exits = station_b_exits,
        .approach_chains = station_b_chains,
        .depot_tracks = {0, 0},
        .split_first_track = 7,
        .split_last_track = 18,
        .beep_only_tracks = station_b_beep_only_tracks,
        .last_portion_time = 2300,
        .total_delay_text = "totale vertraging in Reradoruv: ",
        .end_of_day_text = "De tijd is nu 24:00. Programma stopt!",
        .each_pass = run_level_crossing,
        .each_pass_next_due = level_crossing_next_due,
        .after_settings = init_level_crossing,
        .tick_start = station_b_tick_start,
        .extra_plan_buttons = station_b_crossing_buttons,
        .perform_plan_buttons = perform_crossing_buttons,
        .plan_button_click_x = 494,
        .space_fills_button_area = false,
        .renumber_pads_on_enter = false,
        .combine_always_plural = true,
        .edit_box_clear_top = 395,
    };
    return profile;
}

}  // namespace sim
