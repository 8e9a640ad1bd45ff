/** @file config.h The configuration file reader and the fatal-error screen. */
#pragma once

namespace sim {

/** Reads the configuration file of the build into the log and timetable names, the logging switch and the
 *  composition table, or ends the program through the fatal-error screen. A missing file sets nothing. */
void read_config();

/** Ends the program on the fatal-error screen: text mode, a double frame, `fatal_text` (and, when
 *  `timetable_line_no` > 0, the record number and the timetable file name), a low beep, about ten seconds'
 *  pause, exit status `plat::exit_status::failure`. The text also goes to standard error, and an open log is
 *  closed first. */
[[noreturn]] void fatal_error();

}  // namespace sim
