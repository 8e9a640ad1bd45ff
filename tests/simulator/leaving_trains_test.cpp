/** @file leaving_trains_test.cpp Trains leaving over the exits, the wrong-exit warning, depot locomotives. */
#include <gtest/gtest.h>

#include <string>

#include "leaving_trains_fixture.h"
#include "operations/leaving_trains.h"
#include "operations_fixture.h"
#include "model/state.h"
#include "model/station.h"

using namespace simtest;
using sim::g;

namespace {

// Each call of move_leaving_trains only plans times for occupations and releases. The test plays
// the events itself with occupy and release, then calls again to see the next stage planned.
TEST_F(LeavingTest, TwoTrackExitCarriesTheTrainOutwardTrackByTrack)
{
    // Station A's exit F: exit track 46, outward tracks 47 and 48, held back by switch end 74.
    const sim::ExitRoute& e = two_track_exit();
    ASSERT_NE(e.outward[1], 0);
    const double x = e.exit_track, first = e.outward[0], second = e.outward[1];
    for (double speed : {0.0, 1.0}) {
        SCOPED_TRACE(speed);
        fresh_state();
        // Covers both step times. The distances are counted in steps, so 7 steps are 42000 ms at
        // 6000 and 21000 ms at 3000.
        g.step_time = speed == 0 ? 6000 : 3000;
        const double s = g.step_time;
        // The destination is the exit track itself, which makes this a correctly routed train that
        // may leave without a warning.
        stand(x, 5, x);
        g.switch_occupied[e.guard_switch] = 1;
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_occupy_time[first], 0) << "held back while the guard switch end is occupied";
        g.switch_occupied[e.guard_switch] = 0;
        double t = plat::clock_ms();
        sim::move_leaving_trains();
        EXPECT_NEAR(g.track_occupy_time[first], t + 7 * s, 2);
        // The exit track is released one step after the outward track is occupied, so for that
        // step the train stands on both.
        EXPECT_NEAR(g.track_free_time[x], t + 8 * s, 2);
        EXPECT_EQ(g.track_train_number[x], 5) << "the number stays until the first outward track is occupied";

        occupy(first);
        t = plat::clock_ms();
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_train_number[first], 5);
        EXPECT_EQ(g.track_train_number[x], 0);
        EXPECT_NEAR(g.track_occupy_time[second], t + 7 * s, 2);
        EXPECT_NEAR(g.track_free_time[first], t + 8 * s, 2);

        // The exit track is emptied before the second outward track is occupied, the order in
        // which the planned times fall due: 8 steps from the first call, against 7 from the later
        // second one.
        release(x);
        occupy(second);
        t = plat::clock_ms();
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_train_number[second], 5);
        EXPECT_EQ(g.track_train_number[first], 0);
        EXPECT_NEAR(g.track_free_time[second], t + 12 * s, 2);
        // This release was planned at 8 steps by the previous call and is now set to 7 steps from
        // the present.
        EXPECT_NEAR(g.track_free_time[first], t + 7 * s, 2) << "the pending release brought forward";
        EXPECT_EQ(g.salary, 0);
    }
}

TEST_F(LeavingTest, EachPartLeavingFreesOnePart)
{
    // Station A's exit B: exit track 9, outward track 3.
    const double x = last_exit().exit_track, out = last_exit().outward[0];
    stand(x, 8, x);
    g.track_part_count[x] = 2;
    // A free time other than 0 means that a release is still to come; firing it sets the time back
    // to 0 and takes one part off the count, as done by hand below.
    g.track_free_time[x] = plat::clock_ms() + 1000;  // the release of the first part is still pending
    sim::move_leaving_trains();
    EXPECT_EQ(g.track_occupy_time[out], 0) << "the second part waits for the first release";
    g.track_free_time[x] = 0;
    g.track_part_count[x] = 1;
    sim::move_leaving_trains();
    EXPECT_GT(g.track_occupy_time[out], 0);
}

TEST_F(LeavingTest, WrongExitWarnsOncePerTrain)
{
    const sim::ExitRoute& e = two_track_exit();
    const double x = e.exit_track, back = back_signal(e);
    // Track 20 is no exit; the fixture names it "23", which is the name the warning must show.
    stand(x, 1234, 20);
    g.comm_state = 2;
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, 0) << "nothing while another message waits";
    g.comm_state = 0;
    g.signal_not_stop[back] = 1;
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, 0) << "nothing while a route back into the station is cleared";
    g.signal_not_stop[back] = 0;
    sim::move_leaving_trains();
    // Station A: "SPREKRA : Trein 1234 op spoor F moet naar spoor 23 !!!"
    EXPECT_EQ(g.comm_messages[1], "SPREKRA : Trein 1234" + std::string(e.warning_piece) + "23 !!!");
    EXPECT_EQ(g.comm_state, 1);
    EXPECT_EQ(g.comm_unread[1], 1);
    EXPECT_EQ(g.message_kind, 2);
    EXPECT_EQ(g.message_text, "Trein 1234 moet naar 23 !!!!");
    EXPECT_EQ(g.salary, -300);
    EXPECT_EQ(g.exit_warning_1, -1);
    EXPECT_EQ(g.track_occupy_time[e.outward[0]], 0) << "the train does not leave";

    // Clears the waiting message, which would by itself suppress a warning. What keeps the fine at
    // 300 is then the memory that this train was already warned about.
    g.comm_state = 0;
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, -300) << "the same train is fined once";
    // The track empties; the next wrongly routed train is warned about again.
    g.track_part_count[x] = 0;
    // This call with the track empty is needed: it lets the step see that the warned train has
    // gone before the next one stands there.
    sim::move_leaving_trains();
    stand(x, 4321, 20);
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, -600);
    // No destination: no warning, no departure (station A's exit D, track 6 to track 1).
    const sim::ExitRoute& other = sim::station().exits[1];
    // The message state is cleared and the first exit emptied, so that neither can explain why the
    // train without a destination brings no fine.
    g.comm_state = 0;
    g.track_part_count[x] = 0;
    sim::move_leaving_trains();
    stand(other.exit_track, 99, 0);
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, -600);
    EXPECT_EQ(g.track_occupy_time[other.outward[0]], 0);
}

}  // namespace
