/** @file plan_edits.h Editing a plan line's number, route and action, and giving a track's train a new number. */
#pragma once

namespace sim {

/** Carries out the edit-page button in `edit_button_pending` for `edit_plan_line`: 13 starts typing a new train
 *  number, 14 starts a route change by two clicks, 15 cycles the action code. */
void plan_edit_button();

/** Takes the key of this pass as the next digit (or Enter) of the plan line's new train number. */
void enter_plan_train_number();

/** Takes the track clicked in `route_edit_click` as the first or second track of the plan line's new route, and
 *  checks the route against the route tables once both are known. */
void edit_plan_route();

/** Gives the selected track's train a new number: the selected plan line's number, or one typed digit by digit. */
void change_track_train_number();

}  // namespace sim
