/** @file signal_drawing.h Signals and section groups of the track diagram, and the train-number advance. */
#pragma once

namespace sim {

/** Redraws signal s (markers, mast, head). When the route set from it has been used and the signal is back at
 *  stop, first moves the train number from the route's start track to its end track and puts the signal at rest. */
void draw_signal(double s);
/** Redraws section group i in the colour of its state. */
void draw_section_group(double i);

}  // namespace sim
