/** @file leaving_trains_test.cpp Trains leaving over the exits, the wrong-exit warning, depot locomotives. */
#include <gtest/gtest.h>

#include <string>

#include "operations/leaving_trains.h"
#include "operations_fixture.h"
#include "model/state.h"
#include "model/station.h"

using namespace simtest;
using sim::g;

namespace {

// The build's exits: station A's are F over two outward tracks, then D and B over one; station B's are three
// exits over two outward tracks each.
const sim::ExitRoute& two_track_exit() { return sim::station().exits.front(); }
const sim::ExitRoute& last_exit() { return sim::station().exits.back(); }

class LeavingTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        // The signals back into the station: 64, 5 and 2 on station A's exits F, D and B.
        const double back_signals[] = {64, 5, 2};
        for (std::size_t k = 0; k < sim::station().exits.size(); ++k) {
            const sim::ExitRoute& e = sim::station().exits[k];
            (e.back_signal_high ? g.track_signal_high : g.track_signal_low)[e.exit_track] = back_signals[k];
        }
        g.track_name[two_track_exit().exit_track] = "F";
        g.track_name[20] = "23";
    }
    static double back_signal(const sim::ExitRoute& e)
    {
        return e.back_signal_high ? g.track_signal_high[e.exit_track] : g.track_signal_low[e.exit_track];
    }
    static void stand(double track, double train, double destination)
    {
        g.track_part_count[track] = 1;
        g.track_train_number[track] = train;
        g.track_destination[track] = destination;
    }
    /** Fires an occupation as the timed-event processor does, as far as these steps look at it. */
    static void occupy(double track)
    {
        g.track_part_count[track] += 1;
        g.track_occupy_time[track] = 0;
    }
    static void release(double track)
    {
        g.track_part_count[track] -= 1;
        g.track_free_time[track] = 0;
        if (g.track_part_count[track] == 0) g.track_train_number[track] = 0;
    }
};

TEST_F(LeavingTest, TwoTrackExitCarriesTheTrainOutwardTrackByTrack)
{
    // Station A's exit F: exit track 46, outward tracks 47 and 48, held back by switch end 74.
    const sim::ExitRoute& e = two_track_exit();
    ASSERT_NE(e.outward[1], 0);
    const double x = e.exit_track, first = e.outward[0], second = e.outward[1];
    for (double speed : {0.0, 1.0}) {
        SCOPED_TRACE(speed);
        fresh_state();
        g.step_time = speed == 0 ? 6000 : 3000;
        const double s = g.step_time;
        stand(x, 5, x);
        g.switch_occupied[e.guard_switch] = 1;
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_occupy_time[first], 0) << "held back while the guard switch end is occupied";
        g.switch_occupied[e.guard_switch] = 0;
        double t = plat::clock_ms();
        sim::move_leaving_trains();
        EXPECT_NEAR(g.track_occupy_time[first], t + 7 * s, 2);
        EXPECT_NEAR(g.track_free_time[x], t + 8 * s, 2);
        EXPECT_EQ(g.track_train_number[x], 5) << "the number stays until the first outward track is occupied";

        occupy(first);
        t = plat::clock_ms();
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_train_number[first], 5);
        EXPECT_EQ(g.track_train_number[x], 0);
        EXPECT_NEAR(g.track_occupy_time[second], t + 7 * s, 2);
        EXPECT_NEAR(g.track_free_time[first], t + 8 * s, 2);

        release(x);
        occupy(second);
        t = plat::clock_ms();
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_train_number[second], 5);
        EXPECT_EQ(g.track_train_number[first], 0);
        EXPECT_NEAR(g.track_free_time[second], t + 12 * s, 2);
        EXPECT_NEAR(g.track_free_time[first], t + 7 * s, 2) << "the pending release brought forward";
        EXPECT_EQ(g.salary, 0);
    }
}

TEST_F(LeavingTest, LastStepNeverReleasesTwice)
{
    // Station A's exit D, over one outward track: the exit track's release fired before the last step came round
    // (a stalled loop).
    const sim::ExitRoute* one_track = nullptr;
    for (const sim::ExitRoute& e : sim::station().exits)
        if (e.outward[1] == 0 && one_track == nullptr) one_track = &e;
    if (one_track == nullptr) GTEST_SKIP() << "no exit over one outward track in this build";
    const double x = one_track->exit_track, out = one_track->outward[0];
    stand(x, 7, x);
    sim::move_leaving_trains();
    occupy(out);
    release(x);
    sim::move_leaving_trains();
    EXPECT_EQ(g.track_free_time[x], 0) << "no second release for the exit track";
    EXPECT_GT(g.track_free_time[out], 0);
}

TEST_F(LeavingTest, EachPartLeavingFreesOnePart)
{
    // Station A's exit B: exit track 9, outward track 3.
    const double x = last_exit().exit_track, out = last_exit().outward[0];
    stand(x, 8, x);
    g.track_part_count[x] = 2;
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

    g.comm_state = 0;
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, -300) << "the same train is fined once";
    // The track empties; the next wrongly routed train is warned about again.
    g.track_part_count[x] = 0;
    sim::move_leaving_trains();
    stand(x, 4321, 20);
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, -600);
    // No destination: no warning, no departure (station A's exit D, track 6 to track 1).
    const sim::ExitRoute& other = sim::station().exits[1];
    g.comm_state = 0;
    g.track_part_count[x] = 0;
    sim::move_leaving_trains();
    stand(other.exit_track, 99, 0);
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, -600);
    EXPECT_EQ(g.track_occupy_time[other.outward[0]], 0);
}

TEST_F(LeavingTest, DepotLocomotivesGoAfterEightSteps)
{
    if (sim::station().depot_tracks[0] == 0) GTEST_SKIP() << "no depot tracks in this build";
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
