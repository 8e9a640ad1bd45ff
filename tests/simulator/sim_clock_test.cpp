/** @file sim_clock_test.cpp The one-second tick: seconds, minute and hour carries, double speed, the display. */
#include <gtest/gtest.h>

#include "operations_fixture.h"
#include "operations/sim_clock.h"
#include "program/program.h"
#include "model/state.h"

using namespace simtest;
using sim::g;

namespace {

class ClockTest : public OperationsTest {
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        g.active_tab = 3;  // a tab whose redraw needs no timetable
    }
};

// The clock is one HHMM number, so 1259 plus a minute is first 1260 and then 1300. Each case
// writes all three inputs, which keeps the cases independent of one another.
TEST_F(ClockTest, CarriesSecondsMinutesAndHours)
{
    struct Case {
        double clock, seconds, double_speed;
        double clock_after, seconds_after;
    };
    const Case cases[] = {
        {1000, 0, 0, 1000, 1},   {1000, 58, 0, 1000, 59}, {1000, 59, 0, 1001, 0},
        {1259, 59, 0, 1300, 0},  // minute carry, then hour carry in one tick
        {1259, 58, 1, 1300, 0},  {1259, 57, 1, 1259, 59}, {1000, 59, 1, 1001, 0},  // odd second dropped
        {1260, 10, 0, 1300, 11},                                                  // "]" left 1260
        {5, 59, 0, 6, 0},        {59, 59, 0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clock << ":" << c.seconds << " double " << c.double_speed);
        g.sim_clock = c.clock;
        g.sim_seconds = c.seconds;
        g.double_speed = c.double_speed;
        sim::clock_tick(sim::show_credits_and_exit);
        EXPECT_EQ(g.sim_clock, c.clock_after);
        EXPECT_EQ(g.sim_seconds, c.seconds_after);
    }
}

// Steps of two from 13 give 15, 17 and so on to 59, and the next step would be 61. The carry must
// therefore test for 60 or more; a test for exactly 60 would miss it.
TEST_F(ClockTest, DoubleSpeedFromAnOddSecondRunsToSixtyOne)
{
    g.sim_clock = 1000;
    g.sim_seconds = 13;
    g.double_speed = 1;
    double last = 0;
    while (g.sim_clock == 1000) {
        last = g.sim_seconds;
        sim::clock_tick(sim::show_credits_and_exit);
    }
    EXPECT_EQ(last, 59);
    EXPECT_EQ(g.sim_clock, 1001);
    EXPECT_EQ(g.sim_seconds, 0);
}

TEST_F(ClockTest, ShowsClockAndSalary)
{
    // The display is drawn after the second is added, so 6 shows as 07, and 905 is padded to 09.
    g.sim_clock = 905;
    g.sim_seconds = 6;
    g.salary = -290;
    sim::clock_tick(sim::show_credits_and_exit);
    EXPECT_EQ(text_at(2, 2, 9), "09:05:07 ");
    EXPECT_EQ(cell_colours(2, 2), std::make_pair(7, 0));
    EXPECT_EQ(text_at(2, 26, 9), "Salaris: ");
    EXPECT_EQ(char_at(12, 26), ' ');
    EXPECT_EQ(text_at(13, 26, 4), "-290");
    // With characters 8 pixels high, row 26 covers y 200 to 207, so y 199 must stay black.
    EXPECT_EQ(plat::pixel(8, 8 * 25 - 1), 0) << "the salary row starts at y 200";
}

TEST_F(ClockTest, SchedulesTheNextTickAndExpiresTheMessageLine)
{
    // One millisecond in the past makes the message due already, so only message_kind can hold
    // back its expiry.
    g.message_timeout = plat::clock_ms() - 1;
    g.message_kind = 1;  // a message still waits: no expiry yet
    sim::clock_tick(sim::show_credits_and_exit);
    EXPECT_GT(g.message_timeout, 0);
    EXPECT_NEAR(g.next_second_time, plat::clock_ms() + 1000, 2);
    g.message_kind = 0;
    sim::clock_tick(sim::show_credits_and_exit);
    EXPECT_EQ(g.message_timeout, 0);
    EXPECT_EQ(plat::pixel(62, 231), g.colour_rest) << "the idle message line";
}

TEST_F(ClockTest, EndsTheDayAtMidnight)
{
    for (double double_speed : {0.0, 1.0}) {
        g.sim_clock = 2359;
        // Both starting seconds reach exactly 60 in one tick, at a step of one or of two.
        g.sim_seconds = double_speed == 0 ? 59 : 58;
        g.double_speed = double_speed;
        try {
            sim::clock_tick(sim::show_credits_and_exit);
            // Reached only if the tick returns; the exit handler normally throws ProgramEnded
            // first.
            ADD_FAILURE() << "the program goes on after 24:00";
        } catch (const ProgramEnded& end) {
            EXPECT_EQ(end.code, 0);
        }
        EXPECT_EQ(g.sim_clock, 0);
    }
}

}  // namespace
