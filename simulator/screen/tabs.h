/** @file tabs.h The lower window's six tabs: the tab bar, and the Verhinderingen, Storingen, Help and Simulatie tabs. */
#pragma once

namespace sim {

/** Sets the text colour and the text background for the next texts. */
void text_colours(double text, double background);
/** Fills the box (x1, y1)-(x2, y2) in `colour`. */
void fill_area(double colour, int x1, int y1, int x2, int y2);
/** Gives track t's number window the frame colour `colour` and redraws the track (track 0: nothing). */
void set_track_frame(double t, double colour);

/** Redraws the tab bar with the active tab open and draws the active tab's contents completely. */
void show_tabs();

/** The tab whose title in the tab bar contains x, 0 for none. */
double tab_at(double x);
/** A left click on the tab bar at x: the tab under it becomes active, the plan selection is cleared. */
void left_click_tab_bar(double x);
/** A left click at (x, y) on the Verhinderingen, Communicatie, Help or Simulatie tab: beeps where nothing can be
 *  done, confirms the messages, or presses an option button. */
void left_click_tab_contents(double x, double y);

/** Opens the manual text file for the Help tab; a missing or unreadable file leaves the tab empty with a warning. */
void open_manual_file();
/** Closes the manual text file. */
void close_manual_file();

/** Tab 2: the signals with a prohibition toward them and from them. */
void show_prohibitions_tab();
/** Tab 3: advice on a stuck interlocking, the clock and the button "AFDELING STURING". */
void show_faults_tab();
/** Tab 5: one page of 25 manual lines. The page shown is the one `help_first_line` asks for: a raised value
 *  reads the next 25 lines on from the file, the same value shows the same page again. */
void show_help_tab();
/** Tab 6: the total delay of the history and the options with their buttons. */
void show_simulation_tab();

}  // namespace sim
