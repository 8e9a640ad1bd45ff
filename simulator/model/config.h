/** @file config.h The configuration file reader and the fatal-error screen. */
#pragma once

#include <string_view>

namespace sim {

/** Reads the configuration file of the build into the log and timetable names, the logging switch and the
 *  composition table, or ends the program through the fatal-error screen. A missing file sets nothing. */
void read_config();

/** Ends the program on the fatal-error screen (show_fatal_screen). Its text also goes to standard error, with
 *  `reason` (why a file failed) in brackets after it when one is given, and the record line below it. */
[[noreturn]] void fatal_error(std::string_view reason = {});

/** The fatal-error screen alone, for a failure that standard error has said in a line of its own: an open log
 *  is closed, then text mode, a double frame, `fatal_text` (and, when `timetable_line_no` > 0, the record
 *  number and the timetable file name), a low beep, about ten seconds' pause, exit status
 *  `plat::exit_status::failure`. */
[[noreturn]] void show_fatal_screen();

}  // namespace sim
