/** @file tabs.cpp The lower window's six tabs: the tab bar, and the Verhinderingen, Storingen, Help and Simulatie tabs. */
#include "screen/tabs.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "screen/buttons.h"
#include "manual_reader.h"
#include "screen/messages.h"
#include "platform.h"
#include "screen/process_plan_tab.h"
#include "model/failure_report.h"
#include "model/state.h"
#include "model/station.h"
#include "model/station_tables.h"
#include "model/text_util.h"
#include "screen/track_drawing.h"

namespace sim {

namespace {

/** The manual while the Help tab is shown: the open file and the lines of the page on the screen. */
struct HelpPage {
    // Stays open between pages: the read position in it is what makes the next page follow on from
    // the last one.
    manual::ManualFile file;
    // Holds at most 25 lines, fewer at the end of the file; kept so that a redraw of the same page
    // need not read the file again.
    std::vector<std::string> lines;
    double page_request = 0;  ///< the `help_first_line` for which `lines` were read
};
HelpPage help;

/** Prints `text` at column `col`, row `row` of the text grid, followed by a line end. */
void print_line(int col, int row, const std::string& text)
{
    plat::locate(col, row);
    plat::print(text + "\n");
}

// Draws the left, bottom and right edges only; the top edge at y = 260 is made up by show_tabs(),
// which leaves it open under the active tab.
void draw_window_frame()
{
    plat::set_colour(static_cast<int>(g.colour_white));
    plat::line(0, 260, 0, 479);
    plat::line(0, 479, 639, 479);
    plat::line(639, 479, 639, 260);
}

/** The warning of a manual that cannot be opened or read. */
void warn_of_manual_fault()
{
    g.message_kind = 2;
    g.message_text = "Fout bij zoeken naar handleiding >GIDSL.TXT<.";
}

/** Says on standard error what became of the manual (`what`) and why (`help.file.error`). */
void report_manual_failure(const char* what)
{
    // The reason is taken from `help.file.error`, so callers report first and close the file
    // afterwards.
    report_failure(std::string("handleiding ") + manual::manual_file_name + " " + what,
                   plat::error_text(help.file.error));
}

/** Reads the next 25 lines of the manual as the page to show; the end of the file or a read error rings the
 *  bell and keeps the lines read so far. A read error is warned of, said on standard error and closes the
 *  file, so that further pages only ring the bell. */
void read_help_page()
{
    // The old page goes first, even if nothing new can be read. A manual of 30 lines gives a page
    // of 25, then one of 5 with the bell, then an empty one with the bell.
    help.lines.clear();
    std::string line;
    for (int n = 1; n <= 25; ++n) {
        if (!manual::read_manual_line(help.file, line)) {
            plat::bell();
            if (help.file.error) {
                warn_of_manual_fault();
                report_manual_failure("niet gelezen");
                // Must come after the report above, which still needs the error held in the file.
                manual::close_manual(help.file);
            }
            return;
        }
        help.lines.push_back(line);
    }
}

}  // namespace

void text_colours(double text, double background)
{
    plat::set_colour(static_cast<int>(text));
    plat::set_text_background(static_cast<int>(background));
}

void fill_area(double colour, int x1, int y1, int x2, int y2)
{
    plat::set_colour(static_cast<int>(colour));
    plat::fill_box(x1, y1, x2, y2);
}

void set_track_frame(double t, double colour)
{
    // The table is asked before it is written, so a number without an entry is neither coloured
    // nor drawn.
    if (t <= 0 || !g.track_colour.contains(t)) return;
    g.track_colour[t] = colour;
    draw_track(t);
}

void show_tabs()
{
    // The edges are pairs of left and right x, one pair per tab: tab 3 uses edges[4] and edges[5].
    const std::array<double, 12> edges = read_tab_edges();
    for (int i = 1; i <= 6; ++i) {
        const int left = static_cast<int>(edges[2 * (i - 1)]);
        const int right = static_cast<int>(edges[2 * (i - 1) + 1]);
        const bool active = i == g.active_tab;
        plat::set_colour(static_cast<int>(active ? g.colour_white : g.colour_rest));
        plat::line(left, 259, left + 5, 248);
        plat::line(left + 5, 248, left + 6, 247);
        plat::line(left + 6, 247, right - 6, 247);
        plat::line(right - 6, 247, right - 5, 248);
        plat::line(right - 5, 248, right, 259);
        // The colours swap for the base line: under the active tab it takes the rest colour, so
        // that the tab runs into the window below, while the other tabs are shut off by a white
        // line.
        plat::set_colour(static_cast<int>(active ? g.colour_rest : g.colour_white));
        plat::line(left, 260, right + 1, 260);
    }
    plat::set_colour(static_cast<int>(g.colour_white));
    // Completes the top edge of the window. The base line of tab 6 ends at edges[11] + 1, so this
    // piece starts one pixel further on.
    plat::line(static_cast<int>(edges[11]) + 2, 260, 639, 260);

    // `shown_tab` still names the tab drawn last time, so the manual is closed just once, on
    // leaving Help.
    if (g.shown_tab == 5 && g.active_tab != 5) close_manual_file();
    if (g.active_tab != 1) {
        fill_area(g.colour_rest, 1, 261, 638, 478);
    }
    switch (static_cast<int>(g.active_tab)) {
    case 1: show_process_plan(); break;
    case 2: show_prohibitions_tab(); break;
    case 3: show_faults_tab(); break;
    case 4: show_messages_tab(); break;
    case 5:
        // The file is opened only on arrival from another tab; a redraw of Help keeps the page and
        // the read position. Opening has to precede show_help_tab(), which prints the lines read
        // here.
        if (g.shown_tab != 5) open_manual_file();
        show_help_tab();
        break;
    case 6: show_simulation_tab(); break;
    default: break;
    }
    // Updated only after both comparisons with the old value; set earlier, the manual would be
    // neither opened nor closed on a change of tab.
    g.shown_tab = g.active_tab;
    draw_window_frame();
}

void show_prohibitions_tab()
{
    std::string toward, from;
    bool found = false;
    for (int i = 1; i <= g.signal_count; ++i) {
        // A signal can stand in both lists. If just one direction has entries, both headings are
        // still printed and the other list stays blank.
        if (g.signal_prohibit_toward[i] > 0) {
            toward += ' ' + number_text(g.signal_number[i]);
            found = true;
        }
        if (g.signal_prohibit_from[i] > 0) {
            from += ' ' + number_text(g.signal_number[i]);
            found = true;
        }
    }
    if (!found) {
        text_colours(g.colour_green_blink, g.colour_rest);
        print_line(25, 45, "Er zijn geen verhinderingen");
        return;
    }
    text_colours(g.colour_white, g.colour_rest);
    print_line(2, 35, " de volgende seinen hebben een verhindering NAAR het sein:");
    print_line(2, 37, toward);
    print_line(2, 40, " de volgende seinen hebben een verhindering VANAF het sein:");
    print_line(2, 42, from);
}

void show_faults_tab()
{
    text_colours(g.colour_white, g.colour_rest);
    print_line(2, 36, "Indien er wissels of rijwegen blijven vastliggen kunt U in de problemen zijn.");
    print_line(2, 37, "U kunt door middel van de knop 'Afdeling Sturing' de monteur");
    print_line(2, 38, "de gelegenheid geven de zaak te repareren.");
    print_line(2, 40, "ALLE seinen dienen in de stand STOP te zijn (grijs dus)");
    print_line(2, 42, "Klik met de muis op de knop en wacht twee minuten.");
    print_line(2, 43, "Daarna is het probleem hopelijk opgelost!");
    text_colours(g.colour_yellow_blink, g.colour_rest);
    // The clock is printed as it reads at this call; it moves on only when the tab is drawn again.
    print_line(2, 45, number_text(g.sim_clock) + " : ");
    draw_button(11);
}

double tab_at(double x)
{
    // Whole pixels are compared, so that 96.7 counts as 96 and does not fall between tabs 1 and 2.
    const double px = std::floor(x);
    if (px >= 2 && px <= 96) return 1;
    if (px >= 97 && px <= 222) return 2;
    if (px >= 223 && px <= 310) return 3;
    if (px >= 311 && px <= 424) return 4;
    if (px >= 426 && px <= 471) return 5;
    if (px >= 472 && px <= 630) return 6;
    return 0;
}

void left_click_tab_bar(double x)
{
    // A click beside the titles keeps the active tab, yet the plan selection is still cleared and
    // everything redrawn.
    if (const double tab = tab_at(x); tab != 0) g.active_tab = tab;
    g.selected_plan_line = 0;
    show_tabs();
}

namespace {

// The edges themselves do not count: with button_y at 100, whole values of y from 101 to 114 hit.
// There is no limit on the right, so x need only lie beyond the left edge.
bool in_button(double k, double x, double y)
{
    return g.button_x[k] < x && g.button_y[k] < y && y < g.button_y[k] + 15;
}

void plan_track_lighting()
{
    if (g.plan_tracks_unlit == 0) {
        g.plan_tracks_unlit = 1;
        // Both texts are padded to the same length, because show_simulation_tab() prints over the
        // old text without clearing it first.
        g.plan_tracks_text = "Vakken van actieve procesplanregel lichten niet op ";
    } else if (g.plan_tracks_unlit == 1) {
        g.plan_tracks_unlit = 0;
        g.plan_tracks_text = "Vakken van actieve procesplanregel lichten op      ";
    }
}

void click_option_buttons(double x, double y)
{
    const struct {
        double button;
        void (*action)();
    } options[] = {{12, toggle_route_indication},
                   {18, toggle_signal_approach},
                   {19, toggle_simulation_speed},
                   {20, plan_track_lighting}};
    // Each option is tested in turn, and a click that hits none of them does nothing, without a
    // beep.
    for (const auto& option : options) {
        if (!in_button(option.button, x, y)) continue;
        // A button that is already down is redrawn, but its action is not run a second time.
        if (g.button_down[option.button] == 0) {
            g.button_down[option.button] = 1;
            option.action();
        }
        draw_button(option.button);
        // Prints the tab again so that the text changed by the action appears at once.
        show_simulation_tab();
    }
}

}  // namespace

void left_click_tab_contents(double x, double y)
{
    // Tabs 1 and 3 end in the default branch: a click there has no effect in this function.
    switch (static_cast<int>(g.active_tab)) {
    case 2:
    case 5: beep(); break;
    case 4:
        // Left of the button, its edge included, the click beeps; to the right of that edge but
        // above or below the button, nothing happens.
        if (x <= g.button_x[10]) {
            beep();
        } else if (in_button(10, x, y)) {
            if (g.button_down[10] == 0) g.button_down[10] = 1;
            draw_button(10);
            confirm_messages();
        }
        break;
    case 6: click_option_buttons(x, y); break;
    default: break;
    }
}

void open_manual_file()
{
    help.lines.clear();
    // Marks the current request as met, so that the show_help_tab() call that follows does not
    // read on and skip the first page.
    help.page_request = g.help_first_line;
    switch (manual::open_manual(help.file, manual::manual_file_name)) {
    // Returns with the file left open for the next pages; the two failure cases go on to the close
    // below.
    case manual::OpenResult::opened: read_help_page(); return;
    case manual::OpenResult::missing:
        g.message_kind = 2;
        g.message_text = "Ik kon de handleiding >GIDSL.TXT< niet vinden.";
        report_manual_failure("niet gevonden");
        break;
    case manual::OpenResult::failed:
        warn_of_manual_fault();
        report_manual_failure("niet geopend");
        break;
    }
    // Said once: the error is forgotten, so that further pages only ring the bell.
    manual::close_manual(help.file);
}

void close_manual_file()
{
    manual::close_manual(help.file);
    help.lines.clear();
}

void show_help_tab()
{
    // Any change of the value reads on by one page, whatever its size: going from 1 to 26 or from
    // 1 to 200 both give the next 25 lines.
    if (g.help_first_line != help.page_request) {
        help.page_request = g.help_first_line;
        read_help_page();
    }
    // Needed when a page is turned without show_tabs(), since a shorter page would leave lines of
    // the previous one standing.
    fill_area(g.colour_rest, 1, 261, 638, 478);
    // A full page of 25 lines takes up rows 35 to 59.
    int row = 35;
    for (const std::string& line : help.lines) {
        const std::string shown(manual::shown_text(line));
        // The kind is judged from the line as read, not from the text shown.
        switch (manual::line_kind(line)) {
        case manual::LineKind::heading: text_colours(g.colour_red, g.colour_occupied); break;
        case manual::LineKind::emphasised: text_colours(g.colour_occupied, g.colour_rest); break;
        case manual::LineKind::plain: text_colours(g.colour_black, g.colour_rest); break;
        }
        print_line(2, row++, shown);
    }
    draw_window_frame();
}

void show_simulation_tab()
{
    double total_delay = 0;
    // The history counts from 1; an empty one gives a total of 0.
    for (long k = 1; k <= static_cast<long>(g.hist_size); ++k) total_delay += g.hist_delay[k];
    text_colours(g.colour_white, g.colour_rest);
    print_line(2, 35, std::string(station().total_delay_text) + number_text(total_delay) + " minuten.");
    print_line(2, 41, "U kunt kiezen voor het volgende:");
    print_line(2, 43, "- Realistische    route-indicatie (komt pas als sein veilig komt).");
    print_line(2, 44, "- Overzichtelijke route-indicatie (komt direct na instellen rijweg).");
    print_line(2, 46, "klik op de knop voor Uw keuze.");
    print_line(2, 48, "U kunt pas van optie wisselen als ALLE seinen 'GRIJS' zijn!");
    // This row has two colours, so it is printed in two parts and only the second one ends the
    // line.
    plat::locate(2, 52);
    plat::print("De route-indicatie is nu ");
    text_colours(g.colour_black_alt, g.colour_rest);
    plat::print(g.route_indication_text + "\n");
    text_colours(g.colour_white, g.colour_rest);
    print_line(2, 54, g.approach_text);
    print_line(2, 56, g.time_mode_text);
    print_line(2, 59, g.plan_tracks_text);
    // The same four buttons as in the `options` table of click_option_buttons(); a new option has
    // to be added in both places.
    for (double k : {12.0, 18.0, 19.0, 20.0}) draw_button(k);
}

}  // namespace sim
