/** @file track_drawing.h One numbered track of the panel: its line, number window, dots and window text. */
#pragma once

namespace sim {

/** Redraws track t by its state, giving an occupied track without a number a star number and handing its plan
 *  train on along the routes set onward from it. Does nothing for t <= 0 and for the hidden track. */
void draw_track(double t);

}  // namespace sim
