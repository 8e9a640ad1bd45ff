/** @file level_crossing_test.cpp The level crossing: its states and timed barrier movements, locking on a change
 *  of its area, the three buttons and their refusals, the barriers as drawn, and the time monitor's texts and fines. */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/log.h"
#include "station_b_fixture.h"

namespace {

using sim::g;

using simtest::next_random;

// The tests work the crossing through its buttons and through single passes of the state machine,
// with the state, deadline and open time kept in `g.crossing`. The states are 0 open, 1
// pre-warning, 2 barriers coming down, 3 closed, 4 closed and locked, 5 barriers going up. A
// button starts a change, and a later pass carries it on once the clock is past the deadline. Some
// tests write a state directly to reach a case without the passes before it.
class LevelCrossing : public simtest::StationBTest {
protected:
    void SetUp() override
    {
        StationBTest::SetUp();
        g.log_enabled = 1;
        g.log_file_name = "overweg.log";
        sim::open_log();
    }
    /** Lets the clock run past `deadline` and runs one pass of the state machine. */
    static void pass_after(double deadline)
    {
        while (plat::clock_ms() <= deadline) plat::wait_ticks(20);
        // The loop above stops only when the clock is strictly past the deadline, so this one pass
        // is enough to make the change that was due.
        sim::run_level_crossing();
    }
    /** Closes the crossing by its button and lets the barriers come down. */
    static void close_fully()
    {
        sim::close_level_crossing();
        // The button leaves the deadline at 0; this pass sets it, and must come before the first
        // wait.
        sim::run_level_crossing();
        // This pass goes from 1 to 2 and sets a new deadline, which the next call reads afresh to
        // go from 2 to 3.
        pass_after(g.crossing.deadline);
        pass_after(g.crossing.deadline);
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_EQ(g.crossing.state, 3);
    }
    std::string log() { return read_file("overweg.log"); }
};

TEST_F(LevelCrossing, ClosingTakesFourThenFourToSixSteps)
{
    sim::run_level_crossing();  // the area starts as "in use": the first pass only notes that it is free
    EXPECT_EQ(g.crossing.state, 0);
    sim::close_level_crossing();
    EXPECT_EQ(g.crossing.state, 1);
    EXPECT_EQ(g.crossing.deadline, 0) << "the pre-warning is timed on the next pass";
    // The time is taken before the pass and compared exactly, which relies on the clock standing
    // still between waits.
    const double t = plat::clock_ms();
    sim::run_level_crossing();
    EXPECT_EQ(g.reference_time, t);
    // The fixture's step is 6000 ms, so the pre-warning lasts 24000 ms.
    EXPECT_EQ(g.crossing.deadline, t + 4 * 6000);

    sim::run_level_crossing();
    EXPECT_EQ(g.crossing.state, 1) << "no change before the deadline has passed";
    while (plat::clock_ms() <= g.crossing.deadline) plat::wait_ticks(20);
    // The draw is predicted before the pass that makes it. With 0, 1 or 2 the lowering takes 4, 5
    // or 6 steps: 24000, 30000 or 36000 ms.
    const double lowering = (4 + next_random(3)) * 6000;
    sim::run_level_crossing();
    EXPECT_EQ(g.crossing.state, 2);
    EXPECT_EQ(g.crossing.deadline, plat::clock_ms() + lowering);
    pass_after(g.crossing.deadline);
    EXPECT_EQ(g.crossing.state, 3);
    // A deadline of 0 means that no movement is being timed.
    EXPECT_EQ(g.crossing.deadline, 0);
    EXPECT_EQ(g.crossing.locked_flag, 0);

    // Pressing "OVERWEG DICHT" again changes nothing and shows nothing.
    sim::close_level_crossing();
    EXPECT_EQ(g.crossing.state, 3);
    EXPECT_EQ(g.message_kind, 0);
}

TEST_F(LevelCrossing, LocksAndUnlocksOnlyOnAChangeOfTheArea)
{
    sim::run_level_crossing();
    sim::close_level_crossing();
    sim::run_level_crossing();
    g.section_group_locked[2] = 1;  // a route over the road set during the pre-warning
    // This pass already sees the area in use, so the change is used up before the barriers are
    // down, and the next pass finds nothing new to lock on.
    pass_after(g.crossing.deadline);
    pass_after(g.crossing.deadline);
    EXPECT_EQ(g.crossing.state, 3) << "an area already in use when the barriers arrive does not lock by itself";
    EXPECT_EQ(g.crossing.locked_flag, 0);
    // The button is accepted in state 3 because the area is in use; with a free area it is
    // refused, as the table of refusals below shows.
    sim::lock_level_crossing();
    EXPECT_EQ(g.crossing.state, 4);
    EXPECT_EQ(g.crossing.locked_flag, 1);

    g.section_group_locked[2] = 0;
    // Locked gives way to occupied without a pass in between, so the state machine never sees the
    // area free and keeps the lock.
    g.section_group_occupied[2] = 1;  // the train on the road
    sim::run_level_crossing();
    EXPECT_EQ(g.crossing.state, 4);
    g.section_group_occupied[2] = 0;
    sim::run_level_crossing();
    EXPECT_EQ(g.crossing.state, 3) << "the lock falls away when the area becomes free";
    EXPECT_EQ(g.crossing.locked_flag, 0);

    // The area was free on the last pass, so this is a real change from free to in use, and no
    // button is needed.
    g.section_group_locked[5] = 1;  // a route set while closed locks at once
    sim::run_level_crossing();
    EXPECT_EQ(g.crossing.state, 4);
}

TEST_F(LevelCrossing, HeldSwitchEndsBesideTheRoadKeepTheAreaInUse)
{
    // Each hold is taken off again before the next is set, so every switch end has to keep the
    // area in use by itself.
    for (int s : {10, 6, 7, 8, 9}) {
        g.switch_hold[s] = 1;
        EXPECT_TRUE(sim::crossing_area_in_use()) << s;
        g.switch_hold[s] = 0;
    }
    // These two numbers lie next to the ones above. Their holds stay on during the rest of the
    // test and do not disturb the locking and unlocking.
    g.switch_hold[5] = 1;
    g.switch_hold[11] = 1;
    EXPECT_FALSE(sim::crossing_area_in_use()) << "other switch ends do not matter";

    close_fully();
    // Set after the crossing has closed, the hold is a change of the area and locks it, just as a
    // new route does.
    g.switch_hold[6] = 1;  // a revoked route's hold
    sim::run_level_crossing();
    EXPECT_EQ(g.crossing.state, 4);
    sim::open_level_crossing();
    EXPECT_EQ(g.crossing.state, 4);
    EXPECT_NE(log().find(" Overweg is vergrendeld!"), std::string::npos);
    g.switch_hold[6] = 0;
    // Taking the hold off frees the area, so this pass goes back from 4 to 3 without opening the
    // crossing.
    sim::run_level_crossing();
    EXPECT_EQ(g.crossing.state, 3);
}

TEST_F(LevelCrossing, ButtonRefusalsByState)
{
    struct Case {
        double state;
        void (*button)();
        const char* text;
    };
    // State 3 is missing for the opening button, since that depends on the area and is tried after
    // the loop. For the locking button it is refused here because the area is free.
    const Case cases[] = {
        {1, sim::open_level_crossing, " Wegverkeer wordt gewaarschuwd!"},
        {2, sim::open_level_crossing, " Overwegbomen zijn aan het sluiten!"},
        {4, sim::open_level_crossing, " Overweg is vergrendeld!"},
        {5, sim::open_level_crossing, " Overwegbomen komen al omhoog!"},
        {0, sim::lock_level_crossing, " Overweg kan pas worden vergrendeld na rijweginstelling!"},
        {1, sim::lock_level_crossing, " Overweg kan pas worden vergrendeld na rijweginstelling!"},
        {2, sim::lock_level_crossing, " Overweg kan pas worden vergrendeld na rijweginstelling!"},
        {3, sim::lock_level_crossing, " Overweg kan pas worden vergrendeld na rijweginstelling!"},
        {5, sim::lock_level_crossing, " Overweg kan pas worden vergrendeld na rijweginstelling!"},
    };
    for (const Case& c : cases) {
        // No pass is run, so the written state can only be altered by the button under test.
        g.crossing.state = c.state;
        // Several cases share one text; searching from the old end of the log finds only what this
        // press wrote.
        const std::size_t before = log().size();
        c.button();
        EXPECT_EQ(g.crossing.state, c.state);
        EXPECT_NE(log().find(c.text, before), std::string::npos) << c.state << c.text;
    }
    // A closed crossing whose area is in use cannot be opened, and says why.
    g.crossing.state = 3;
    // Without a pass the crossing stays in state 3 with its area in use, so this refusal differs
    // from the one for a locked crossing.
    g.section_group_locked[1] = 1;
    sim::open_level_crossing();
    EXPECT_EQ(g.crossing.state, 3);
    EXPECT_NE(log().find(" Overweg is nog in gebruik!"), std::string::npos);
    // Locked already: "OVERWEG VAST" does nothing.
    g.crossing.state = 4;
    const std::size_t before = log().size();
    sim::lock_level_crossing();
    // An unchanged log size shows that the press was not even reported.
    EXPECT_EQ(log().size(), before);
}

TEST_F(LevelCrossing, OpeningRaisesTheBarriersInOneStep)
{
    close_fully();
    const double t = plat::clock_ms();
    sim::open_level_crossing();
    EXPECT_EQ(g.crossing.state, 5);
    // Opening is timed by the button itself, not on the next pass as closing is: one step of 6000
    // ms.
    EXPECT_EQ(g.crossing.deadline, t + 6000);
    pass_after(g.crossing.deadline);
    EXPECT_EQ(g.crossing.state, 0);
    EXPECT_EQ(g.reference_time, plat::clock_ms()) << "the open time counts from the barriers being up";
    // An open time of 0, unlike -1, means that the monitor has a new opening to judge.
    EXPECT_EQ(g.crossing.open_seconds, 0);
}

TEST_F(LevelCrossing, ButtonsArePerformedInTheOrderOpenCloseLock)
{
    sim::run_level_crossing();
    // Both buttons are down for the same call: 8 opens, 9 closes. In state 0 opening has nothing
    // to do, and closing then starts the pre-warning.
    g.button_down[8] = 1;
    g.button_down[9] = 1;
    sim::perform_crossing_buttons();
    EXPECT_EQ(g.crossing.state, 1) << "open first (nothing to report), then close";
}

TEST_F(LevelCrossing, BarriersDrawnByState)
{
    // The barrier below the line on the west side: pivot (176, 155), lamp to its lower left, arm upwards.
    sim::draw_crossing_barrier(176, 155, 1, 1, 0);
    // The upright arm runs from y 155 to 143: red down to 152, white from 151 to 148, red again to
    // 143. At 142 the background starts.
    EXPECT_EQ(px(176, 155), g.colour_red);
    EXPECT_EQ(px(176, 152), g.colour_red);
    EXPECT_EQ(px(176, 151), g.colour_white) << "each piece starts where the last ended, over its end point";
    EXPECT_EQ(px(176, 148), g.colour_white);
    EXPECT_EQ(px(176, 147), g.colour_red);
    EXPECT_EQ(px(176, 143), g.colour_red);
    EXPECT_EQ(px(176, 142), g.colour_black);
    EXPECT_EQ(px(180, 155), g.colour_black) << "nothing across the road while open";
    EXPECT_EQ(px(171, 151), g.colour_black_alt) << "the lamp is off";
    EXPECT_EQ(px(174, 158), g.colour_rest) << "the pedestal";
    // The state goes in as an argument and `g.crossing.state` is not touched, so the drawing
    // itself sets the state text, and further down the locked flag as well.
    EXPECT_EQ(g.crossing.state_text, " is open.                    ");

    sim::draw_crossing_barrier(176, 155, 1, 1, 3);
    EXPECT_EQ(px(176, 151), g.colour_black) << "the upright arm is cleared";
    // Now the same 12 pixels are laid out along x, from 176 to 188.
    EXPECT_EQ(px(178, 155), g.colour_red);
    EXPECT_EQ(px(182, 155), g.colour_white);
    EXPECT_EQ(px(186, 155), g.colour_red);
    EXPECT_EQ(px(188, 155), g.colour_red);
    EXPECT_EQ(px(171, 151), g.colour_yellow_blink);
    EXPECT_EQ(g.crossing.locked_flag, 0);

    sim::draw_crossing_barrier(195, 19, -1, -1, 4);
    // With -1 the offsets change sign: the arm ends at 195 - 12 = 183, and the lamp moves from 5
    // left and 4 up to 5 right and 4 down, at (200, 23).
    EXPECT_EQ(px(193, 19), g.colour_red) << "mirrored: the arm points west, from above the line";
    EXPECT_EQ(px(189, 19), g.colour_white);
    EXPECT_EQ(px(183, 19), g.colour_red);
    EXPECT_EQ(px(200, 23), g.colour_red_blink);
    EXPECT_EQ(g.crossing.locked_flag, 1);
    EXPECT_EQ(g.crossing.state_text, " is gesloten en vergrendeld. ");

    sim::draw_crossing_barrier(176, 155, 1, 1, 2);
    // The slanting arm moves one pixel up for each pixel to the right, so (185, 146) is 9 steps
    // from the pivot.
    EXPECT_EQ(px(177, 154), g.colour_red) << "slanting while the barriers move";
    EXPECT_EQ(px(180, 151), g.colour_white);
    EXPECT_EQ(px(185, 146), g.colour_red);
    EXPECT_EQ(g.crossing.locked_flag, 0);
}

class CrossingMonitor : public LevelCrossing {
protected:
    /** The text of row r of the panel's 8 x 8 grid from column c, `n` characters, as the screen shows it. */
    std::string row_text(int column, int row, std::size_t n)
    {
        plat::locate(column, row);
        // Columns and rows count from 1: column 10, row 22 starts at x 72, y 168.
        return screen_text(8 * (column - 1), 8 * (row - 1), n);
    }
    /** Reads characters back by comparing each cell with the glyphs printed into a scratch row. */
    static std::string screen_text(int x, int y, std::size_t n)
    {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) {
            std::string cell;
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx) cell += static_cast<char>(px(x + 8 * static_cast<int>(i) + dx, y + dy));
            out += identify(cell);
        }
        return out;
    }
    static char identify(const std::string& cell)
    {
        // A character outside this list reads back as '?', so a new panel text with other letters
        // needs them added here.
        const std::string alphabet = " !.0123456789ADOabcdeghijklmnoprstuvwz";
        for (char c : alphabet) {
            plat::set_colour(7);
            plat::set_text_background(0);
            // The text is placed by its bottom line: y 479 fills the cell from 472 to 479, which
            // is read back below. Each probe overwrites the one before.
            plat::print_at(0, 479, std::string(1, c));
            std::string probe;
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx) probe += static_cast<char>(px(dx, 472 + dy));
            std::string plain;
            // Colour is dropped: every pixel that is not 0 becomes 7, the probe's colour, so only
            // the shape counts.
            for (char p : cell) plain += p == 0 ? static_cast<char>(0) : static_cast<char>(7);
            if (probe == plain) return c;
        }
        return '?';
    }
};

TEST_F(CrossingMonitor, CountsOpenAndClosedSecondsWithTheImpatienceLines)
{
    struct Case {
        double state;
        double seconds;
        double double_speed;
        const char* line22;
        const char* line24;
        double fine;
    };
    // The limits are tried on both sides: 600 seconds shows no warning and 601 does, while 1000
    // brings the second text and costs 1. At double speed 300 seconds count as 600 and 500 as
    // 1000.
    const Case cases[] = {
        {0, 12, 0, "Overweg is 12 seconden geopend.    ", "", 0},
        {3, 600, 0, "Overweg is 600 seconden gesloten.   ", "", 0},
        {3, 601, 0, "Overweg is 601 seconden gesloten.   ", "Denk aan de overweg! De mensen worden ongeduldig!", 0},
        {4, 1000, 0, "Overweg is 1000 seconden gesloten.   ", "Dit duurt te lang! De mensen zijn boos!!!!!!!!!!!", 1},
        {1, 300, 1, "Overweg is 600 seconden gesloten.   ", "", 0},
        {2, 500, 1, "Overweg is 1000 seconden gesloten.   ", "Dit duurt te lang! De mensen zijn boos!!!!!!!!!!!", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line22);
        g.crossing.state = c.state;
        // With -1 there is no open time to judge, so the fine for closing too soon cannot mix with
        // the one tested here.
        g.crossing.open_seconds = -1;
        sim::draw_level_crossing();
        g.double_speed = c.double_speed;
        // The extra 400 ms must be cut off: 12400 ms shows as 12 seconds.
        g.reference_time = plat::clock_ms() - 1000 * c.seconds - 400;
        g.salary = 50;
        sim::monitor_level_crossing();
        EXPECT_EQ(g.crossing.elapsed_seconds, c.seconds * (1 + c.double_speed));
        EXPECT_EQ(row_text(10, 22, std::string(c.line22).size()), c.line22);
        // An empty text is expected as 49 spaces, so a warning left from the case before would be
        // noticed.
        const std::string expected24 = *c.line24 ? c.line24 : std::string(49, ' ');
        EXPECT_EQ(row_text(10, 24, 49), expected24);
        EXPECT_EQ(g.salary, 50 - c.fine);
    }
    g.crossing.state = 4;
    sim::draw_level_crossing();
    sim::monitor_level_crossing();
    EXPECT_EQ(row_text(30, 20, 36), "Overweg is gesloten en vergrendeld. ");
}

TEST_F(CrossingMonitor, ClosingAgainWithinThirtySecondsCostsTen)
{
    close_fully();
    sim::open_level_crossing();
    pass_after(g.crossing.deadline);  // up again: the open time is judged from here
    g.salary = 100;
    // 29500 ms is noted as 29 seconds, just under the limit of 30.
    g.reference_time = plat::clock_ms() - 29500;
    sim::monitor_level_crossing();
    EXPECT_EQ(g.crossing.open_seconds, 29);
    sim::close_level_crossing();
    // The pass restarts the reference time for the closed period; the 29 seconds stay in
    // `open_seconds` for the monitor to judge.
    sim::run_level_crossing();
    sim::monitor_level_crossing();
    EXPECT_EQ(g.salary, 90);
    EXPECT_EQ(g.message_kind, 2);
    EXPECT_EQ(g.message_text, " De overweg was 29 seconden open. Dit kost U salaris!");
    // The fine resets the open time to -1, which is why the next call takes nothing more.
    EXPECT_EQ(g.crossing.open_seconds, -1);
    sim::monitor_level_crossing();
    EXPECT_EQ(g.salary, 90) << "one fine per closing";

    // Open for 30 seconds or more: no fine.
    g.crossing.state = 5;
    // A deadline of 1 is long past, so one pass ends the raising and starts a new open time.
    g.crossing.deadline = 1;
    sim::run_level_crossing();
    g.reference_time = plat::clock_ms() - 30000;
    sim::monitor_level_crossing();
    g.crossing.state = 1;
    g.message_kind = 0;
    sim::monitor_level_crossing();
    EXPECT_EQ(g.salary, 90);
    EXPECT_EQ(g.message_kind, 0);
}

TEST_F(CrossingMonitor, NoFineForTheFirstClosing)
{
    sim::monitor_level_crossing();
    close_fully();
    g.salary = 100;
    // Had the start counted as an opening, the 0 seconds noted above would be under thirty and
    // cost ten.
    sim::monitor_level_crossing();
    EXPECT_EQ(g.salary, 100);
}

}  // namespace
