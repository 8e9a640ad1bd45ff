/** @file station_b_tick_test.cpp Station B's one-second tick: the pass rate on the Simulatie tab, the clock that
 *  runs back, and the crossing's monitor running first. */
#include <gtest/gtest.h>

#include <string>

#include "operations/sim_clock.h"
#include "program/program.h"
#include "stations/station_b/station_b_tick.h"
#include "station_b_fixture.h"

namespace {

using sim::g;

class StationBTick : public simtest::StationBTest {
protected:
    /** True when the 8 x 8 cell at text column c, row r holds any pixel in colour `colour`. */
    static bool cell_has(int column, int row, double colour)
    {
        return count_colour(8 * (column - 1), 8 * (row - 1), 8 * column - 1, 8 * row - 1, static_cast<int>(colour)) > 0;
    }
};

TEST_F(StationBTick, PassRateShownOnlyOnTheSimulatieTab)
{
    g.sim_clock = 1000;
    for (double tab : {6.0, 1.0}) {
        plat::set_colour(0);
        plat::fill_box(0, 280, 639, 300);
        g.active_tab = tab;
        g.loop_passes = 1234;
        g.last_tick_time = plat::clock_ms();
        sim::clock_tick(sim::show_credits_and_exit);
        EXPECT_EQ(g.loop_passes, 0) << "the count of the last second is always discarded";
        // "Controles per seconde: 1234" from column 2 of row 37: the digits stand in columns 25 to 28.
        EXPECT_EQ(cell_has(2, 37, g.colour_white), tab == 6);
        EXPECT_EQ(cell_has(28, 37, g.colour_white), tab == 6);
        EXPECT_EQ(cell_has(29, 37, g.colour_white), false);
    }
}

TEST_F(StationBTick, MonitorRunsBeforeTheClockAdvances)
{
    g.sim_clock = 1000;
    g.last_tick_time = plat::clock_ms();
    g.reference_time = plat::clock_ms() - 5000;
    sim::clock_tick(sim::show_credits_and_exit);
    EXPECT_EQ(sim::g.crossing.elapsed_seconds, 5);
    EXPECT_TRUE(cell_has(10, 22, g.colour_white)) << "the open-time line";
    EXPECT_EQ(g.sim_seconds, 1);
}

TEST_F(StationBTick, ClockRunningBackEndsTheProgram)
{
    g.sim_clock = 1000;
    g.last_tick_time = plat::clock_ms() + 1;
    testing::internal::CaptureStderr();
    EXPECT_THROW(sim::clock_tick(sim::show_credits_and_exit), simtest::ProgramEnded);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Niets aan de hand. Er is een timerfout ontdekt. Start opnieuw"), std::string::npos) << err;
    EXPECT_EQ(err.find("opnieuw!"), std::string::npos);
}

}  // namespace
