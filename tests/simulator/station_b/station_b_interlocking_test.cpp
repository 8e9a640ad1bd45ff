/** @file station_b_interlocking_test.cpp Station B's routes through the interlocking: over the road only with the
 *  crossing closed and locked, the start track released with the first section group, the diamond with two
 *  routes, the revoking fine, and signal 12 that tracks "1A" and "1" share. */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/log.h"
#include "interlocking/route_command.h"
#include "interlocking/route_request.h"
#include "interlocking/route_setting.h"
#include "interlocking/route_timing.h"
#include "interlocking/signal_processing.h"
#include "station_b_fixture.h"
#include "interlocking/switches.h"
#include "screen/switch_drawing.h"
#include "interlocking/timed_events.h"
#include "screen/track_drawing.h"

namespace {

using sim::g;

using simtest::next_random;

class StationBInterlocking : public simtest::StationBTest {
protected:
    void SetUp() override
    {
        StationBTest::SetUp();
        g.log_enabled = 1;
        g.log_file_name = "b.log";
        sim::open_log();
        g.route_indication_mode = 0;
    }
    std::string log() { return read_file("b.log"); }

    /** Sets the route and lets the switch ends move; true once signal s has cleared (within 10 seconds). */
    static bool set_and_clear(double from, double to, double s)
    {
        sim::set_composite_route(from, to);
        for (int i = 0; i < 200 && g.signal_not_stop[s] == 0; ++i) {
            plat::wait_ticks(1);
            sim::run_switch_timers();
            sim::update_signals();
        }
        return g.signal_not_stop[s] > 0;
    }
    static void processing_passes(int n)
    {
        for (int i = 0; i < n; ++i) {
            plat::wait_ticks(1);
            sim::run_switch_timers();
            sim::update_signals();
        }
    }
    static void set_crossing(double state)
    {
        g.crossing.state = state;
        sim::draw_level_crossing();
    }
    static void train_on(double t, double number)
    {
        g.track_part_count[t] = 1;
        g.track_train_number[t] = number;
        g.track_train_speed[t] = 100;
        g.track_train_length[t] = 2;
    }
};

TEST_F(StationBInterlocking, RouteOverTheRoadClearsOnlyWhileTheCrossingIsLocked)
{
    set_crossing(3);
    EXPECT_FALSE(set_and_clear(3, 10, 2)) << "closed but not locked: signal 2 stays at stop";
    set_crossing(4);
    processing_passes(1);
    EXPECT_GT(g.signal_not_stop[2], 0);
    EXPECT_NE(log().find("nummer: 2 kwam uit de stand stop."), std::string::npos);
    set_crossing(3);
    processing_passes(1);
    EXPECT_EQ(g.signal_not_stop[2], 0) << "back to stop as soon as the crossing is no longer locked";
    EXPECT_NE(log().find("nummer: 2 werd rood."), std::string::npos);
    set_crossing(4);
    processing_passes(1);
    EXPECT_GT(g.signal_not_stop[2], 0);
}

TEST_F(StationBInterlocking, RoutesAwayFromTheRoadNeedNoCrossing)
{
    EXPECT_TRUE(set_and_clear(16, 18, 21)) << "5B to 6C";
    EXPECT_EQ(g.crossing.state, 0);
}

TEST_F(StationBInterlocking, StartTrackReleasedWithTheFirstSectionGroup)
{
    // "2" to "B": in travel order section group 2 first, then the switch ends "5", "3a", "1b".
    set_crossing(4);
    train_on(10, 4711);
    ASSERT_TRUE(set_and_clear(10, 3, 6));
    const double cursor = plat::clock_ms() + 4 * 6000 + next_random(3000);
    sim::plan_route_timing();
    const double f = 1.4, c = 2 * f;
    EXPECT_NEAR(g.section_group_occupy_time[2], cursor + 6000 * f, 1e-6);
    EXPECT_NEAR(g.section_group_free_time[2], cursor + (f + c) * 6000, 1e-6);
    EXPECT_NEAR(g.track_free_time[10], cursor + (f + c) * 6000, 1e-6) << "one element earlier than a switch end";
    EXPECT_NEAR(g.switch_free_time[6], cursor + 6000 * f + (f + c) * 6000, 1e-6);
}

TEST_F(StationBInterlocking, DiamondTakesOneRouteAtATime)
{
    set_crossing(4);
    ASSERT_TRUE(set_and_clear(11, 25, 14));
    sim::request_route(9, 21);
    EXPECT_NE(g.error_text.find(" Conflict bij de kruising!"), std::string::npos) << g.error_text;
    EXPECT_EQ(g.signal_activated[12], 0);
}

TEST_F(StationBInterlocking, RevokingCostsAHundred)
{
    ASSERT_TRUE(set_and_clear(16, 18, 21));
    const double salary = g.salary;
    sim::revoke_route(16, 18);
    EXPECT_EQ(g.salary, salary - 100);
}

TEST_F(StationBInterlocking, SharedSignalDepartsOnlyTheTrainOfItsOwnTrack)
{
    // Signal 12 is the high signal of "1A" (7) and of "1" (9). A route from "1" to "D" cleared at signal 12
    // must not send off a train standing on "1A".
    ASSERT_TRUE(set_and_clear(9, 21, 12));
    train_on(7, 1234);
    sim::plan_route_timing();
    EXPECT_EQ(g.signal_activated[12], 1);
    EXPECT_FALSE(g.signal_route_string[12].empty());
    EXPECT_EQ(g.track_free_time[7], 0);
    EXPECT_EQ(g.track_free_time[9], 0);
    train_on(9, 5678);
    sim::plan_route_timing();
    EXPECT_EQ(g.signal_activated[12], 2) << "the train on \"1\" departs";
    EXPECT_GT(g.track_free_time[9], 0);
    EXPECT_EQ(g.track_free_time[7], 0);
}

TEST_F(StationBInterlocking, PassingTheSharedSignalsTrackKeepsItsHold)
{
    // "B" to "1" over "1A": signal 12, the end signal, is held against routes out of "1" until the train is in.
    set_crossing(4);
    train_on(3, 1234);
    ASSERT_TRUE(set_and_clear(3, 9, 2));
    const double hold = g.signal_hold[12];
    ASSERT_GT(hold, 0);
    g.track_occupy_time[7] = 1;  // the train comes onto "1A"
    sim::fire_timed_events();
    EXPECT_EQ(g.signal_hold[12], hold) << "\"1\" is still locked for the route";
    g.track_occupy_time[9] = 1;  // and onto "1"
    sim::fire_timed_events();
    EXPECT_EQ(g.signal_hold[12], hold - 1);
}

TEST_F(StationBInterlocking, SharedSignalCarriesOnlyItsOwnTracksPlanTrainAndMark)
{
    ASSERT_TRUE(set_and_clear(9, 21, 12));
    // "1A" locked by some route with a plan train: drawing it does not hand that train on over signal 12.
    g.track_locked[7] = 1;
    g.track_plan_train[7] = 777;
    sim::draw_track(7);
    EXPECT_EQ(g.track_plan_train[21], 0);
    g.track_locked[9] = 1;
    g.track_plan_train[9] = 888;
    sim::draw_track(9);
    EXPECT_EQ(g.track_plan_train[21], 888) << "from its own track it does";

    // F2 with "1A" chosen marks no route of "1": signal 12, put back to stop for the case, keeps its mark.
    g.signal_not_stop[12] = 0;
    g.route_command_mode = 2;
    g.selected_track = 7;
    g.destination_track = 0;
    sim::show_route_command_mode();
    EXPECT_EQ(g.signal_occupied_entry[12], 0);
    g.selected_track = 9;
    sim::show_route_command_mode();
    EXPECT_EQ(g.signal_occupied_entry[12], 1);
}

}  // namespace
