/** @file leaving_trains_test.cpp Trains leaving over station A's exit over one outward track and from its depot. */
#include <gtest/gtest.h>

#include <string>

#include "leaving_trains_fixture.h"

using namespace simtest;
using sim::g;

namespace {

TEST_F(LeavingTest, LastStepNeverReleasesTwice)
{
    // Station A's exit D, over one outward track: the exit track's release fired before the last step came round
    // (a stalled loop).
    const sim::ExitRoute* one_track = nullptr;
    for (const sim::ExitRoute& e : sim::station().exits)
        if (e.outward[1] == 0 && one_track == nullptr) one_track = &e;
    ASSERT_NE(one_track, nullptr) << "station A has an exit over one outward track";
    const double x = one_track->exit_track, out = one_track->outward[0];
    stand(x, 7, x);
    sim::move_leaving_trains();
    occupy(out);
    release(x);
    sim::move_leaving_trains();
    EXPECT_EQ(g.track_free_time[x], 0) << "no second release for the exit track";
    EXPECT_GT(g.track_free_time[out], 0);
}

TEST_F(LeavingTest, DepotLocomotivesGoAfterEightSteps)
{
    ASSERT_NE(sim::station().depot_tracks[0], 0) << "station A has depot tracks";
    g.track_part_count[24] = 1;
    g.track_part_count[12] = 1;
    g.depot24_busy = 1;
    const double t = plat::clock_ms();
    sim::move_leaving_trains();
    EXPECT_EQ(g.track_free_time[24], 0) << "another locomotive is on its way to track 24";
    EXPECT_NEAR(g.track_free_time[12], t + 8 * 6000, 2);
    const double pending = g.track_free_time[12];
    sim::move_leaving_trains();
    EXPECT_EQ(g.track_free_time[12], pending) << "released once";
}

}  // namespace
