/** @file keyboard.cpp The keyboard dispatch: one key per main-loop pass, decided by the key and the mode variables. */
#include "program/keyboard.h"

#include "screen/buttons.h"
#include "model/log.h"
#include "screen/message_line.h"
#include "screen/palette.h"
#include "operations/plan_edits.h"
#include "operations/plan_execution.h"
#include "platform.h"
#include "screen/process_plan_tab.h"
#include "program/program.h"
#include "interlocking/route_command.h"
#include "model/state.h"
#include "model/station.h"
#include "screen/tabs.h"
#include "model/text_util.h"
#include "operations/typed_route.h"

namespace sim {

namespace {

/** Escape and End: asks whether to stop; "Ja" closes the log and leaves through the exit screen. */
void ask_quit()
{
    plat::set_char_height(14);
    const int answer = plat::alert(3, "Wilt U het programma echt stoppen?", 1, "Ja|Nee");
    plat::set_char_height(8);
    if (answer == 1) {
        close_log();
        show_credits_and_exit();
    }
}

/** Scrolls the plan window by `rows` (0 goes to the top), within lines 1 to plan_size - 19; only on the plan page
 *  of the Procesplan tab. */
void scroll_plan(double rows)
{
    if (g.active_tab != 1 || g.plan_button_page != 0) {
        beep();
        return;
    }
    const double last_row = g.plan_size - 19;
    g.first_plan_row = rows == 0 ? 1 : g.first_plan_row + rows;
    if (g.first_plan_row < 1) {
        g.first_plan_row = 1;
        beep();
    } else if (g.first_plan_row > last_row) {
        g.first_plan_row = last_row;
        beep();
    }
    show_process_plan();
}

/** The scroll keys of the plan window and the manual pages. */
void scroll_key()
{
    const int scan = static_cast<int>(g.key_code) / 256;
    switch (scan) {
    case plat::scan::home: scroll_plan(0); break;
    case plat::scan::up: scroll_plan(-1); break;
    case plat::scan::down: scroll_plan(1); break;
    case plat::scan::page_up:
        if (g.active_tab == 5)
            beep();
        else
            scroll_plan(-18);
        break;
    case plat::scan::page_down:
        if (g.active_tab == 5) {
            g.help_first_line += 25;
            show_help_tab();
        } else {
            scroll_plan(18);
        }
        break;
    default: break;
    }
}

/** The space bar: abandons unfinished edits and returns to the top of the plan page. */
void cancel()
{
    abandon_route_edit();
    abandon_number_edits();
    g.active_tab = 1;
    g.first_plan_row = 1;
    g.plan_button_page = 0;
    if (station().space_fills_button_area) fill_area(g.colour_bevel_dark, 495, 261, 638, 478);
    show_tabs();
}

/** "/": track names, signal numbers and switch lamps lit or dimmed, by reprogramming their palette entries. */
void toggle_label_lighting()
{
    g.message_kind = 1;
    if (g.labels_lit == 1) {
        g.labels_lit = 0;
        plat::set_palette(4, 0, 0, 0);
        const int grey = g.alt_colours == 1 ? 35 : 20;
        plat::set_palette(58, grey, grey, grey);
        g.message_text = "Spoor-, seinnummers en wisselverlichting zijn UIT.";
    } else {
        g.labels_lit = 1;
        plat::set_palette(4, 45, 45, 45);
        plat::set_palette(58, 63, 63, 63);
        g.message_text = "Spoor-, seinnummers en wisselverlichting zijn AAN.";
    }
}

void toggle_colour_scheme()
{
    g.alt_colours = g.alt_colours == 0 ? 1 : 0;
    set_colour_scheme();
    g.message_kind = 1;
    g.message_text = g.alt_colours == 1 ? "dit zijn de alternatieve kleuren." : "Dit zijn de originele kleuren.";
}

void select_tab(double tab)
{
    g.active_tab = tab;
    show_tabs();
}

/** A command character typed outside a route command (lower-case letters only). */
void command_key(int character)
{
    switch (character) {
    case ' ': cancel(); break;
    case '.':
        g.sim_seconds += 10;
        show_tabs();
        break;
    case '/': toggle_label_lighting(); break;
    case ']':
        g.sim_clock += 1;
        show_tabs();
        break;
    case 'c':
        g.selected_plan_line = g.selected_plan_line - 1 < 0 ? 0 : g.selected_plan_line - 1;
        show_tabs();
        break;
    case 'v':
        g.selected_plan_line = g.selected_plan_line + 1 > g.plan_size ? g.plan_size : g.selected_plan_line + 1;
        show_tabs();
        break;
    case 'x':
        execute_plan_line();
        show_tabs();
        break;
    case 'p': select_tab(1); break;
    case 'g': select_tab(2); break;
    case 'm': select_tab(4); break;
    case 'h': select_tab(5); break;
    case 's': select_tab(6); break;
    case 'k': toggle_colour_scheme(); break;
    default: break;
    }
}

/** Enter, digits and command characters while no route command is typed. */
void operating_key(int character)
{
    const bool is_digit = g.key_text.size() == 1 && (val(g.key_text) != 0 || g.key_text == "0");
    if (character == 13 && (g.number_edit_state == 2 || g.plan_number_edit == 1)) {
        if (g.number_edit_state == 2)
            change_track_train_number();
        else
            enter_plan_train_number();
    } else if (is_digit) {
        if (g.plan_number_edit == 1)
            enter_plan_train_number();
        else
            change_track_train_number();
    } else if (g.key_code == 0) {
        command_key(character);
    }
}

/** A key while a route command is typed: Delete, Enter, a track-name character or "n". */
void route_key(int character)
{
    if (g.key_code == plat::scan::del * 256) {
        typed_route_entry(-1);
    } else if (character == 13) {
        typed_route_entry(3);
    } else if (g.key_code == 0 && ((character >= '0' && character <= '9') || (character >= 'a' && character <= 'f') ||
                                   character == 't')) {
        typed_route_entry(1);
    } else if (g.key_code == 0 && character == 'n') {
        typed_route_entry(2);
    }
}

/** F1 to F3 choose a route command mode, F5 and F6 a prohibition mode (which ends a route command mode). */
void mode_key()
{
    const int scan = static_cast<int>(g.key_code) / 256;
    if (scan == plat::scan::f1 || scan == plat::scan::f2 || scan == plat::scan::f3) {
        g.route_command_mode = scan - plat::scan::f1 + 1;
        show_route_command_mode();
    } else if (scan == plat::scan::f5 || scan == plat::scan::f6) {
        g.prohibition_mode = scan == plat::scan::f5 ? 1 : 2;
        g.prompt_kind = scan == plat::scan::f5 ? 3 : 4;
        show_prompt_line();
    }
}

}  // namespace

void dispatch_key()
{
    g.key_code = plat::key_code(g.key_text);
    if (g.key_text.size() == 1) g.key_code = 0;
    const int character = static_cast<unsigned char>(g.key_text[0]);
    if (character == 27 || g.key_code == plat::scan::end * 256) ask_quit();
    mode_key();
    scroll_key();
    if (g.route_command_mode == 0)
        operating_key(character);
    else
        route_key(character);
}

}  // namespace sim
