/** @file process_plan_tab_test.cpp The Procesplan tab: row layout, colours, delays, compaction, arrows, ready
 *  markers, the lit tracks, and the actions of the plan-page buttons. */
#include <gtest/gtest.h>

#include <vector>

#include "operations_fixture.h"
#include "screen/process_plan_tab.h"
#include "model/state.h"

using namespace simtest;
using sim::g;

namespace {

// Drives sim::show_process_plan() against plan lines built by hand and checks what it leaves on
// the text screen and in the shared state g. A test writes plan, history and track fields, runs
// the redraw and reads cells back with text_at and cell_colours. One redraw does several jobs: it
// closes gaps, works out delays, colours rows and tracks and carries out a pressed button. A
// second redraw starts from what the first one changed, so the order of the calls is part of each
// check.
class PlanTabTest : public OperationsTest {
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        show_plan_tab_on_empty_timetable();
    }
    // Holds the button for one redraw only. The flag is cleared by hand afterwards, so a later
    // redraw in the same test cannot repeat the action. Checks after press() see the result of the
    // action and of the rest of that redraw, such as a closed gap.
    static void press(int button)
    {
        g.button_down[button] = 1;
        sim::show_process_plan();
        g.button_down[button] = 0;
    }
};

TEST_F(PlanTabTest, RowLayoutAndColours)
{
    // Times are hour times 100 plus minutes, so 1005 is 10:05. Against a plan time of 955 that is
    // 10 minutes late, not the 50 that subtracting the raw numbers would give.
    g.sim_clock = 1005;
    plan(1, 1234, 1, 1000, 30, 13);
    // Overwrites the plan time that plan() fills in. The delay test below gets 10 minutes at 10:10
    // without setting one, so plan() starts it at the set time.
    g.plan_time[1] = 955;
    g.plan_k_flag[1] = 1;
    g.plan_composition_name[1] = "SGM3";
    g.plan_remark[1] = ">123456";
    sim::show_process_plan();
    // Coordinates are column, then row, and on the first page plan line k stands on row 40 + k.
    // The string starts at column 2, which puts the action letter on column 9 and the delay on
    // columns 17 to 20, the cells the other tests read.
    EXPECT_EQ(text_at(2, 41, 60), "  1234 V 09:55 +10 10:00 30  13  k  SGM3        >123456     ");
    EXPECT_EQ(cell_colours(4, 41), std::make_pair(int(g.colour_red), int(g.colour_black))) << "overdue line";
    EXPECT_EQ(g.plan_delay[1], 10);

    g.sim_clock = 955;
    // Cleared by hand, so that the 10 from the first redraw cannot be what fills the delay field.
    g.plan_delay[1] = 0;
    sim::show_process_plan();
    EXPECT_EQ(text_at(17, 41, 4), "    ") << "no delay: four blanks";
}

TEST_F(PlanTabTest, DelayInMinutes)
{
    // The minutes have to be counted across the hour: 13:50 to 15:10 is 910 - 830 = 80, where the
    // raw numbers differ by 160, and 9:05 to 12:00 is 720 - 545 = 175. Equal times give 0.
    const struct {
        double plan_time, clock, delay;
    } cases[] = {{955, 1005, 10}, {1350, 1510, 80}, {1420, 1421, 1}, {905, 1200, 175}, {2359, 2359, 0}};
    for (const auto& c : cases) EXPECT_EQ(sim::plan_delay_minutes(c.plan_time, c.clock), c.delay) << c.plan_time;

    // The delay stays once the train is on its to track, and is not computed before the plan time.
    plan(1, 1234, 1, 1000, 30, 13);
    g.sim_clock = 1010;
    sim::show_process_plan();
    EXPECT_EQ(g.plan_delay[1], 10);
    // With train 1234 on to track 13 the delay is frozen. Worked out again at 10:30 it would be
    // 30, so the 10 shows that the old value was kept.
    g.track_train_number[13] = 1234;
    g.sim_clock = 1030;
    sim::show_process_plan();
    EXPECT_EQ(g.plan_delay[1], 10);
    EXPECT_EQ(text_at(17, 41, 4), "+10 ");
    // The train is off its to track again and the delay is cleared, so it is worked out afresh:
    // 10:00 to 13:50 is 230 minutes. The sign and three digits fill all four cells of the field.
    g.sim_clock = 1350;
    g.plan_delay[1] = 0;
    g.track_train_number[13] = 0;
    sim::show_process_plan();
    EXPECT_EQ(text_at(17, 41, 4), "+230") << "three digits take column 20";
}

TEST_F(PlanTabTest, ColoursBySetTimeAndSelection)
{
    g.sim_clock = 1000;
    plan(1, 1, 1, 950, 20, 21);   // earlier
    plan(2, 2, 1, 1000, 20, 21);  // due now
    plan(3, 3, 1, 1010, 20, 21);  // later
    plan(4, 2, 1, 950, 20, 21);   // same train as line 2, earlier, after it
    plan(5, 4, 1, 950, 20, 21);
    plan(6, 4, 1, 1000, 20, 21);
    const int black = g.colour_black;
    struct Case {
        double selected;
        int line;
        int text, background;
    };
    const Case cases[] = {
        {0, 1, int(g.colour_red), black},        {0, 2, int(g.colour_occupied), black},
        {0, 3, int(g.colour_white), black},      {1, 1, int(g.colour_white), int(g.colour_red)},
        {2, 2, int(g.colour_occupied), int(g.colour_rest)}, {3, 3, int(g.colour_white), int(g.colour_rest)},
        {2, 4, int(g.colour_route), black},      {4, 2, int(g.colour_yellow_blink), black},
        {6, 5, int(g.colour_red_blink), black},  {5, 6, int(g.colour_route), black},
    };
    // The plan is not rebuilt between cases. Only the selection changes, so each redraw also has
    // to replace the colours left by the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << " line " << c.line);
        g.selected_plan_line = c.selected;
        sim::show_process_plan();
        EXPECT_EQ(cell_colours(9, 40 + c.line), std::make_pair(c.text, c.background));
    }
}

TEST_F(PlanTabTest, CompactionClosesOneGapPerCall)
{
    for (int k = 1; k <= 6; ++k) plan(k, 100 + k, 1, 1100, 20, 21);
    g.plan_train[3] = g.plan_train[4] = 0;
    g.hist_train[1] = 0;
    g.hist_train[2] = 55;
    sim::show_process_plan();
    EXPECT_EQ(g.plan_train[3], 0) << "one empty line remains at 3";
    EXPECT_EQ(g.plan_train[4], 105);
    EXPECT_EQ(g.hist_train[1], 55);
    sim::show_process_plan();
    EXPECT_EQ(g.plan_train[3], 105);
    EXPECT_EQ(g.plan_train[4], 106);
}

TEST_F(PlanTabTest, AnEmptiedFirstLineDoesNotRestartTheTimetable)
{
    // The timetable holds the plan's own trains; a fresh reading would put them all back from line 1.
    write_file("rooster.txt", "101,4,1100,1100,45,20,1,120,0\n102,4,1100,1100,45,21,1,120,0\n");
    g.timetable_file_name = "rooster.txt";
    plan(1, 101, 0, 1100, 45, 20);  // admitted already: shown as A
    plan(2, 102, 4, 1100, 45, 21);
    g.plan_train[1] = 0;  // executed: emptied in place
    sim::show_process_plan();
    EXPECT_EQ(g.plan_train[1], 102) << "the gap closed";
    EXPECT_EQ(g.plan_train[2], 0) << "nothing read back in";
    sim::show_process_plan();
    EXPECT_EQ(g.plan_train[1], 102);
}

TEST_F(PlanTabTest, ScrollArrowsAndTheLastLine)
{
    const int last = static_cast<int>(g.plan_size);
    for (int k = 1; k <= last; ++k) plan(k, k, 1, 1100, 20, 21);
    sim::show_process_plan();
    EXPECT_EQ(cell_colours(61, 41).first, -1) << "no up arrow on the first page";
    EXPECT_EQ(cell_colours(61, 59).first, g.colour_white);
    // The page has 19 rows, 41 to 59. With last - 19 on the top row, the bottom row shows last -
    // 19 + 18 = last - 1.
    g.first_plan_row = last - 19;
    sim::show_process_plan();
    EXPECT_EQ(cell_colours(61, 41).first, g.colour_yellow_blink);
    EXPECT_EQ(cell_colours(61, 59).first, g.colour_red) << "the end of the window";
    EXPECT_EQ(text_at(2, 59, 6), "    " + std::to_string(last - 1)) << "the last line is never shown";
}

TEST_F(PlanTabTest, ReadyMarkerAcknowledgedBySelecting)
{
    plan(1, 1234, 0, 1100, 20, 21);
    g.plan_ready_flag[1] = 1;
    sim::show_process_plan();
    EXPECT_EQ(cell_colours(9, 41), std::make_pair(int(g.colour_black), int(g.colour_yellow_blink)));
    // Selecting a line whose marker is up only acknowledges the marker: the flag drops and the
    // selection is taken back within the same redraw, so the line does not stay selected.
    g.selected_plan_line = 1;
    sim::show_process_plan();
    EXPECT_EQ(g.plan_ready_flag[1], 0);
    EXPECT_EQ(g.selected_plan_line, 0);
    EXPECT_EQ(g.ready_ack_latch, 0);
}

TEST_F(PlanTabTest, LightsTheTracksOfTheSelectedLine)
{
    plan(1, 1234, 1, 1100, 20, 21);
    plan(2, 5678, 1, 1100, 22, 23);
    g.track_train_number[20] = 1234;
    g.selected_plan_line = 1;
    sim::show_process_plan();
    EXPECT_EQ(g.track_colour[20], g.colour_route) << "its train is there";
    EXPECT_EQ(g.track_colour[21], g.colour_occupied);
    // Moving the selection must also put the tracks of the line left behind back to the rest
    // colour, although that line is still in the plan.
    g.selected_plan_line = 2;
    sim::show_process_plan();
    EXPECT_EQ(g.track_colour[22], g.colour_white_blink) << "its train is not there yet";
    EXPECT_EQ(g.track_colour[20], g.colour_rest);
    EXPECT_EQ(g.track_colour[21], g.colour_rest);
    g.selected_plan_line = 0;
    sim::show_process_plan();
    EXPECT_EQ(g.track_colour[22], g.colour_rest);
    EXPECT_EQ(g.track_colour[23], g.colour_rest);
}

TEST_F(PlanTabTest, DepartureBookkeeping)
{
    plan(1, 1234, 2, 1100, 20, 21);
    // Differs from the set time of 1100, so the check shows which of the two is noted on the from
    // track.
    g.plan_time[1] = 1058;
    g.track_train_number[20] = 1234;
    sim::show_process_plan();
    EXPECT_EQ(g.track_departure_time[20], 1058);
    EXPECT_EQ(g.track_destination[20], 21);
    // A history line of another action clears the time noted for its train.
    g.plan_train[1] = 0;
    g.hist_train[1] = 1234;
    g.hist_action[1] = 3;
    g.hist_from_track[1] = 20;
    sim::show_process_plan();
    EXPECT_EQ(g.track_departure_time[20], 0);
}

TEST_F(PlanTabTest, CopyLine)
{
    const int last = static_cast<int>(g.plan_size);
    for (int k = 1; k <= last; ++k) plan(k, k, 1, 1100, 20, 21);
    g.plan_delay[5] = 7;
    g.selected_plan_line = 5;
    // Before the press line k holds train k. Afterwards the trains run 1 to 5, 5, 6 and so on up
    // to last - 1: the copy goes in below its original and pushes the rest down one line.
    press(2);
    EXPECT_EQ(g.plan_train[6], 5);
    EXPECT_EQ(g.plan_action[6], 3) << "the copy is an R line";
    EXPECT_EQ(g.plan_delay[6], 0);
    EXPECT_EQ(g.plan_train[7], 6);
    EXPECT_EQ(g.plan_train[last], last - 1) << "the last line dropped out";
    EXPECT_EQ(g.selected_plan_line, 0);

    // The last line has no place for its copy; an empty line is not copied.
    g.selected_plan_line = last;
    press(2);
    EXPECT_EQ(g.plan_train[last], last - 1);
    EXPECT_EQ(g.selected_plan_line, last) << "nothing copied, the selection stays";
    g.plan_train[3] = 0;
    g.selected_plan_line = 3;
    press(2);
    EXPECT_EQ(g.plan_train[3], 4) << "the empty line was closed, not copied";
    EXPECT_EQ(g.plan_train[4], 5);
    EXPECT_EQ(g.plan_train[5], 5);
    EXPECT_EQ(g.plan_train[6], 6);
}

TEST_F(PlanTabTest, LineToHistory)
{
    for (int k = 1; k <= 6; ++k) g.hist_train[k] = 900 + k;
    plan(1, 1234, 1, 1100, 20, 21);
    plan(2, 2345, 4, 1100, 7, 21);   // not yet on the panel
    plan(3, 3456, 3, 1100, 24, 21);  // a depot line
    g.selected_plan_line = 1;
    press(3);
    EXPECT_EQ(g.hist_train[1], 1234);
    EXPECT_EQ(g.hist_train[6], 905) << "the oldest dropped out";
    EXPECT_EQ(g.plan_train[1], 2345) << "the gap closed in the same redraw";
    // Line 1 is now the train not yet on the panel, line 2 the depot line: refused where there are depots.
    const std::vector<double> refused = station_a_build() ? std::vector<double>{1, 2} : std::vector<double>{1};
    for (double line : refused) {
        g.selected_plan_line = line;
        press(3);
        EXPECT_EQ(g.selected_plan_line, line) << "refused; the selection stays";
        EXPECT_EQ(g.hist_train[1], 1234);
    }
    // An empty selected line is not moved: the history keeps its lines.
    g.plan_train[5] = 0;
    // Moving this line would put a train number of 0 at the head of the history, in front of 1234.
    g.selected_plan_line = 5;
    press(3);
    EXPECT_EQ(g.hist_train[1], 1234);
}

TEST_F(PlanTabTest, SplitAndCombine)
{
    // Button 6 splits and button 5 combines. The expected kind is 3 when the part count changed
    // and 2 when the request was refused, in which case parts_after equals parts_before.
    struct Case {
        int button;
        double track, parts_before, parts_after, kind;
        std::string text;
    };
    // Trains are split and combined on tracks 11 to 42 in station A (7 to 18 in station B); the fixture names
    // every track by its number.
    const int first = sim::station().split_first_track, last = sim::station().split_last_track;
    const std::string on_first = "Op spoor " + std::to_string(first), on_inner = "Op spoor " + std::to_string(last - 3);
    std::vector<Case> cases = {
        {6, double(first), 1, 2, 3, on_first + " is trein 4321 gesplitst. Er staan nu 2 delen."},
        {6, double(first), 0, 0, 2, on_first + " staat geen trein!"},
        {6, double(first - 1), 1, 1, 2, "Op dit spoor kunt U niet splitsen!"},
        {6, double(last + 1), 1, 1, 2, "Op dit spoor kunt U niet splitsen!"},
        {5, double(last - 3), 3, 2, 3, on_inner + " is trein 4321 gecombineerd. Er staan nu 2 delen."},
        {5, double(last - 3), 1, 1, 2, on_inner + " staat alleen trein 4321!"},
        {5, double(last - 3), 0, 0, 2, on_inner + " staat geen trein!"},
        {5, 5, 2, 2, 2, "Op dit spoor kunt U niet combineren!"},  // below the split tracks of both stations
    };
    // Station A reports one part left in the singular (station B always in the plural).
    if (station_a_build())
        cases.push_back(
            {5, double(last - 3), 2, 1, 3, on_inner + " is trein 4321 gecombineerd. Er staat nu nog 1 deel."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g.selected_track = c.track;
        // Lit beforehand so that the return to the rest colour shows; it is expected after a
        // refusal as well as after a success.
        g.track_colour[c.track] = g.colour_green_blink;
        g.track_part_count[c.track] = c.parts_before;
        g.track_train_number[c.track] = 4321;
        press(c.button);
        EXPECT_EQ(g.track_part_count[c.track], c.parts_after);
        EXPECT_EQ(g.message_kind, c.kind);
        EXPECT_EQ(g.message_text, c.text);
        EXPECT_EQ(g.selected_track, 0);
        EXPECT_EQ(g.track_colour[c.track], g.colour_rest);
        g.track_part_count[c.track] = 0;
    }
}

TEST_F(PlanTabTest, EditPageOpensOnlyForAVisibleLine)
{
    for (int k = 1; k <= 30; ++k) plan(k, k, 1, 1100, 20, 21);
    g.selected_plan_line = 25;
    press(1);
    EXPECT_EQ(g.plan_button_page, 0);
    EXPECT_EQ(g.message_text, "Actieve regel is niet zichtbaar!");
    g.selected_plan_line = 19;
    press(1);
    EXPECT_EQ(g.plan_button_page, 1);
    EXPECT_EQ(g.edit_plan_line, 19);
    EXPECT_EQ(g.plan_button_page_drawn, 1);
    // Back to the plan page abandons unfinished edits, a plan train number among them.
    g.plan_number_edit = 1;
    g.new_plan_number_text = "12";
    g.route_edit_mode = 2;
    g.edit_route_from = 30;
    g.track_colour[30] = g.colour_white;
    press(7);
    EXPECT_EQ(g.plan_button_page, 0);
    EXPECT_EQ(g.plan_number_edit, 0);
    EXPECT_EQ(g.new_plan_number_text, "");
    EXPECT_EQ(g.route_edit_mode, 0);
    EXPECT_EQ(g.edit_route_from, 0);
    EXPECT_EQ(g.track_colour[30], g.colour_rest);
}

TEST_F(PlanTabTest, EditButtonsAreHandedToTheMainLoop)
{
    g.plan_button_page = 1;
    // On page 1 the redraw does not carry out the buttons itself but leaves one number in
    // edit_button_pending.
    g.button_down[13] = g.button_down[15] = 1;
    sim::show_process_plan();
    EXPECT_EQ(g.edit_button_pending, 13) << "13 wins over 15";
    // Buttons 13 and 15 are still down, so 14 wins over both: the precedence is 14, 13, 15 and not
    // the order of the numbers.
    g.button_down[14] = 1;
    sim::show_process_plan();
    EXPECT_EQ(g.edit_button_pending, 14);
}

}  // namespace
