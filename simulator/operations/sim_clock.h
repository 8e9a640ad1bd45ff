/** @file sim_clock.h The simulated clock: the one-second tick, the end of the day, the clock and salary display. */
#pragma once

namespace sim {

/** One tick of the simulated clock, run once a real second: expires the message line, advances the seconds (two
 *  at double speed), carries minutes and hours, redraws the active tab once a simulated minute, ends the day at
 *  24:00 and shows the clock and the salary. At 24:00, after the alert and the log's close, `end_of_day` ends the
 *  program (the program hands its closing screen over). */
void clock_tick(void (*end_of_day)());

/** Shows the clock "hh:mm:ss " and "Salaris: ƒ " with the salary in the top left corner of the diagram. */
void show_clock_and_salary();

}  // namespace sim
