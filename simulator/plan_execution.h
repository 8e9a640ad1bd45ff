/** @file plan_execution.h Executing a process-plan line and restoring a history line. */
#pragma once

namespace sim {

/** Restores the selected history line into the plan at its place in set-time order, or executes the selected plan
 *  line: checks that its train stands on its start track, sets its route, logs and pays it, and moves a fully
 *  executed line into the history. With nothing to restore or execute it beeps. */
void execute_plan_line();

}  // namespace sim
