/** @file exit_status.h Every exit status of the four programs, in one list, named after what it tells a caller.
 *
 * The README's table of exit statuses follows this list (a test compares the two).
 */
#pragma once

namespace plat::exit_status {

/** A normal end: the quit question answered, the end of the day, Escape where it ends a program, a script used
 *  up while the program waited for input. */
constexpr int normal = 0;

/** A fatal end or a failure that the program announces: the simulators' fatal-error screen and route-table
 *  fault, the viewer without a readable manual, the replay without its event log. */
constexpr int failure = 1;

/** The run could not be carried out or recorded as asked: a script that cannot be read, has a bad line or
 *  still held lines that act when the program ended; a trace or a screenshot that cannot be written. Only a
 *  run that would otherwise have ended normally is given this status; a failure keeps its own. */
constexpr int script_or_record_failed = 2;

/** No window could be opened and no script was given. */
constexpr int no_window = 3;

/** The simulators' run-time errors inside the program, numbered as the errors of the language they were
 *  first written in: a station table read past its end, and an index outside a table. */
constexpr int out_of_data = 4;
constexpr int subscript_out_of_range = 9;

/** The replay ends through its error screen with the number that the screen shows, one of these. */
constexpr int replay_error_lowest = 5;
constexpr int replay_error_highest = 76;

}  // namespace plat::exit_status
