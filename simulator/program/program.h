/** @file program.h The simulator's spine: program entry, start-up with the title screen, initialisation, the
 *  main-loop step and the exit screen. */
#pragma once

#include <string_view>
#include <vector>

#include "platform.h"

namespace sim {

/** The program entry: sets up the platform, starts up, initialises and runs the main-loop step for ever. */
[[noreturn]] void main_program();
/** Reads the configuration, opens the graphics screen and runs the title screen until a valid start time. */
void start_up();
/** The program's own files that the run holds from its first moment, so that neither the trace, the log nor a
 *  screenshot takes their place: the configuration and the manual. The timetable and the log are held as soon as
 *  the configuration names them. */
std::vector<plat::HeldFile> own_files();
/** Draws the title texts and lets the operator edit the start time into `start_time_text`. */
void title_screen();
/** True when a typed start time is valid for this build ("0000", or 1 to the latest start with minutes <= 59). */
bool start_time_valid(std::string_view text);
/** Sets the options, the element counts and the tables, loads the station and the first timetable portion,
 *  draws the panel. */
void initialise();
/** One pass of the main loop. */
void main_loop_step();
/** The exit screen: credits, "Druk een toets", then text mode and exit code 0. */
[[noreturn]] void show_credits_and_exit();
/** Prints `text` centred on an 80-column row of the current text grid, followed by a line end. */
void print_centred(double row, std::string_view text);

}  // namespace sim
