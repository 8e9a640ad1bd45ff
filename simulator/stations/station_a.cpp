/** @file station_a.cpp The settings of station A (Rodevo), the build of kwah. */
#include "station.h"

namespace sim {

namespace {
// The number of rows here has to agree with `table_row_count` in the profile below, because the
// bare pointer does not carry a length.
const char* const station_a_rows[] = {"999"};
}

const StationProfile& station()
{
    // Built on the first call and then shared by every caller; the reference stays valid until the
    // program ends.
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
        .table_rows = station_a_rows,
        .table_row_count = 1,
    };
    return profile;
}

}  // namespace sim
