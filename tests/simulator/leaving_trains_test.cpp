/** @file leaving_trains_test.cpp Trains leaving over the exits, the wrong-exit warning, depot locomotives. */
#include <gtest/gtest.h>

#include "leaving_trains.h"
#include "operations_fixture.h"
#include "state.h"

using namespace simtest;
using sim::g;

namespace {

class LeavingTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        g.track_signal_low[46] = 64;
        g.track_signal_high[6] = 5;
        g.track_signal_high[9] = 2;
        g.track_name[46] = "F";
        g.track_name[20] = "23";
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

TEST_F(LeavingTest, ExitFCarriesTheTrainOutwardTrackByTrack)
{
    for (double speed : {0.0, 1.0}) {
        SCOPED_TRACE(speed);
        fresh_state();
        g.step_time = speed == 0 ? 6000 : 3000;
        const double s = g.step_time;
        stand(46, 5, 46);
        g.switch_occupied[74] = 1;
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_occupy_time[47], 0) << "held back while switch end 74 is occupied";
        g.switch_occupied[74] = 0;
        double t = plat::clock_ms();
        sim::move_leaving_trains();
        EXPECT_NEAR(g.track_occupy_time[47], t + 7 * s, 2);
        EXPECT_NEAR(g.track_free_time[46], t + 8 * s, 2);
        EXPECT_EQ(g.track_train_number[46], 5) << "the number stays until 47 is occupied";

        occupy(47);
        t = plat::clock_ms();
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_train_number[47], 5);
        EXPECT_EQ(g.track_train_number[46], 0);
        EXPECT_NEAR(g.track_occupy_time[48], t + 7 * s, 2);
        EXPECT_NEAR(g.track_free_time[47], t + 8 * s, 2);

        release(46);
        occupy(48);
        t = plat::clock_ms();
        sim::move_leaving_trains();
        EXPECT_EQ(g.track_train_number[48], 5);
        EXPECT_EQ(g.track_train_number[47], 0);
        EXPECT_NEAR(g.track_free_time[48], t + 12 * s, 2);
        EXPECT_NEAR(g.track_free_time[47], t + 7 * s, 2) << "the pending release brought forward";
        EXPECT_EQ(g.salary, 0);
    }
}

TEST_F(LeavingTest, LastStepNeverReleasesTwice)
{
    // Exit D: the exit track's release fired before the last step came round (a stalled loop).
    stand(6, 7, 6);
    sim::move_leaving_trains();
    occupy(1);
    release(6);
    sim::move_leaving_trains();
    EXPECT_EQ(g.track_free_time[6], 0) << "no second release for track 6";
    EXPECT_GT(g.track_free_time[1], 0);
}

TEST_F(LeavingTest, EachPartLeavingFreesOnePart)
{
    stand(9, 8, 9);
    g.track_part_count[9] = 2;
    g.track_free_time[9] = plat::clock_ms() + 1000;  // the release of the first part is still pending
    sim::move_leaving_trains();
    EXPECT_EQ(g.track_occupy_time[3], 0) << "the second part waits for the first release";
    g.track_free_time[9] = 0;
    g.track_part_count[9] = 1;
    sim::move_leaving_trains();
    EXPECT_GT(g.track_occupy_time[3], 0);
}

TEST_F(LeavingTest, WrongExitWarnsOncePerTrain)
{
    stand(46, 1234, 20);
    g.comm_state = 2;
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, 0) << "nothing while another message waits";
    g.comm_state = 0;
    g.signal_not_stop[64] = 1;
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, 0) << "nothing while a route back into the station is cleared";
    g.signal_not_stop[64] = 0;
    sim::move_leaving_trains();
    EXPECT_EQ(g.comm_messages[1], "SPREKRA : Trein 1234 op spoor F moet naar spoor 23 !!!");
    EXPECT_EQ(g.comm_state, 1);
    EXPECT_EQ(g.comm_unread[1], 1);
    EXPECT_EQ(g.message_kind, 2);
    EXPECT_EQ(g.message_text, "Trein 1234 moet naar 23 !!!!");
    EXPECT_EQ(g.salary, -300);
    EXPECT_EQ(g.exit_warning_1, -1);
    EXPECT_EQ(g.track_occupy_time[47], 0) << "the train does not leave";

    g.comm_state = 0;
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, -300) << "the same train is fined once";
    // The track empties; the next wrongly routed train is warned about again.
    g.track_part_count[46] = 0;
    sim::move_leaving_trains();
    stand(46, 4321, 20);
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, -600);
    // No destination: no warning, no departure.
    g.comm_state = 0;
    g.track_part_count[46] = 0;
    sim::move_leaving_trains();
    stand(6, 99, 0);
    sim::move_leaving_trains();
    EXPECT_EQ(g.salary, -600);
    EXPECT_EQ(g.track_occupy_time[1], 0);
}

TEST_F(LeavingTest, DepotLocomotivesGoAfterEightSteps)
{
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
