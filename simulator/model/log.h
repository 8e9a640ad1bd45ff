/** @file log.h The log file: a start line, one line per event stamped with the simulated time, an end line. */
#pragma once

#include <string>
#include <string_view>

namespace sim {

/** What the log is among the files the run holds, in the words of the messages that refuse to take its place. */
inline constexpr std::string_view log_role = "de logfile";

/** Creates the log file afresh and writes the start line, when logging is on; the log's name is one of the files
 *  the run holds from the moment the configuration names it, and the log is locked until the program ends. The
 *  new log takes the log's name only once it is locked and its start line is written, so that a log that cannot
 *  be made (a full disk) leaves an old one as it was, and of two programs started together in one folder exactly
 *  one logs. A log that cannot be made turns logging off with a warning in the message line and a line on
 *  standard error; so does a log whose name is that of a file the run holds (the configuration, the timetable,
 *  the manual, the script, the trace), of anything but a regular file, of a write-protected file or of the log of
 *  a program that still runs, and that file is left as it is. */
void open_log();
/** Writes one event line from `log_kind` and `log_text`, when logging is on, then empties both. A write that
 *  fails is named on standard error and ends the program on the fatal-error screen. */
void write_log_line();
/** Writes the end line and five empty lines and closes the file, when logging is on. */
void close_log();

/** Sets `log_kind` and `log_text` and writes the line: the usual way to log one event. */
void log_event(double kind, const std::string& text);

}  // namespace sim
