/** @file plan_execution.h Executing a process-plan line and restoring a history line. */
#pragma once

namespace sim {

/** Restores the selected history line into the plan at its place in set-time order, or executes the selected plan
 *  line: checks that its train stands on its start track, sets its route, logs and pays it, and moves a fully
 *  executed line into the history. With nothing to restore or execute it beeps. */
void execute_plan_line();

/** A right click at (x, y) on the plan or history rows of the Procesplan tab while a line is selected: the line
 *  under the pointer is restored or executed. */
void right_click_plan_rows(double x, double y);

/** A right click on track t's label: every plan line among lines 1 to 30 of the train standing there is executed,
 *  one after the other. */
void execute_plan_lines_of_track(double t);

}  // namespace sim
