/** @file route_command_test.cpp The two-click route command, prohibitions on signals and the control department. */
#include <gtest/gtest.h>

#include <string>

#include "interlocking/control_department.h"
#include "interlocking_fixture.h"
#include "interlocking/interlocking_rules.h"
#include "program/keyboard.h"
#include "screen/message_line.h"
#include "platform.h"
#include "interlocking/prohibitions.h"
#include "interlocking/route_command.h"
#include "interlocking/route_request.h"
#include "script.h"
#include "model/state.h"

namespace {

using sim::g;

// Checks the operator's commands to the interlocking: the two track clicks with a route command
// mode, prohibitions put on a signal, and the control department, which holds signals and switch
// ends for a set time. Commands arrive as fields of g, such as clicked_track and
// route_command_mode, which the called function reads and resets when the command is done or
// refused. The mode may therefore come before the clicks or after them. In the layout used here
// track 2 is B, track 6 is F, and signal 4 starts the route from B to F.
class RouteCommandTest : public simtest::InterlockingTest {
protected:
    // Stands for one click on a track followed by one pass of the click handling. The handler
    // keeps the chosen tracks in g, so two calls in a row build up a start and a destination.
    static void click(double track)
    {
        g.clicked_track = track;
        sim::process_route_click();
    }
};

TEST_F(RouteCommandTest, TwoClicksThenAModeSetTheRoute)
{
    click(2);
    EXPECT_EQ(g.selected_track, 2);
    EXPECT_EQ(g.track_colour[2], g.colour_route);
    click(6);
    EXPECT_EQ(g.destination_track, 6);
    EXPECT_EQ(g.track_colour[6], g.colour_occupied);
    EXPECT_EQ(g.route_ready, 1);
    click(9);  // a third click changes nothing
    EXPECT_EQ(g.destination_track, 6);
    EXPECT_EQ(g.signal_activated[4], 0) << "no mode chosen yet";

    // Writing the mode sets nothing by itself. The waiting pair 2 to 6 is carried out by the next
    // pass, which then clears the tracks, the mode and its label for the next command.
    g.route_command_mode = 1;
    sim::process_route_click();  // as the main loop does on the next pass
    EXPECT_EQ(g.signal_activated[4], 1);
    EXPECT_EQ(g.signal_occupied_entry[4], 0);
    EXPECT_EQ(g.track_colour[2], g.colour_rest);
    EXPECT_EQ(g.track_colour[6], g.colour_rest);
    EXPECT_EQ(g.selected_track, 0);
    EXPECT_EQ(g.destination_track, 0);
    EXPECT_EQ(g.route_ready, 0);
    EXPECT_EQ(g.route_command_mode, 0);
    EXPECT_EQ(g.route_command_label, "");
}

TEST_F(RouteCommandTest, ModeTwoSetsARouteIntoAnOccupiedTrack)
{
    // With the mode chosen first, the second click sets the route at once. The lasting mark is
    // signal_occupied_entry on the start signal; route_into_occupied is back at 0, so it does not
    // carry over to a later route.
    g.route_command_mode = 2;
    sim::show_route_command_mode();
    EXPECT_EQ(g.route_command_label, "bezet spoor");
    click(2);
    click(6);
    EXPECT_EQ(g.signal_occupied_entry[4], 1);
    EXPECT_EQ(g.route_into_occupied, 0);
}

TEST_F(RouteCommandTest, ModeThreeRevokesEveryRouteFromTheClickedTrack)
{
    // Two routes start from track 6, at signals 11 and 12, and each pays 10, hence the 20 in the
    // salary check. Mode 3 needs only the start track and charges the penalty once for each route
    // revoked.
    sim::request_route(6, 2);   // from F's low side
    sim::request_route(6, 7);   // from F's high side
    g.route_command_mode = 3;
    sim::show_route_command_mode();
    EXPECT_EQ(g.route_command_label, " herroepen ");
    click(6);
    EXPECT_EQ(g.signal_activated[11], 0);
    EXPECT_EQ(g.signal_activated[12], 0);
    EXPECT_EQ(g.salary, 20 - 2 * sim::interlocking_rules().revoke_penalty);
    EXPECT_EQ(g.selected_track, 0);
    EXPECT_EQ(g.route_command_mode, 0);
    EXPECT_EQ(g.track_colour[6], g.colour_rest);

    g.route_command_mode = 3;
    click(2);  // no route from B: the track is lit and unlit, the mode box emptied
    EXPECT_EQ(g.selected_track, 0);
    EXPECT_EQ(g.track_colour[2], g.colour_rest);
    EXPECT_EQ(g.route_command_label, "");
    EXPECT_EQ(g.error_kind, 0);
}

TEST_F(RouteCommandTest, RefusedWhileTheControlDepartmentWorks)
{
    // State 2 means that the work is going on. The refusal also drops the clicked tracks and the
    // mode, so the command has to be given again from the start later.
    g.control_dept_state = 2;
    g.route_command_mode = 1;
    click(2);
    click(6);
    EXPECT_EQ(g.message_kind, 2);
    EXPECT_EQ(g.message_text, "PAS OP: Afdeling Sturing werkt aan de beveiliging!");
    EXPECT_EQ(g.signal_activated[4], 0);
    EXPECT_EQ(g.selected_track, 0);
    EXPECT_EQ(g.route_command_mode, 0);
}

TEST_F(RouteCommandTest, ProhibitionPromptEndsTheRouteMode)
{
    g.route_command_mode = 1;
    sim::show_route_command_mode();
    g.prompt_kind = 3;
    // Drawing the prompt is what ends the route command mode, so one operator command does not
    // stay armed behind another.
    sim::show_prompt_line();
    EXPECT_EQ(g.route_command_mode, 0);
    EXPECT_EQ(g.route_command_label, "");
}

TEST_F(RouteCommandTest, FunctionKeysChooseTheModes)
{
    // Takes the path of a real key: the name becomes the key's text in g.key_text and
    // dispatch_key() acts on it.
    const auto press = [](const char* name) {
        g.key_text = plat::script::key_text(name);
        sim::dispatch_key();
    };
    press("F3");
    EXPECT_EQ(g.route_command_mode, 3);
    EXPECT_EQ(g.route_command_label, " herroepen ");
    press("F6");
    EXPECT_EQ(g.prohibition_mode, 2);
    EXPECT_EQ(g.route_command_mode, 0) << "a prohibition mode ends the route command mode";
    EXPECT_EQ(g.route_command_label, "");
    press("F1");
    EXPECT_EQ(g.route_command_mode, 1);
    EXPECT_EQ(g.route_command_label, "  normaal  ");
    EXPECT_EQ(g.prohibition_mode, 2) << "a route command mode leaves the prohibition mode";
    press("F5");
    EXPECT_EQ(g.prohibition_mode, 1);
    press("F2");
    EXPECT_EQ(g.route_command_mode, 2);
    EXPECT_EQ(g.route_command_label, "bezet spoor");
}

using simtest::ProhibitionTest;

TEST_F(ProhibitionTest, PutOnAndTakeOff)
{
    for (const double mode : {1.0, 2.0}) {
        SCOPED_TRACE(mode);
        fresh();
        // Mode 1 works on the toward field and mode 2 on the from field. Either one is enough to
        // refuse a route that starts at the signal.
        sim::RealTable& field = mode == 1 ? g.signal_prohibit_toward : g.signal_prohibit_from;
        g.prohibition_mode = mode;
        g.clicked_signal = 4;
        sim::toggle_signal_prohibition();
        EXPECT_EQ(field[4], 1);
        EXPECT_EQ(g.message_text, "Bij sein 104 is een verhindering aangebracht.");
        EXPECT_EQ(g.prohibition_mode, 0);
        EXPECT_EQ(g.clicked_signal, 0);
        sim::request_route(2, 6);
        EXPECT_EQ(g.error_text, "Rijweg van spoor B naar spoor F is verhinderd!");

        // Putting the prohibition on has ended the mode and cleared the clicked signal, so both
        // are given again. The same call then takes the prohibition off. Signal 4 appears as 104
        // in the messages.
        g.prohibition_mode = mode;
        g.clicked_signal = 4;
        sim::toggle_signal_prohibition();
        EXPECT_EQ(field[4], 0);
        EXPECT_EQ(g.message_text, "Bij sein 104 is een verhindering verwijderd.");
    }
}

class ControlDepartmentTest : public simtest::InterlockingTest {};

TEST_F(ControlDepartmentTest, HoldsEverythingFor132SecondsThenClearsEveryHold)
{
    // Holds are counters: the department adds 1 and makes this one 4. At the end it is set to 0
    // and not back to 3.
    g.signal_hold[7] = 3;  // a hold of other origin
    g.control_dept_state = 1;
    const double start = plat::clock_ms();
    sim::control_department_work();
    EXPECT_EQ(g.control_dept_state, 2);
    EXPECT_EQ(g.control_dept_end_time, start + 132000);
    EXPECT_EQ(g.message_kind, 3);
    EXPECT_EQ(g.message_text, "Afdeling Sturing gaat aan 't werk. Wacht nog 132 seconden!");
    EXPECT_EQ(g.signal_hold[1], 1);
    EXPECT_EQ(g.signal_hold[7], 4);
    EXPECT_EQ(g.switch_hold[82], 1);
    // This request is stopped by the holds on the switch ends and not by a look at the
    // department's state.
    sim::request_route(2, 6);
    EXPECT_EQ(g.error_text, "Rijweg van B naar F kan niet. Conflict bij wissel w4") << "no switch end can be thrown";

    run_clock_past(start + 131000);
    sim::control_department_work();
    EXPECT_EQ(g.control_dept_state, 2);
    run_clock_past(start + 132000);
    sim::control_department_work();
    EXPECT_EQ(g.control_dept_state, 0);
    EXPECT_EQ(g.control_dept_end_time, 0);
    for (int s = 1; s <= 65; ++s) EXPECT_EQ(g.signal_hold[s], 0) << s;
    for (int e = 1; e <= 82; ++e) EXPECT_EQ(g.switch_hold[e], 0) << e;
}

TEST_F(ControlDepartmentTest, RefusedWhileASignalIsInUse)
{
    sim::request_route(2, 6);
    // State 1 asks for the work to begin. With a signal in use it goes straight back to 0, before
    // a hold is placed on switch end 9.
    g.control_dept_state = 1;
    sim::control_department_work();
    EXPECT_EQ(g.control_dept_state, 0);
    EXPECT_EQ(g.message_kind, 2);
    EXPECT_EQ(g.message_text, "Er zijn nog seinen geactiveerd of uit de stand 'stop'!");
    EXPECT_EQ(g.switch_hold[9], 0);
}

TEST_F(ControlDepartmentTest, RouteSetDuringTheWorkEndsItWithTheHoldsCleared)
{
    g.control_dept_state = 1;
    sim::control_department_work();
    g.signal_activated[4] = 1;  // set by a way that does not ask the department
    // Here the holds of the first call are already in place, so ending the work early must also
    // take them off.
    sim::control_department_work();
    EXPECT_EQ(g.control_dept_state, 0);
    EXPECT_EQ(g.control_dept_end_time, 0);
    EXPECT_EQ(g.message_text, "Er zijn nog seinen geactiveerd of uit de stand 'stop'!");
    EXPECT_EQ(g.signal_hold[1], 0);
    EXPECT_EQ(g.switch_hold[1], 0);
}

TEST_F(ControlDepartmentTest, ButtonStartsTheWorkOrTellsTheSecondsLeft)
{
    g.button_count = 20;
    for (sim::RealTable* t : {&g.button_x, &g.button_y, &g.button_down, &g.button_page, &g.button_tab}) t->dim(20);
    g.button_label.dim(20);
    // The button's corner is at 470, 300. A click at x = 470 misses, since x has to be greater
    // than the edge; 480 with y = 310 hits, and y = 331 is too low.
    g.button_x[11] = 470;
    g.button_y[11] = 300;
    g.active_tab = 3;
    sim::click_control_department_button(470, 310);
    EXPECT_EQ(g.control_dept_state, 0) << "at or left of the button's edge only beeps";
    sim::click_control_department_button(480, 331);
    EXPECT_EQ(g.control_dept_state, 0) << "below the button";
    sim::click_control_department_button(480, 310);
    EXPECT_EQ(g.control_dept_state, 2);
    EXPECT_EQ(g.button_down[11], 1);
    g.button_down[11] = 0;
    // Of the 132 seconds a little over 10.5 have gone, which leaves just under 121.5; the notice
    // gives whole seconds, 121.
    run_clock_past(plat::clock_ms() + 10500);
    sim::click_control_department_button(480, 310);
    EXPECT_EQ(g.message_kind, 2);
    EXPECT_EQ(g.message_text, "Storing wordt al verholpen. Wacht nog 121 seconden!");
}

}  // namespace
