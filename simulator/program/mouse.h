/** @file mouse.h Mouse dispatch: one left or right click decided by the screen zone it falls in. */
#pragma once

namespace sim {

/** A press of the left button: a signal in prohibition mode, the tab bar, the active tab's contents, then the
 *  track labels (a route command's track, or a plan line's new route). */
void dispatch_left_click();

/** A press of the right button: executes the plan line under the pointer, or the plan lines of the train on the
 *  clicked track. Nothing while the control department works. */
void dispatch_right_click();

/** The track whose number window contains (x, y), 0 for none. */
double track_at(double x, double y);

}  // namespace sim
