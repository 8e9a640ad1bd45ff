/** @file operations_keys_test.cpp The keys of the day's operation: plan scrolling, selection, clock nudges, tabs,
 *  colours, label lighting, number entry and the space bar. */
#include <gtest/gtest.h>

#include <string>

#include "program/keyboard.h"
#include "operations_fixture.h"
#include "model/state.h"

using namespace simtest;
using sim::g;

namespace {

class KeysTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        show_plan_tab_on_empty_timetable();
        for (int k = 1; k <= g.plan_size; ++k) plan(k, 100 + k, 1, 1100, 20, 21);
    }
    /** Sends one key; returns whether it beeped (the beep is one tick of the virtual clock). */
    static bool key(const std::string& text)
    {
        // The key goes in through g.key_text, as dispatch_key takes no argument. A beep is seen
        // only as time passing on the virtual clock; the half unit of slack absorbs rounding.
        g.key_text = text;
        const double before = plat::clock_ms();
        sim::dispatch_key();
        return plat::clock_ms() - before >= plat::tick_ms - 0.5;
    }
    // An extended key is two characters, a zero and then the scan code. The string is built from
    // parts because one made from a plain literal would end at the zero.
    static std::string extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
};

TEST_F(KeysTest, PlanScrollingStopsAtBothEndsWithABeep)
{
    struct Case {
        int scan;
        double before, after;
        bool beeps;
    };
    const double last = g.plan_size - 19;  // the last first row: the window shows 19 lines
    // A page is 18 rows: 10 goes to 28 and 30 to 12. A page that would overshoot lands on the end
    // and beeps, as 10 - 18 does by stopping at 1.
    const Case cases[] = {
        {plat::scan::up, 1, 1, true},         {plat::scan::down, 1, 2, false},
        {plat::scan::down, last, last, true}, {plat::scan::page_down, last - 11, last, true},
        {plat::scan::page_down, 10, 28, false}, {plat::scan::page_up, 10, 1, true},
        {plat::scan::page_up, 30, 12, false}, {plat::scan::home, 30, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scan " << c.scan << " from " << c.before);
        g.first_plan_row = c.before;
        EXPECT_EQ(key(extended(c.scan)), c.beeps);
        EXPECT_EQ(g.first_plan_row, c.after);
    }
    // Other tabs and the edit page only beep.
    for (double tab : {2.0, 3.0, 4.0, 6.0}) {
        g.active_tab = tab;
        g.first_plan_row = 10;
        EXPECT_TRUE(key(extended(plat::scan::down)));
        EXPECT_EQ(g.first_plan_row, 10);
    }
    // Back on the plan tab, the button page alone must block the key. Row 10 is left from the last
    // pass of the loop.
    g.active_tab = 1;
    g.plan_button_page = 1;
    EXPECT_TRUE(key(extended(plat::scan::home)));
    EXPECT_EQ(g.first_plan_row, 10);
}

TEST_F(KeysTest, SelectionClockAndTabs)
{
    key("c");
    EXPECT_EQ(g.selected_plan_line, 0);
    g.selected_plan_line = g.plan_size - 1;
    key("v");
    key("v");
    EXPECT_EQ(g.selected_plan_line, g.plan_size) << "not above the plan size";
    g.sim_clock = 1259;
    key("]");
    EXPECT_EQ(g.sim_clock, 1260) << "the tick carries it into the hour";
    g.sim_seconds = 5;
    key(".");
    EXPECT_EQ(g.sim_seconds, 15);
    // The order matters: "P" must leave tab 6, opened by "s" just before, while the small "p"
    // opens tab 1.
    const struct {
        const char* key;
        double tab;
    } tabs[] = {{"g", 2}, {"m", 4}, {"s", 6}, {"P", 6}, {"p", 1}};
    for (const auto& t : tabs) {
        key(t.key);
        EXPECT_EQ(g.active_tab, t.tab) << t.key;
    }
}

TEST_F(KeysTest, LabelLightingAndColourScheme)
{
    g.labels_lit = 1;  // lit at start-up
    key("/");
    EXPECT_EQ(g.labels_lit, 0);
    EXPECT_EQ(plat::palette(4).red, 0);
    EXPECT_EQ(plat::palette(58).red, 20);
    EXPECT_EQ(g.message_text, "Spoor-, seinnummers en wisselverlichting zijn UIT.");
    key("/");
    EXPECT_EQ(plat::palette(4).red, 45);
    EXPECT_EQ(plat::palette(58).red, 63);
    EXPECT_EQ(g.message_kind, 1);
    key("k");
    EXPECT_EQ(g.alt_colours, 1);
    EXPECT_EQ(g.message_text, "dit zijn de alternatieve kleuren.");
    key("k");
    EXPECT_EQ(g.message_text, "Dit zijn de originele kleuren.");
}

TEST_F(KeysTest, SpaceAbandonsEditsAndDigitsGoNowhereAfterwards)
{
    g.edit_plan_line = 3;
    g.plan_number_edit = 1;
    key("4");
    EXPECT_EQ(g.new_plan_number_text, "4");
    g.active_tab = 6;
    g.first_plan_row = 20;
    key(" ");
    EXPECT_EQ(g.active_tab, 1);
    EXPECT_EQ(g.first_plan_row, 1);
    EXPECT_EQ(g.plan_number_edit, 0);
    for (char c : std::string("123456")) key(std::string(1, c));
    EXPECT_EQ(g.plan_train[3], 103) << "later digits do not rewrite the line";
}

TEST_F(KeysTest, RouteCommandModeTakesNoCommandCharacters)
{
    // Outside this mode "s" opens tab 6, so staying on tab 1 shows the character was not taken as
    // a command.
    g.route_command_mode = 1;
    key("s");
    EXPECT_EQ(g.active_tab, 1);
    g.first_plan_row = 5;
    key(extended(plat::scan::home));
    EXPECT_EQ(g.first_plan_row, 1) << "the scroll keys still work";
}

}  // namespace
