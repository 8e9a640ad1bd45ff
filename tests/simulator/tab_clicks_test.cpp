/** @file tab_clicks_test.cpp Left clicks on the tab bar, the plan and history rows, the plan-page buttons and the
 *  buttons of the Communicatie and Simulatie tabs. */
#include <gtest/gtest.h>

#include "operations_fixture.h"
#include "screen/process_plan_tab.h"
#include "model/state.h"
#include "screen/tabs.h"

using namespace simtest;
using sim::g;

namespace {

// Clicks at fixed pixel positions go straight to the click handlers, and the tests then read the
// shared state g to see what was selected, pressed or changed. The set-up fills 30 plan lines
// (trains 101 to 130) and four history lines (901 to 904) and puts the buttons on tab 1, except
// buttons 10 and 20, which get a place on tabs 4 and 6. A beep is recognised by the time it takes
// on plat's clock.
class ClickTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        show_plan_tab_on_empty_timetable();
        for (int k = 1; k <= 30; ++k) plan(k, 100 + k, 1, 1100, 20, 21);
        for (int h = 1; h <= 4; ++h) g.hist_train[h] = 900 + h;
        for (int k = 1; k <= 20; ++k) g.button_tab[k] = 1;
        g.button_page[7] = g.button_page[13] = g.button_page[14] = g.button_page[15] = 1;
        g.button_x[10] = 250;
        g.button_y[10] = 450;
        g.button_tab[10] = 4;
        g.button_x[20] = 470;
        g.button_y[20] = 460;
        g.button_tab[20] = 6;
    }
};

TEST_F(ClickTest, PlanRowsMapToHistoryAndPlanLines)
{
    g.first_plan_row = 5;
    struct Case {
        double y, history, plan;
    };
    const Case cases[] = {
        {272, 5, 0} /* empty history line 5 */, {280, 4, 0}, {311, 1, 0}, {312, 0, 0} /* the divider */,
        {320, 0, 5},                            {327, 0, 5}, {471, 0, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // No case expects 99, so a selection that leaves the plan line unwritten is noticed, also
        // where 0 is expected.
        g.selected_plan_line = 99;
        sim::select_plan_row(sim::plan_row_at(c.y));
        EXPECT_EQ(g.selected_history_line, c.history == 5 ? 0 : c.history);
        EXPECT_EQ(g.selected_plan_line, c.plan);
    }
    EXPECT_EQ(sim::plan_row_at(271), 0);
    EXPECT_EQ(sim::plan_row_at(472), 0);
}

TEST_F(ClickTest, LeftClickSelectsARowOrBeepsOnTheEditPage)
{
    sim::left_click_plan_tab(100, 320);
    EXPECT_EQ(g.selected_plan_line, 1);
    EXPECT_EQ(cell_colours(9, 41), std::make_pair(int(g.colour_white), int(g.colour_rest))) << "selected: grey band";
    g.plan_button_page = 1;
    const double before = plat::clock_ms();
    sim::left_click_plan_tab(100, 336);
    EXPECT_EQ(g.selected_plan_line, 1);
    EXPECT_GE(plat::clock_ms() - before, plat::tick_ms - 0.5) << "beep";
    // With page 0 back, the state of the control department is the only thing left that holds the
    // click back.
    g.plan_button_page = 0;
    g.control_dept_state = 2;
    sim::left_click_plan_tab(100, 336);
    EXPECT_EQ(g.selected_plan_line, 1) << "nothing while the control department works";
}

TEST_F(ClickTest, ButtonClickPerformsItsAction)
{
    g.selected_plan_line = 2;
    sim::left_click_plan_tab(500, 290);  // button 2 at y 285
    EXPECT_EQ(g.button_down[2], 1);
    EXPECT_EQ(g.plan_train[3], 102) << "the copy";
    EXPECT_EQ(g.plan_action[3], 3);
    sim::left_click_plan_tab(500, 300);  // between buttons 2 and 3: no button
    EXPECT_EQ(g.plan_train[4], 103);
    g.button_tab[3] = 3;
    g.selected_plan_line = 4;
    sim::left_click_plan_tab(500, 310);
    EXPECT_EQ(g.button_down[3], 0) << "a button of another tab is not pressed";
}

TEST_F(ClickTest, TabBarSelectsByTitleZone)
{
    g.selected_plan_line = 4;
    sim::left_click_tab_bar(425);
    EXPECT_EQ(g.active_tab, 1) << "between titles: no tab";
    // A click that opens no tab still clears the selected plan line, here from 4 to 0.
    EXPECT_EQ(g.selected_plan_line, 0);
    const struct {
        double x, tab;
    } cases[] = {{2, 1}, {96, 1}, {97, 2}, {222, 2}, {223, 3}, {311, 4}, {426, 5}, {471, 5}, {472, 6}, {630, 6},
                 {631, 0}, {1, 0}};
    for (const auto& c : cases) EXPECT_EQ(sim::tab_at(c.x), c.tab) << c.x;
}

TEST_F(ClickTest, ConfirmAndOptionButtons)
{
    g.active_tab = 4;
    g.comm_state = 3;
    g.comm_unread[1] = 1;
    const double before = plat::clock_ms();
    sim::left_click_tab_contents(250, 100);
    EXPECT_GE(plat::clock_ms() - before, plat::tick_ms - 0.5) << "at or left of the button: beep";
    EXPECT_EQ(g.comm_state, 3);
    sim::left_click_tab_contents(260, 455);
    EXPECT_EQ(g.comm_state, 0);
    EXPECT_EQ(g.comm_unread[1], 0);

    g.active_tab = 6;
    sim::left_click_tab_contents(480, 465);
    EXPECT_EQ(g.plan_tracks_unlit, 1);
    EXPECT_EQ(g.plan_tracks_text, "Vakken van actieve procesplanregel lichten niet op ");
    sim::left_click_tab_contents(480, 465);
    EXPECT_EQ(g.plan_tracks_unlit, 1) << "held down: the action runs once";
    // The button stays marked as down until something clears the mark, so the test does that by
    // hand; the next click then switches the option back.
    g.button_down[20] = 0;
    sim::left_click_tab_contents(480, 465);
    EXPECT_EQ(g.plan_tracks_text, "Vakken van actieve procesplanregel lichten op      ");
}

}  // namespace
