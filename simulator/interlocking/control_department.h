/** @file control_department.h The control department: every signal and switch end held for a while, then every
 *  hold cleared, to free a stuck interlocking. */
#pragma once

namespace sim {

/** Refuses the department while a signal has a route set or is off stop; otherwise starts its work on request
 *  (state 1) and ends it when its time is over (state 2), clearing every hold. */
void control_department_work();
/** While the department works: the clock value after which control_department_work acts (-infinity: now). */
double control_department_next_due();

/** A left click at (x, y) on the Storingen tab: beeps left of the "AFDELING STURING" button, calls the department
 *  on the button, or tells how long its work still takes. */
void click_control_department_button(double x, double y);

}  // namespace sim
