/** @file process_plan_driver_test.cpp The process-plan driver: station A's depot locomotives asking by radio. */
#include <gtest/gtest.h>

#include "driver_fixture.h"

using namespace simtest;
using sim::g;

namespace {

// The request passes through comm_state: the first run posts the message and sets 1, a run at 2
// must not post it again, and only at 3 does the locomotive get its occupy time.
TEST_F(DriverTest, DepotLocomotiveAsksByRadio)
{
    ASSERT_NE(sim::station().depot_tracks[0], 0) << "station A has depot tracks";
    plan(1, 5555, 3, 1000, 24, 44);
    sim::run_process_plan();
    EXPECT_EQ(g.comm_messages[1], "PORTOFOON: Ik wilde graag met de 5555 van tractie naar Ahp2");
    EXPECT_EQ(g.comm_state, 1);
    EXPECT_EQ(g.track_occupy_time[24], 0) << "not before the message is read";
    g.comm_state = 2;
    sim::run_process_plan();
    EXPECT_EQ(g.comm_messages[2], "") << "asked once";
    g.comm_state = 3;
    // Taken before the run, so the occupy time must lie at least 5000 ms after it.
    const double t = plat::clock_ms();
    sim::run_process_plan();
    EXPECT_GE(g.track_occupy_time[24], t + 5000);
    EXPECT_EQ(g.track_train_number[24], 5555);
    EXPECT_EQ(g.track_destination[24], 44);
    EXPECT_EQ(g.depot24_busy, 1);
    EXPECT_EQ(g.plan_action[1], 3) << "the depot line is left as it is";
}

}  // namespace
