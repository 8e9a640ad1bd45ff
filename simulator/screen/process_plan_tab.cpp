/** @file process_plan_tab.cpp The Procesplan tab: the history and the plan window, their colours, delays and ready
 *  markers, the tracks of the selected line, and the tab's two pages of buttons with their actions. */
#include "screen/process_plan_tab.h"

#include <cmath>
#include <string>

#include "screen/buttons.h"
#include "screen/message_line.h"
#include "platform.h"
#include "model/state.h"
#include "model/station.h"
#include "screen/tabs.h"
#include "model/text_util.h"
#include "model/timetable.h"
#include "screen/track_drawing.h"

namespace sim {

namespace {

// Plan lines shown at once, on text rows 41 to 59; select_plan_row maps its rows 7 to 25 onto the
// same 19 lines.
constexpr int window_lines = 19;

long plan_lines() { return static_cast<long>(g.plan_size); }
long history_lines() { return static_cast<long>(g.hist_size); }

// --- whole plan and history lines ---------------------------------------------------------------------------

void set_plan_line(double k, const PlanLineValues& v)
{
    // Lines are moved only through this function and plan_line_values, so a new field has to be
    // added to both; otherwise it would stay at its old line number while the rest of the line
    // moves.
    g.plan_train[k] = v.train;
    g.plan_action[k] = v.action;
    g.plan_k_flag[k] = v.k_flag;
    g.plan_speed[k] = v.speed;
    g.plan_train_length[k] = v.train_length;
    g.plan_set_time[k] = v.set_time;
    g.plan_time[k] = v.time;
    g.plan_from_track[k] = v.from_track;
    g.plan_to_track[k] = v.to_track;
    g.plan_composition_name[k] = v.composition_name;
    g.plan_delay[k] = v.delay;
    g.plan_ready_flag[k] = v.ready_flag;
    g.plan_remark[k] = v.remark;
    g.plan_destination[k] = v.destination;
}

// Takes the same record as a plan line, which lets a plan line pass into the history as one value.
void set_history_line(double k, const PlanLineValues& v)
{
    g.hist_train[k] = v.train;
    g.hist_action[k] = v.action;
    g.hist_k_flag[k] = v.k_flag;
    g.hist_speed[k] = v.speed;
    g.hist_train_length[k] = v.train_length;
    g.hist_set_time[k] = v.set_time;
    g.hist_time[k] = v.time;
    g.hist_from_track[k] = v.from_track;
    g.hist_to_track[k] = v.to_track;
    g.hist_composition_name[k] = v.composition_name;
    g.hist_ready_flag[k] = v.ready_flag;
    g.hist_delay[k] = v.delay;
    g.hist_remark[k] = v.remark;
    g.hist_destination[k] = v.destination;
}

// --- the row texts ------------------------------------------------------------------------------------------

/** The first `width` characters of a text, blank-padded to `width`. */
std::string field(const std::string& text, std::size_t width)
{
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// Pads but never cuts: a text longer than `width` comes back whole and pushes the rest of its row
// to the right.
std::string right_aligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string clock_field(double hhmm)
{
    const std::string digits = zero_padded(hhmm, 4);
    // The split is made from the end: 905 is padded to 0905 and shown as 09:05.
    return digits.substr(0, digits.size() - 2) + ":" + digits.substr(digits.size() - 2);
}

/** Columns 17 to 20: the sign and the value of a delay, four blanks for none; three digits take the blank
 *  column 20 as well and larger delays show as 999. */
std::string delay_field(double delay)
{
    if (delay == 0) return "    ";
    const double magnitude = std::fabs(delay);
    const std::string sign = delay >= 0 ? "+" : "-";
    // Every branch gives four characters: 5 becomes "+ 5 ", -12 becomes "-12 ", 120 becomes "+120"
    // and 1500 becomes "+999".
    if (magnitude < 100) return sign + right_aligned(number_text(magnitude), 2) + " ";
    return sign + (magnitude > 999 ? std::string("999") : number_text(magnitude));
}

std::string action_letter(double action)
{
    static const char* const letters[] = {"A", "V", "D", "R", "*", "*"};
    const long a = to_index(action);
    // The range is checked before the table is read; an unknown action prints as a blank, so the
    // columns stay in line.
    return a >= 0 && a <= 5 ? letters[a] : " ";
}

std::string k_flag_letter(double flag)
{
    if (flag == 1) return "k";
    if (flag == 2) return "K";
    return " ";
}

std::string track_field(double t)
{
    // A track number without a name gives four blanks instead of a lookup outside the table.
    return field(g.track_name.contains(t) ? g.track_name[t] : std::string(), 4);
}

// --- step 3: the button actions -----------------------------------------------------------------------------

/** The reset after a split or combine, refused or not: the track unselected and at rest, the prompt cleared. */
void end_track_action(double t)
{
    set_track_frame(t, g.colour_rest);
    g.selected_track = 0;
    g.prompt_kind = 0;
    show_prompt_line();
}

bool splittable(double t) { return t >= station().split_first_track && t <= station().split_last_track; }

// Only the number of parts changes, for example from 1 to 2; the train number on the track stays.
// A refusal also ends in end_track_action, so the operator has to select the track again before
// another attempt.
void split_train(double t)
{
    if (!splittable(t)) {
        g.message_kind = 2;
        g.message_text = "Op dit spoor kunt U niet splitsen!";
    } else if (g.track_part_count[t] > 0) {
        g.track_part_count[t] += 1;
        g.message_kind = 3;
        g.message_text = "Op spoor " + g.track_name[t] + " is trein " + number_text(g.track_train_number[t]) +
                         " gesplitst. Er staan nu " + number_text(g.track_part_count[t]) + " delen.";
    } else {
        g.message_kind = 2;
        g.message_text = "Op spoor " + g.track_name[t] + " staat geen trein!";
    }
    end_track_action(t);
}

// The count never drops below 1 here: a train in one part is refused with its own message, and an
// empty track with another.
void combine_train(double t)
{
    if (!splittable(t)) {
        g.message_kind = 2;
        g.message_text = "Op dit spoor kunt U niet combineren!";
    } else if (g.track_part_count[t] > 1) {
        // Lowered before the message is composed, so the text reports the new count. From 2 parts
        // it says "staat nu nog 1 deel", unless the station asks for the plural form throughout.
        g.track_part_count[t] -= 1;
        g.message_kind = 3;
        g.message_text = "Op spoor " + g.track_name[t] + " is trein " + number_text(g.track_train_number[t]) +
                         " gecombineerd. Er" +
                         (g.track_part_count[t] == 1 && !station().combine_always_plural
                              ? " staat nu nog " + number_text(g.track_part_count[t]) + " deel."
                              : " staan nu " + number_text(g.track_part_count[t]) + " delen.");
    } else if (g.track_part_count[t] > 0) {
        g.message_kind = 2;
        g.message_text = "Op spoor " + g.track_name[t] + " staat alleen trein " +
                         number_text(g.track_train_number[t]) + "!";
    } else {
        g.message_kind = 2;
        g.message_text = "Op spoor " + g.track_name[t] + " staat geen trein!";
    }
    end_track_action(t);
}

/** The selected plan line when it holds a train, else 0. */
double selected_line_with_train()
{
    // A selected row may lie outside the plan or be empty, because select_plan_row does not check
    // plan lines; both cases count as no selection here.
    const double s = g.selected_plan_line;
    return s > 0 && g.plan_train.contains(s) && g.plan_train[s] > 0 ? s : 0;
}

// Set through set_train_number_edit; while it is null, button 4 only sets the edit state.
void (*train_number_edit)() = nullptr;

// Carries out what the pressed buttons ask for, reading the flags that left_click_plan_tab sets.
// This function itself releases only buttons 1 and 7, which change the page. Most messages are
// just left waiting for the message line.
void button_actions()
{
    if (g.button_down[1] == 1 && g.selected_plan_line > 0) {
        g.edit_plan_line = g.selected_plan_line;
        if (g.first_plan_row - 1 < g.edit_plan_line && g.edit_plan_line < g.first_plan_row + window_lines) {
            g.plan_button_page = 1;
            // Released here so that the button is drawn raised when page 0 comes back.
            g.button_down[1] = 0;
        } else {
            beep();
            g.message_kind = 2;
            g.message_text = "Actieve regel is niet zichtbaar!";
        }
    }
    // If several are down, the last one in this order is kept, so 14 goes before 13 and 13 before
    // 15.
    for (double k : {15.0, 13.0, 14.0})
        if (g.button_down[k] == 1) g.edit_button_pending = k;
    if (station().perform_plan_buttons != nullptr) station().perform_plan_buttons();

    if (g.button_down[2] == 1) {
        if (const double s = selected_line_with_train(); s > 0) {
            // The last line has no place behind it for its copy.
            if (s >= g.plan_size) {
                beep();
            } else {
                // The copy is taken before the insertion shifts the lines. It keeps train, times
                // and tracks, but gets action 3 (shown as R) and no delay; the plan's last line
                // drops out to make room.
                PlanLineValues copy = plan_line_values(s);
                copy.action = 3;
                copy.delay = 0;
                insert_plan_line(s + 1, copy);
                g.selected_plan_line = 0;
            }
        }
    }
    if (g.button_down[3] == 1) {
        if (const double s = selected_line_with_train(); s > 0) {
            const double from = g.plan_from_track[s];
            // Lines with action 4 or 5, and lines starting from a depot track, cannot be removed;
            // the message tells the operator that the train is not on the panel.
            const bool on_panel = g.plan_action[s] != 4 && g.plan_action[s] != 5;
            if (on_panel && from != station().depot_tracks[0] && from != station().depot_tracks[1]) {
                // The line is saved at the top of the history before it is emptied. A train number
                // of 0 marks it as empty, and compact_plan closes the gap later in the same
                // show_process_plan call.
                insert_history_line(plan_line_values(s));
                g.plan_train[s] = 0;
                g.selected_plan_line = 0;
            } else {
                g.message_kind = 2;
                g.message_text = "Deze regel kunt U niet verwijderen! Trein is niet in sporenplan!";
                show_message_line();
            }
        }
    }
    if (g.button_down[4] == 1 && g.selected_track != 0) {
        // Set before the call, so the edit routine already finds the state switched on.
        g.number_edit_state = 1;
        if (train_number_edit != nullptr) train_number_edit();
    }
    // Splitting unselects the track, so with both buttons down the combine below is skipped.
    if (g.button_down[6] == 1 && g.selected_track > 0) split_train(g.selected_track);
    if (g.button_down[5] == 1 && g.selected_track > 0) combine_train(g.selected_track);
    if (g.button_down[7] == 1) {
        g.plan_button_page = 0;
        g.button_down[7] = 0;
        // Leaving the page drops half-finished edits, so their track frames, prompt and typed
        // digits do not carry over to page 0.
        abandon_route_edit();
        abandon_number_edits();
    }
}

// --- step 4: the button page --------------------------------------------------------------------------------

void draw_button_page()
{
    const double page = g.plan_button_page == 0 ? 0 : 1;
    // The area is wiped only when the page changes; otherwise the buttons are simply drawn over
    // themselves.
    if (g.plan_button_page_drawn != page) fill_area(g.colour_bevel_dark, 495, 261, 638, 478);
    if (page == 0) {
        for (double k = 1; k <= 6; ++k) draw_button(k);
        if (g.number_edit_state == 0)
            for (int k : station().extra_plan_buttons) draw_button(k);
    } else {
        for (double k : {7.0, 13.0, 14.0, 15.0}) draw_button(k);
    }
    g.plan_button_page_drawn = page;
}

// --- steps 5 and 6: compaction ------------------------------------------------------------------------------

/** Removes the empty lines of the plan; of two adjacent empty lines one is removed per call. */
void compact_plan()
{
    for (long k = 1; k <= static_cast<long>(g.plan_size); ++k)
        if (g.plan_train[k] == 0) remove_plan_line(k);
}

void compact_history()
{
    for (long k = 1; k <= static_cast<long>(g.hist_size); ++k)
        if (g.hist_train[k] == 0) remove_history_line(k);
}

/** True when line 1 is empty but the plan is not: a line just executed or moved waits for this call's
 *  compaction. The timetable reader takes an empty line 1 for an empty plan and starts the file afresh from
 *  line 1, which would bring back trains that are already on the panel; the next portion is asked for once the
 *  gap has closed. */
bool gap_at_first_line()
{
    if (g.plan_train[1] != 0) return false;
    for (long k = 2; k <= plan_lines(); ++k)
        if (g.plan_train[k] != 0) return true;
    return false;
}

// --- steps 7 to 9: the rows ---------------------------------------------------------------------------------

void print_row(int row, const std::string& text)
{
    plat::locate(2, row);
    plat::print(text);
}

void blank_row(int row)
{
    text_colours(g.colour_black, g.colour_black);
    // 59 blanks cover the full width of plan_row_text, columns 2 to 60.
    print_row(row, std::string(59, ' '));
}

// Runs while the row is drawn, so only the six shown lines count. If the train still stands on the
// line's departure track, action 1 fills in a missing departure time and any other action clears
// the one set.
void history_departure_bookkeeping(long k)
{
    const double t = g.hist_from_track[k];
    if (!g.track_train_number.contains(t) || g.track_train_number[t] != g.hist_train[k]) return;
    if (g.hist_action[k] == 1 && g.track_departure_time[t] == 0) {
        g.track_departure_time[t] = g.hist_time[k];
        g.track_destination[t] = g.hist_destination[k];
    } else if (g.hist_action[k] != 1 && g.track_departure_time[t] > 0) {
        g.track_departure_time[t] = 0;
    }
}

// Fills only a track without a departure time, so the uppermost matching line in the window wins.
// As history_rows runs earlier, a time cleared there can be replaced from the plan in the same
// pass.
void plan_departure_bookkeeping(long k)
{
    const double t = g.plan_from_track[k];
    if (!g.track_train_number.contains(t)) return;
    if ((g.plan_action[k] == 1 || g.plan_action[k] == 2) && g.track_departure_time[t] == 0 &&
        g.track_train_number[t] == g.plan_train[k]) {
        g.track_departure_time[t] = g.plan_time[k];
        g.track_destination[t] = g.plan_destination[k];
    }
}

// The delay is recalculated while the plan time has passed and the train is not yet on its
// destination track. On arrival it stays at its last value, and before the plan time it is not
// touched.
void update_delay(long k)
{
    const double to = g.plan_to_track[k];
    const bool arrived = g.track_train_number.contains(to) && g.track_train_number[to] == g.plan_train[k];
    if (g.plan_time[k] < g.sim_clock && !arrived) g.plan_delay[k] = plan_delay_minutes(g.plan_time[k], g.sim_clock);
}

void history_rows()
{
    for (long k = 1; k <= 6; ++k) {
        // The newest line stands lowest, on row 39 right above the plan, and the sixth on row 34.
        const int row = static_cast<int>(40 - k);
        if (!(g.hist_train[k] > 0)) {
            blank_row(row);
            continue;
        }
        text_colours(g.colour_route, k == g.selected_history_line ? g.colour_rest : g.colour_black);
        history_departure_bookkeeping(k);
        print_row(row, plan_row_text(g.hist_train[k], g.hist_action[k], g.hist_time[k], g.hist_delay[k],
                                     g.hist_set_time[k], g.hist_from_track[k], g.hist_to_track[k], g.hist_k_flag[k],
                                     g.hist_composition_name[k], g.hist_remark[k]));
    }
}

/** The text and background colour of plan line k by its set time, the selection and the selected train. */
void plan_row_colours(long k)
{
    const double set = g.plan_set_time[k];
    // -1 for a set time already past, 0 for the current minute and 1 for a time still to come.
    const int when = set < g.sim_clock ? -1 : (set == g.sim_clock ? 0 : 1);
    if (k == g.selected_plan_line) {
        if (when < 0) text_colours(g.colour_white, g.colour_red);
        else if (when == 0) text_colours(g.colour_occupied, g.colour_rest);
        else text_colours(g.colour_white, g.colour_rest);
        return;
    }
    const double selected = g.selected_plan_line;
    const bool same_train = selected > 0 && g.plan_train.contains(selected) && g.plan_train[selected] != 0 &&
                            g.plan_train[k] == g.plan_train[selected];
    const bool before = k < selected;
    if (when < 0) {
        text_colours(same_train ? (before ? g.colour_red_blink : g.colour_route) : g.colour_red, g.colour_black);
    } else if (when == 0) {
        text_colours(same_train ? (before ? g.colour_yellow_blink : g.colour_route) : g.colour_occupied, g.colour_black);
    } else {
        text_colours(same_train ? g.colour_route : g.colour_white, g.colour_black);
    }
}

void scroll_arrows()
{
    plat::locate(61, 41);
    if (g.first_plan_row > 1) {
        text_colours(g.colour_yellow_blink, g.colour_black);
        // Characters 24 and 25 are the up and down arrows of the PC character set.
        plat::print("\x18");
    } else {
        text_colours(g.colour_white, g.colour_black);
        plat::print(" ");
    }
    plat::locate(61, 59);
    text_colours(g.first_plan_row < g.plan_size - 19 ? g.colour_white : g.colour_red, g.colour_black);
    plat::print("\x19");
}

// Prints the action letter once more, black on blinking yellow, over the one in column 9, so it
// has to follow print_row. It applies only to actions 0 and 2, shown as A and D.
void ready_marker(long k, int row)
{
    if (!(g.plan_ready_flag[k] == 1 && (g.plan_action[k] == 0 || g.plan_action[k] == 2))) return;
    text_colours(g.colour_black, g.colour_yellow_blink);
    plat::locate(9, row);
    plat::print(action_letter(g.plan_action[k]));
    if (g.ready_ack_latch == 0 && g.selected_plan_line == k) {
        // Selecting the line acknowledges its ready report.
        g.plan_ready_flag[k] = 0;
        // Acknowledging also drops the selection, so the click that confirms the report does not
        // leave the line selected.
        g.selected_plan_line = 0;
        g.ready_ack_latch = 1;
    }
}

void plan_rows()
{
    const long first = static_cast<long>(g.first_plan_row);
    for (long k = first; k <= first + window_lines - 1; ++k) {
        const int row = static_cast<int>(k - first + 41);
        // The window can reach past the end of the plan, so the line's existence is checked before
        // its train is read.
        if (!g.plan_train.contains(static_cast<double>(k)) || !(g.plan_train[k] > 0)) {
            blank_row(row);
            continue;
        }
        plan_row_colours(k);
        plan_departure_bookkeeping(k);
        // Comes before the row is composed, so that the new delay is already visible in this pass.
        update_delay(k);
        print_row(row, plan_row_text(g.plan_train[k], g.plan_action[k], g.plan_time[k], g.plan_delay[k],
                                     g.plan_set_time[k], g.plan_from_track[k], g.plan_to_track[k], g.plan_k_flag[k],
                                     g.plan_composition_name[k], g.plan_remark[k]) +
                             " ");
        // The blank added to the row falls in column 61, where the arrows stand, so they are drawn
        // again after every printed row.
        scroll_arrows();
        ready_marker(k, row);
    }
}

// --- step 8: the tracks of the selected line ----------------------------------------------------------------

void light_plan_tracks()
{
    if (g.plan_tracks_unlit != 0) return;
    const double s = g.selected_plan_line;
    // The frames also serve route commands and track selection, so the selected line may use them
    // only while neither is in progress.
    if (s > 0 && g.route_command_mode == 0 && g.selected_track == 0 && g.route_source == 0) {
        const double from = g.plan_from_track[s];
        const double to = g.plan_to_track[s];
        const double train = g.plan_train[s];
        const bool train_there = g.track_train_number.contains(from) &&
                                 (g.track_train_number[from] == train || g.track_plan_train[from] == train);
        // The route colour means that the train, or the one planned for the track, is at the
        // departure track; blinking white means it is not there.
        set_track_frame(from, train_there ? g.colour_route : g.colour_white_blink);
        set_track_frame(to, g.colour_occupied);
        if (g.lit_from_track != to && g.lit_from_track != from) set_track_frame(g.lit_from_track, g.colour_rest);
        if (g.lit_to_track != from && g.lit_to_track != to) set_track_frame(g.lit_to_track, g.colour_rest);
        g.lit_from_track = from;
        g.lit_to_track = to;
    } else {
        set_track_frame(g.lit_from_track, g.colour_rest);
        set_track_frame(g.lit_to_track, g.colour_rest);
    }
}

}  // namespace

void abandon_route_edit()
{
    // Without an open edit nothing may happen, because the lines below would wipe a prompt that
    // belongs to something else.
    if (!(g.edit_route_from > 0 || g.edit_route_to > 0 || g.route_edit_mode > 0)) return;
    g.edit_row_from = g.edit_row_to = g.edit_route_low = g.edit_route_high = g.edit_route_found = 0;
    // The frames are put out while the track numbers are still known; they are zeroed only
    // afterwards.
    set_track_frame(g.edit_route_from, g.colour_rest);
    set_track_frame(g.edit_route_to, g.colour_rest);
    g.edit_route_from = g.edit_route_to = g.route_edit_mode = 0;
    g.prompt_kind = 0;
    show_prompt_line();
}

void abandon_number_edits()
{
    if (g.number_edit_state > 0 || !g.old_number_text.empty()) {
        // Needs the track number, so it comes before renumber_track is reset.
        set_track_frame(g.renumber_track, g.colour_rest);
        g.old_number_text.clear();
        g.new_number_text.clear();
        g.renumber_track = 0;
        g.number_edit_state = 0;
    }
    // Later digits must not rewrite a plan line after its number edit was left unfinished.
    g.plan_number_edit = 0;
    g.new_plan_number_text.clear();
}

PlanLineValues plan_line_values(double k)
{
    // The values are matched by position with the members of PlanLineValues. Many have the same
    // type, so two swapped entries would compile and silently mix up the fields.
    return {g.plan_train[k],         g.plan_action[k],   g.plan_k_flag[k],   g.plan_speed[k],
            g.plan_train_length[k],  g.plan_set_time[k], g.plan_time[k],     g.plan_from_track[k],
            g.plan_to_track[k],      g.plan_composition_name[k], g.plan_delay[k], g.plan_ready_flag[k],
            g.plan_remark[k],        g.plan_destination[k]};
}

PlanLineValues history_line_values(double k)
{
    return {g.hist_train[k],        g.hist_action[k],   g.hist_k_flag[k],   g.hist_speed[k],
            g.hist_train_length[k], g.hist_set_time[k], g.hist_time[k],     g.hist_from_track[k],
            g.hist_to_track[k],     g.hist_composition_name[k], g.hist_delay[k], g.hist_ready_flag[k],
            g.hist_remark[k],       g.hist_destination[k]};
}

// Shifts from the end towards `at`, so that no line is overwritten before it is copied; the last
// line is lost. `at` must lie within the plan, which is why button 2 refuses to copy the last
// line.
void insert_plan_line(double at, const PlanLineValues& line)
{
    for (long k = plan_lines(); k > static_cast<long>(at); --k) set_plan_line(k, plan_line_values(k - 1));
    set_plan_line(at, line);
}

// Shifts upwards from k, the opposite order to insertion, and leaves the last line with default
// values.
void remove_plan_line(double k)
{
    for (long i = static_cast<long>(k); i < plan_lines(); ++i) set_plan_line(i, plan_line_values(i + 1));
    set_plan_line(plan_lines(), PlanLineValues{});
}

// The history runs from newest to oldest: the new line takes place 1 and the oldest drops out when
// the list is full.
void insert_history_line(const PlanLineValues& line)
{
    for (long k = history_lines(); k > 1; --k) set_history_line(k, history_line_values(k - 1));
    set_history_line(1, line);
}

void remove_history_line(double k)
{
    for (long i = static_cast<long>(k); i < history_lines(); ++i) set_history_line(i, history_line_values(i + 1));
    set_history_line(history_lines(), PlanLineValues{});
}

// Each row is 8 pixels high: y 320 to 327 gives row 7, the first plan line. A y outside all the
// rows gives 0.
double plan_row_at(double y)
{
    for (int r = 1; r <= 25; ++r)
        if (264 + 8 * r <= y && y <= 271 + 8 * r) return r;
    return 0;
}

void select_plan_row(double r)
{
    if (r >= 1 && r <= 5) {
        const double h = 6 - r;
        g.selected_history_line = g.hist_train[h] == 0 ? 0 : h;
        g.selected_plan_line = 0;
    } else if (r == 6) {
        g.selected_history_line = 0;
        g.selected_plan_line = 0;
    } else if (r >= 7 && r <= 25) {
        g.selected_history_line = 0;
        g.selected_plan_line = g.first_plan_row + r - 7;
    }
}

bool select_clicked_plan_row(double y)
{
    const double r = plan_row_at(y);
    if (r == 0) return false;
    // While the edit page is open, the selection must stay on the line being edited, so the click
    // is refused.
    if (g.plan_button_page != 0) {
        beep();
        return false;
    }
    select_plan_row(r);
    return true;
}

// Clicks left of the station's limit select a row, the others press a button. The button is drawn
// pressed first; show_process_plan then performs its action.
void left_click_plan_tab(double x, double y)
{
    if (g.control_dept_state != 0) return;
    if (x < station().plan_button_click_x) {
        if (select_clicked_plan_row(y)) show_tabs();
        return;
    }
    for (long k = 1; k <= static_cast<long>(g.button_count); ++k) {
        if (g.button_page[k] != g.plan_button_page) continue;
        // Only the left edge and the height are tested, so a click further to the right counts as
        // well, and the lowest matching number wins.
        if (!(g.button_x[k] < x && g.button_y[k] < y && y < g.button_y[k] + 15)) continue;
        if (g.button_tab[k] != g.active_tab) return;
        // Button 16 is never pressed; buttons 8, 9 and 17 only where the station uses them on the plan page,
        // and then only while no train number is being typed.
        const auto extra = station().extra_plan_buttons;
        const bool station_button = std::find(extra.begin(), extra.end(), k) != extra.end();
        const bool unused = k == 16 || (station_button ? g.number_edit_state != 0 : k == 8 || k == 9 || k == 17);
        if (g.button_down[k] == 0 && !unused) {
            g.button_down[k] = 1;
            draw_button(static_cast<double>(k));
        }
        show_process_plan();
        return;
    }
}

// Clock times are turned into minutes before subtracting: 958 and 1003 become 598 and 603, a delay
// of 5, where plain subtraction would give 45. A clock before the plan time gives a negative
// result.
double plan_delay_minutes(double plan_time, double clock)
{
    const auto minutes = [](double hhmm) { return std::floor(hhmm / 100) * 60 + std::fmod(hhmm, 100); };
    return minutes(clock) - minutes(plan_time);
}

// Gives 59 characters as long as the number fits its 6 places. Printed from column 2, the action
// letter falls in column 9 and the delay in columns 17 to 20; ready_marker relies on the first of
// these.
std::string plan_row_text(double train, double action, double time, double delay, double set_time, double from,
                          double to, double k_flag, const std::string& composition, const std::string& remark)
{
    // Built in one string: this runs for every shown row at every key and every second.
    std::string row;
    row.reserve(64);
    row.append(right_aligned(number_text(train), 6)).append(" ").append(action_letter(action)).append(" ");
    row.append(clock_field(time)).append(" ").append(delay_field(delay)).append(clock_field(set_time)).append(" ");
    row.append(track_field(from)).append(track_field(to)).append(k_flag_letter(k_flag)).append("  ");
    row.append(field(composition, 11)).append(" ").append(field(remark, 11));
    return row;
}

void set_train_number_edit(void (*start_edit)()) { train_number_edit = start_edit; }

void show_process_plan()
{
    if (g.plan_train[40] == 0 && g.sim_clock < station().last_portion_time && !gap_at_first_line()) {
        g.initial_load_done = 1;
        read_timetable();
    }
    if (g.shown_tab != g.active_tab) {
        fill_area(g.colour_black, 1, 261, 494, 478);
        // While a train number is being typed, the button area is left as it is.
        if (g.number_edit_state == 0) fill_area(g.colour_bevel_dark, 495, 261, 638, 478);
        plat::set_colour(static_cast<int>(g.colour_white));
        plat::line(494, 261, 494, 478);
    }
    plat::set_colour(static_cast<int>(g.colour_white));
    plat::line(0, 315, 494, 315);

    // The order matters: the actions may empty or insert lines, compaction closes the gaps, and
    // only then are rows printed. The tracks are lit before plan_rows, because acknowledging a
    // ready report there clears the selection.
    button_actions();
    draw_button_page();
    compact_plan();
    compact_history();
    history_rows();
    light_plan_tracks();
    plan_rows();
    // Reopens acknowledgement for the next call, once all the rows of this one are done.
    g.ready_ack_latch = 0;
}

}  // namespace sim
