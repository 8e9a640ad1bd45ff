/** @file timetable.h The timetable file: read portion by portion into the process plan. */
#pragma once

namespace sim {

/** Reads one portion of the timetable into the plan: from line 1 with a fresh file when plan line 1 is empty,
 *  else from line 40 on from where the previous portion stopped, up to line plan_size - 2. Records whose plan
 *  time is at or before the clock are not kept; during the first reading they set up the trains standing on
 *  the panel. A malformed record ends the program on the fatal-error screen; the end of the file or an
 *  unreadable number ends the reading silently. */
void read_timetable();

/** Forgets the open timetable file, so that the next reading starts afresh (start of a run, tests). */
void close_timetable();

}  // namespace sim
