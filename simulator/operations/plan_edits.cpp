/** @file plan_edits.cpp Editing a plan line's number, route and action, and giving a track's train a new number. */
#include "operations/plan_edits.h"

#include <string>

#include "screen/message_line.h"
#include "platform.h"
#include "screen/process_plan_tab.h"
#include "interlocking/route_request.h"
#include "model/state.h"
#include "model/station.h"
#include "screen/tabs.h"
#include "model/text_util.h"
#include "screen/track_drawing.h"

namespace sim {

namespace {

/** A framed black box for an edit, from y `top`; its texts are white on black from column 63. */
void draw_edit_box(int top)
{
    // With `top` 399 the fill reaches row 479, the same row as the lower edge of the frame, so the
    // frame has to be drawn after the fill.
    fill_area(g.colour_black, 495, top + 1, 638, top == 424 ? 478 : 479);
    plat::set_colour(static_cast<int>(g.colour_white));
    plat::box(494, top, 639, 479);
}

void box_text(int row, const std::string& text)
{
    // The colours are set again for each text because input_mark leaves the blinking colour behind
    // it.
    text_colours(g.colour_white, g.colour_black);
    plat::locate(63, row);
    plat::print(text);
}

/** The blinking input mark after the typed text. */
void input_mark()
{
    text_colours(g.colour_white_blink, g.colour_black);
    plat::print("?");
}

void clear_plan_edit_box() { fill_area(g.colour_bevel_dark, 495, static_cast<int>(station().edit_box_clear_top), 638, 478); }

// Wipes from y 261 down, well above the renumbering box, which starts at 399. The tabs are
// therefore drawn again after the fill.
void clear_renumber_box()
{
    fill_area(g.colour_bevel_dark, 495, 261, 638, 478);
    show_tabs();
}

void clear_prompt()
{
    g.prompt_kind = 0;
    show_prompt_line();
}

void raise_message(double kind, const std::string& text)
{
    g.message_kind = kind;
    g.message_text = text;
}

/** Accepts the new route of the edited plan line from the first to the second clicked track. */
void apply_route(bool with_neighbours)
{
    // The line's old tracks are overwritten at once, so a caller must have checked the route
    // first. check_new_route passes true for a direct route and false for a composite one, where
    // the train's other lines stay as they are.
    const double line = g.edit_plan_line;
    const double train = g.plan_train[line];
    g.plan_from_track[line] = g.edit_route_from;
    g.plan_to_track[line] = g.edit_route_to;
    if (with_neighbours) {
        for (long k = static_cast<long>(line) - 1; k >= 1; --k)
            if (g.plan_train[k] == train) g.plan_to_track[k] = g.edit_route_from;
        // The train's next line has to start where this one now ends. The search stops at the
        // first later line of the same train, because the lines after that start from that line's
        // own end.
        for (long k = static_cast<long>(line) + 1; k <= static_cast<long>(g.plan_size); ++k) {
            if (g.plan_train[k] == train) {
                g.plan_from_track[k] = g.edit_route_to;
                break;
            }
        }
    }
    show_process_plan();
}

// Needs both clicked tracks set. It first looks for a direct route and then for a composite one,
// and ends either with the plan line changed through apply_route or with an error text;
// end_route_edit then resets the working fields.
void check_new_route()
{
    const std::string first = g.track_name[g.edit_route_from];
    const std::string second = g.track_name[g.edit_route_to];
    // The direct route is looked up by its lower and higher track number, whatever the direction
    // of the clicks. The direction is checked afterwards against the signs in the row.
    g.edit_route_low = std::min(g.edit_route_from, g.edit_route_to);
    g.edit_route_high = std::max(g.edit_route_from, g.edit_route_to);
    const RouteRow route = lookup_route(g.edit_route_low, g.edit_route_high);
    if (route.found) {
        g.edit_row_from = route.from;
        g.edit_row_to = route.to;
        // The route may only run towards an end that is not negative.
        const double required = g.edit_route_from == g.edit_route_high ? route.from : route.to;
        // The flag is 1 when the direction is refused and 0 when it is allowed. With a row of 5
        // and -20, clicking 5 and then 20 compares -20 with 20, which differ, so the flag is 1.
        // Clicking 20 and then 5 compares 5 with 5 and gives 0.
        g.edit_route_found = required != g.edit_route_to ? 1 : 0;
        if (g.edit_route_found == 1) {
            g.error_kind = 1;
            g.error_text = "Rijweg van spoor " + first + " naar spoor " + second + plat::cp437(" kan maar in één richting.");
        } else {
            apply_route(true);
        }
        return;
    }
    g.error_kind = 1;
    g.error_text = "Rijweg van spoor " + first + " naar spoor " + second + " bestaat niet!";
    // Unlike the direct lookup, this one gets the tracks in the order they were clicked, so the
    // two directions are separate questions.
    const CompositeRow composite = g.route_tables.find_composite(g.edit_route_from, g.edit_route_to);
    if (composite.found) {
        g.edit_comp_row_from = composite.from;
        g.edit_comp_row_to = composite.to;
        // The error set just above is withdrawn here, since a composite route makes the change
        // valid after all.
        g.error_kind = 0;
        g.error_text.clear();
        apply_route(false);
    } else {
        g.error_text = "Route van spoor " + first + " naar spoor " + second + " bestaat niet!";
    }
}

void end_route_edit()
{
    g.edit_row_from = g.edit_row_to = g.edit_route_low = g.edit_route_high = g.edit_route_found = 0;
    g.edit_comp_row_from = g.edit_comp_row_to = 0;
    // Both frames go back to rest before the track numbers are zeroed, as the numbers are needed
    // to find the tracks. The zero in `edit_route_from` is also what makes edit_plan_route take
    // the next click as a first track.
    set_track_frame(g.edit_route_from, g.colour_rest);
    set_track_frame(g.edit_route_to, g.colour_rest);
    g.edit_route_from = g.edit_route_to = 0;
    g.route_edit_mode = 0;
    clear_prompt();
    clear_plan_edit_box();
}

/** The end of a track renumbering: the track at rest, the texts emptied, the box cleared. */
void end_renumbering(double t)
{
    set_track_frame(t, g.colour_rest);
    g.old_number_text.clear();
    // Typed keys are appended to this text and start_typed_renumbering does not empty it, so
    // digits left here would lead the next number typed.
    g.new_number_text.clear();
    g.renumber_track = 0;
    g.number_edit_state = 0;
    clear_renumber_box();
}

// Gives track t the number, speed and length of the selected plan line, unless another track
// already carries that number. In both cases the selection is dropped and the renumbering ends.
void renumber_from_plan_line(double t)
{
    const double line = g.selected_plan_line;
    const double wanted = g.plan_train[line];
    g.train_found_track = 0;
    for (int k = 1; k <= g.track_count && g.train_found_track == 0; ++k)
        if (g.track_train_number[k] == wanted) g.train_found_track = k;
    // Finding the number on t itself is no conflict. It leads to the "gelijk" message below, and
    // speed and length are still taken over from the plan line.
    if (g.train_found_track != 0 && g.train_found_track != t) {
        raise_message(2, "Trein " + number_text(wanted) + " staat al op spoor " + g.track_name[g.train_found_track] +
                             ". Treinnummer NIET gewijzigd!");
    } else {
        if (g.track_train_number[t] == wanted)
            raise_message(3, "Nieuwe treinnummer op spoor " + g.track_name[t] + " was gelijk aan het oude nummer.");
        else
            raise_message(3, "Op spoor " + g.track_name[t] + " is treinnummer " + number_text(g.track_train_number[t]) +
                                 " gewijzigd in " + number_text(wanted));
        // Written only after the message has been built, because that text quotes the old number.
        g.track_train_number[t] = wanted;
        g.track_train_speed[t] = g.plan_speed[line];
        g.track_train_length[t] = g.plan_train_length[line];
    }
    clear_prompt();
    g.selected_track = 0;
    g.selected_plan_line = 0;
    end_renumbering(t);
}

void start_typed_renumbering(double t)
{
    // The track is remembered separately, since `selected_track` is cleared below while the typing
    // goes on over several calls.
    g.renumber_track = t;
    g.track_colour[t] = g.colour_green_blink;
    draw_track(t);
    clear_prompt();
    g.selected_track = 0;
    draw_edit_box(399);
    // Padding to six digits lets the old number be compared as text with six typed digits: 1234
    // becomes 001234.
    g.old_number_text = zero_padded(g.track_train_number[t], 6);
    box_text(52, "oud  : " + g.old_number_text);
    box_text(53, "nieuw: ");
    input_mark();
    // From state 2 on, change_track_train_number hands each call to type_track_number.
    g.number_edit_state = 2;
    show_tabs();
}

// Handles one key per call. The number is judged at the sixth character or at Enter, and whatever
// the verdict, the renumbering then ends.
void type_track_number()
{
    const bool enter = g.key_text == "\r";
    if (!enter) {
        g.new_number_text += g.key_text;
    } else if (station().renumber_pads_on_enter) {
        plat::bell();
        // Where the station pads on Enter, a typed 1234 becomes 001234 before the checks.
        // Elsewhere the short text is checked as typed.
        g.new_number_text = zero_padded(val(g.new_number_text), 6);
    }
    box_text(53, "nieuw: " + g.new_number_text);
    input_mark();
    if (g.new_number_text.size() != 6 && !enter) return;

    const double t = g.renumber_track;
    const std::string& name = g.track_name[t];
    // Tested first, so retyping the current number gives the harmless message even when that
    // number starts with 9.
    if (g.new_number_text == g.old_number_text) {
        raise_message(3, "Nieuwe treinnummer op spoor " + name + " was gelijk aan het oude nummer.");
    } else if (g.new_number_text[0] == '9') {
        raise_message(2, "FOUT: Dit is een sternummer!!! Nummer op spoor " + name + " niet gewijzigd.");
    } else if (val(g.new_number_text) == 0) {
        raise_message(2, "FOUT: Het nummer 000000 is niet toegestaan!");
    } else {
        // Only the train number changes; `track_plan_train` keeps the planned one, so plan lines
        // for the planned number still match this track in execute_selected_line.
        g.track_train_number[t] = val(g.new_number_text);
        raise_message(3, "Op spoor " + name + " is treinnummer " + g.old_number_text + " gewijzigd in " +
                             g.new_number_text);
    }
    end_renumbering(t);
}

}  // namespace

// Buttons 13 and 14 only draw the box and set a mode; enter_plan_train_number and edit_plan_route
// do the work in later calls. Button 15 is finished at once.
void plan_edit_button()
{
    const double line = g.edit_plan_line;
    switch (static_cast<int>(g.edit_button_pending)) {
    case 13:
        draw_edit_box(424);
        g.old_number_text = zero_padded(g.plan_train[line], 6);
        box_text(55, "Wijzig treinnr");
        box_text(56, "oud  : " + g.old_number_text);
        box_text(57, "nieuw: ");
        input_mark();
        g.plan_number_edit = 1;
        break;
    case 14:
        draw_edit_box(424);
        box_text(55, "Wijzig rijweg");
        box_text(56, "oud  : " + g.track_name[g.plan_from_track[line]] + " naar " + g.track_name[g.plan_to_track[line]]);
        box_text(57, "Klik twee vakken!");
        g.route_edit_mode = 2;
        break;
    case 15:
        // Codes 0 to 3 go round: 0, 1, 2, 3 and back to 0. From 4 up the train has yet to be
        // admitted, which admission_due recognises by a code above 3, so changing it here would
        // stop the train from coming.
        if (g.plan_action[line] < 4) {
            g.plan_action[line] += 1;
            if (g.plan_action[line] == 4) g.plan_action[line] = 0;
        } else {
            raise_message(2, "Deze trein is nog niet op het sporenplan zichtbaar!");
        }
        break;
    default: break;
    }
    show_tabs();
}

void enter_plan_train_number()
{
    if (g.plan_number_edit != 1) return;
    const bool enter = g.key_text == "\r";
    if (!enter) g.new_plan_number_text += g.key_text;
    box_text(57, "nieuw: " + g.new_plan_number_text);
    input_mark();
    if (g.new_plan_number_text.size() != 6 && !enter) return;

    // Enter can arrive before any digit, so the text is tested for being empty before its first
    // character is read.
    if (!g.new_plan_number_text.empty() && g.new_plan_number_text[0] == '9')
        raise_message(2, "FOUT: Dit is een sternummer!!! Nummer niet gewijzigd!");
    else if (val(g.new_plan_number_text) == 0)
        raise_message(2, "FOUT: Het nummer 000000 is niet toegestaan!");
    else
        g.plan_train[g.edit_plan_line] = val(g.new_plan_number_text);
    g.plan_number_edit = 0;
    show_tabs();
    clear_plan_edit_box();
    g.new_plan_number_text.clear();
}

void edit_plan_route()
{
    if (g.route_edit_mode != 2) return;
    if (g.edit_route_from == 0 && g.route_edit_click > 0) {
        // The 18 blanks fill columns 63 to 80 and so wipe the 17 characters of "Klik twee vakken!"
        // before the shorter text is written.
        box_text(57, std::string(18, ' '));
        box_text(57, "Nieuw " + g.track_name[g.route_edit_click]);
        g.edit_route_from = g.route_edit_click;
        set_track_frame(g.edit_route_from, g.colour_white);
        g.route_edit_click = 0;
        return;
    }
    // A second click on the first track is not accepted, and the edit goes on waiting for a
    // different one.
    if (g.route_edit_click > 0 && g.edit_route_from > 0 && g.route_edit_click != g.edit_route_from) {
        g.edit_route_to = g.route_edit_click;
        set_track_frame(g.edit_route_to, g.colour_white);
        g.route_edit_click = 0;
        check_new_route();
        end_route_edit();
    }
}

void change_track_train_number()
{
    // State 1 has a track selected and decides how to go on: an empty track cancels, a selected
    // plan line supplies the number at once, and otherwise typing starts and the state becomes 2.
    if (g.number_edit_state == 1) {
        const double t = g.selected_track;
        if (!(g.track_part_count[t] > 0)) {
            set_track_frame(t, g.colour_rest);
            g.selected_track = 0;
            clear_prompt();
            g.number_edit_state = 0;
            show_tabs();
        } else if (!(g.selected_plan_line > 0)) {
            start_typed_renumbering(t);
        } else {
            renumber_from_plan_line(t);
        }
    } else if (g.number_edit_state == 2) {
        type_track_number();
    }
}

}  // namespace sim
