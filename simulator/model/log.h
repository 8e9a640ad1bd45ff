/** @file log.h The log file: a start line, one line per event stamped with the simulated time, an end line. */
#pragma once

#include <string>

namespace sim {

/** Creates the log file afresh and writes the start line, when logging is on. A log that cannot be made, or
 *  whose name is that of the configuration, the timetable or the manual or of a write-protected file, which it
 *  then leaves as it is, turns logging off with a warning in the message line and a line on standard error. */
void open_log();
/** Writes one event line from `log_kind` and `log_text`, when logging is on, then empties both. */
void write_log_line();
/** Writes the end line and five empty lines and closes the file, when logging is on. */
void close_log();

/** Sets `log_kind` and `log_text` and writes the line: the usual way to log one event. */
void log_event(double kind, const std::string& text);

}  // namespace sim
