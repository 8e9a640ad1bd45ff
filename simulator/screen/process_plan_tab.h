/** @file process_plan_tab.h The Procesplan tab: the history and the plan window, their colours, delays and ready
 *  markers, the tracks of the selected line, and the tab's two pages of buttons with their actions. */
#pragma once

#include <string>

namespace sim {

/** The fourteen values of one plan or history line. */
struct PlanLineValues {
    double train = 0, action = 0, k_flag = 0, speed = 0, train_length = 0, set_time = 0, time = 0, from_track = 0,
           to_track = 0;
    std::string composition_name;
    double delay = 0, ready_flag = 0;
    std::string remark;
    double destination = 0;
};

PlanLineValues plan_line_values(double k);
PlanLineValues history_line_values(double k);

/** Inserts a line at plan line `at`: the lines from there move down one place and the last plan line drops out. */
void insert_plan_line(double at, const PlanLineValues& line);
/** Removes plan line k: the lines after it move up one place and the last plan line becomes empty. */
void remove_plan_line(double k);
/** Inserts a line at history line 1: the others move down and the sixth drops out. */
void insert_history_line(const PlanLineValues& line);
/** Removes history line k: the lines after it move up and the sixth becomes empty. */
void remove_history_line(double k);

/** Ends an unfinished route edit of a plan line: the clicked tracks back at rest, the prompt line cleared. */
void abandon_route_edit();
/** Ends an unfinished change of a track's train number and an unfinished new plan train number. */
void abandon_number_edits();

/** Redraws the Procesplan tab completely: reads the next timetable portion when the plan runs short, carries out
 *  the actions of the tab's pressed buttons, draws the button page, closes gaps in the plan and the history,
 *  and prints the history and plan rows. */
void show_process_plan();
/** Hands over the train-number edit that the button "WIJZIG TREINNR" starts: a procedure of the process-plan
 *  edits above this tab. The program hands it over at start; until then the button starts nothing. */
void set_train_number_edit(void (*start_edit)());

/** The plan row (1 to 25: text rows 35 to 59) at pixel row y of the Procesplan tab, 0 for none. */
double plan_row_at(double y);
/** Selects what plan row r shows: rows 1 to 5 the history lines 5 to 1 (none when empty), row 6 nothing, rows 7
 *  to 25 the plan lines of the window. */
void select_plan_row(double r);
/** Selects the plan or history row under pixel row y; on the edit page it only beeps. Returns whether a row was
 *  selected. */
bool select_clicked_plan_row(double y);
/** A left click at (x, y) inside the Procesplan tab: selects a plan or history row, or presses a button of the
 *  page shown and carries out its action. Nothing while the control department works. */
void left_click_plan_tab(double x, double y);

/** The delay in minutes of a plan time against the clock, both hhmm (09:55 to 10:05 is 10, 13:50 to 15:10 is 80). */
double plan_delay_minutes(double plan_time, double clock);

/** One plan or history row from column 2 as printed: number, action, plan time, delay, set time, tracks, mark,
 *  composition and remark (59 characters). */
std::string plan_row_text(double train, double action, double time, double delay, double set_time, double from,
                          double to, double k_flag, const std::string& composition, const std::string& remark);

}  // namespace sim
