/** @file switches.h Switch ends: drawing by state, the movement that follows a command, hold releases. */
#pragma once

namespace sim {

/** Redraws switch end s by its state; a free end out of position starts its movement timer here. */
void draw_switch(double s);
/** Completes movements whose time is up and lowers hold counters whose release time has passed. */
void run_switch_timers();
/** Draws the fixed link pieces of switch end s in the current colour. */
void draw_switch_links(double s);

}  // namespace sim
