/** @file route_timing_test.cpp Departures over cleared routes, the element times they write, and the timed-event
 *  processor firing them: a train run element by element with its log. */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "interlocking_fixture.h"
#include "platform.h"
#include "interlocking/route_request.h"
#include "interlocking/route_timing.h"
#include "interlocking/signal_processing.h"
#include "model/state.h"
#include "interlocking/timed_events.h"

namespace {

using sim::g;
using Lines = std::vector<std::string>;

using simtest::next_random;

// These tests share one coding: signal_activated is 1 for a set route and 2 once a train leaves
// over it, and signal_route_string holds three characters per element, a two-digit number and a
// kind digit. "210132220" reads as switch end 21 (kind 0), track 13 (kind 2) and switch end 22
// (kind 0).
class RouteTimingTest : public simtest::InterlockingTest {
protected:
    /** A cleared route from B (high side, signal 4) to F over switch end 21, track M and switch end 22. */
    static void cleared_route(const char* elements = "210132220")
    {
        g.signal_route_start[4] = 2;
        g.signal_route_end[4] = 6;
        g.signal_activated[4] = 1;
        g.signal_not_stop[4] = 1;
        g.signal_route_string[4] = elements;
        // One part allows one departure. A test that needs two must raise this after the call,
        // which puts it back to 1.
        g.track_part_count[2] = 1;
        g.track_train_speed[2] = 100;
        g.track_train_length[2] = 2;
    }
    /** A cleared route from B's other side (low side, signal 3) to A over switch end 30. */
    static void cleared_back_route()
    {
        g.signal_route_start[3] = 2;
        g.signal_route_end[3] = 1;
        g.signal_not_stop[3] = 1;
        g.signal_activated[3] = 1;
        g.signal_route_string[3] = "300";
    }
};

TEST_F(RouteTimingTest, WorkedExample)
{
    cleared_route();
    g.signal_route_string[3] = "050";  // a route set on B's other side
    const double t = plat::clock_ms();
    // The lead before the first element is 24000 plus a random share, the same at speed 100 here
    // and at speed 0 further down. Clock and draw are taken before planning, and the expected
    // times hold only if the planner uses the same two values.
    const double cursor = t + 4 * 6000 + next_random(3000);
    sim::plan_route_timing();
    // At speed 100 a step takes 8400, 1.4 times the base of 6000. Elements are occupied after one,
    // two, three and four steps: 8400, 16800, 25200 and 33600. A release follows its occupation by
    // length times a step, so with length 2 switch end 21 goes at 8400 + 16800 = 25200.
    EXPECT_NEAR(g.switch_occupy_time[21], cursor + 8400, 1e-6);
    EXPECT_NEAR(g.switch_free_time[21], cursor + 25200, 1e-6);
    EXPECT_NEAR(g.track_free_time[2], cursor + 25200, 1e-6) << "the start track goes with the first switch end";
    EXPECT_NEAR(g.track_occupy_time[13], cursor + 16800, 1e-6);
    EXPECT_NEAR(g.track_free_time[13], cursor + 33600, 1e-6);
    EXPECT_NEAR(g.switch_occupy_time[22], cursor + 25200, 1e-6);
    EXPECT_NEAR(g.switch_free_time[22], cursor + 42000, 1e-6);
    EXPECT_NEAR(g.track_occupy_time[6], cursor + 33600, 1e-6);
    // The destination gets an occupation but no release, as the train stays there.
    EXPECT_EQ(g.track_free_time[6], 0);
    EXPECT_EQ(g.signal_activated[4], 2);
    EXPECT_EQ(g.signal_route_string[4], "");
    EXPECT_EQ(g.signal_route_string[3], "") << "one train cannot leave twice";

    const double occupy = g.switch_occupy_time[21];
    sim::plan_route_timing();
    EXPECT_EQ(g.switch_occupy_time[21], occupy) << "an emptied string is not timed again";
}

TEST_F(RouteTimingTest, DepartureRules)
{
    struct Case {
        const char* name;
        void (*change)();
        bool departs;
    };
    // The two clock rows sit on either side of the boundary: 1000 departs and 1001 does not, so
    // they depend on the clock that fresh() leaves. A negative value is a new train number waiting
    // to be entered, not a time, so -123456 must hold the train although it lies below the clock.
    const Case cases[] = {
        {"no departure time", [] {}, true},
        {"departure time reached", [] { g.track_departure_time[2] = 1000; }, true},
        {"departure time ahead of the clock", [] { g.track_departure_time[2] = 1001; }, false},
        {"new number pending", [] { g.track_departure_time[2] = -123456; }, false},
        {"no train on the track", [] { g.track_part_count[2] = 0; }, false},
        {"signal at stop", [] { g.signal_not_stop[4] = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        cleared_route();
        // The change comes last because cleared_route() would overwrite the part count and signal
        // fields it sets.
        c.change();
        sim::plan_route_timing();
        EXPECT_EQ(g.signal_activated[4], c.departs ? 2 : 1);
    }
}

TEST_F(RouteTimingTest, SpeedLengthAndPendingRelease)
{
    cleared_route("210");
    g.track_train_speed[2] = 0;
    g.track_train_length[2] = 0;
    g.track_free_time[2] = 5;
    const double cursor = plat::clock_ms() + 24000 + next_random(3000);
    sim::plan_route_timing();
    EXPECT_EQ(g.track_train_length[2], 2) << "an unknown length is taken as 2 and kept";
    EXPECT_NEAR(g.switch_occupy_time[21], cursor + 6000, 1e-6) << "speed 0 is timed as factor 1";
    EXPECT_NEAR(g.switch_free_time[21], cursor + 18000, 1e-6);
    EXPECT_EQ(g.track_free_time[2], 5) << "a pending release of the start track is kept";

    fresh();
    cleared_route("210215013");  // a group of an unknown kind takes no time
    const double cursor2 = plat::clock_ms() + 24000 + next_random(3000);
    sim::plan_route_timing();
    // The groups are 210, 215 and 013. Kind 5 is skipped, so section group 1 (kind 3) comes second
    // and is due after 2 * 8400 = 16800, not 25200.
    EXPECT_NEAR(g.section_group_occupy_time[1], cursor2 + 2 * 8400, 1e-6);
}

TEST_F(RouteTimingTest, TwoPartsLeaveInBothDirections)
{
    cleared_route();
    // With two parts, the departure over one signal leaves a part for the other. With one part the
    // first departure would empty the other signal's string, as the worked example checks.
    g.track_part_count[2] = 2;
    cleared_back_route();
    sim::plan_route_timing();
    EXPECT_EQ(g.signal_activated[4], 2);
    EXPECT_EQ(g.signal_activated[3], 2);
    EXPECT_GT(g.switch_occupy_time[30], 0);
}

class TimedEventsTest : public simtest::InterlockingTest {};

TEST_F(RouteTimingTest, TwoPartsLeavingWithinOneReleaseWindowEachFreeOnePart)
{
    // Two parts stand on B; the first leaves over signal 4, the second over signal 3 while B's release is pending.
    cleared_route("210");
    g.track_part_count[2] = 2;
    g.track_train_number[2] = 4711;
    g.track_train_speed[2] = 140;
    g.track_train_length[2] = 1;
    sim::plan_route_timing();
    const double first = g.track_free_time[2];
    ASSERT_GT(first, 0);

    // The clock moves on while the first release is still unfired. Each departure has its own
    // random share, so the checks below fix only the order of the two times, not which part each
    // belongs to.
    plat::wait_ticks(20);
    cleared_back_route();
    sim::plan_route_timing();
    ASSERT_EQ(g.track_queued_free_times[2].size(), 1u) << "the second part's release waits, it is not lost";
    const double second = g.track_queued_free_times[2][0];
    EXPECT_LE(g.track_free_time[2], first);
    EXPECT_GE(second, g.track_free_time[2]) << "the earlier release is due first";

    // Firing comes after the wait, so the last pass runs with the clock beyond second + 1 and the
    // queued release is due. The part count goes from 2 to 0, and the number is cleared only with
    // the last part.
    while (plat::clock_ms() <= second + 1) {
        plat::wait_ticks(10);
        sim::fire_timed_events();
    }
    EXPECT_EQ(g.track_part_count[2], 0) << "no phantom part stays behind";
    EXPECT_EQ(g.track_train_number[2], 0);
    EXPECT_EQ(g.track_free_time[2], 0);
    EXPECT_TRUE(g.track_queued_free_times[2].empty());
}

TEST_F(TimedEventsTest, FiresStrictlyBelowTheClockAndOnce)
{
    const double now = plat::clock_ms();
    g.track_train_number[3] = 4711;
    g.track_occupy_time[3] = now;
    g.switch_occupy_time[7] = now;
    sim::fire_timed_events();
    EXPECT_EQ(g.track_part_count[3], 0) << "a time equal to the clock is not due";
    EXPECT_EQ(g.switch_occupied[7], 0);
    run_clock_past(now);
    sim::fire_timed_events();
    EXPECT_EQ(g.track_part_count[3], 1);
    EXPECT_EQ(g.track_occupy_time[3], 0);
    EXPECT_EQ(g.switch_occupied[7], 1);
    EXPECT_EQ(g.switch_occupy_time[7], -1) << "fired switch-end times read -1";
    // Neither 0 nor -1 counts as due although both lie below the clock. A repeated event would
    // show as an extra line in the log check.
    sim::fire_timed_events();
    EXPECT_EQ(g.switch_occupied[7], 1);
    EXPECT_EQ(log_lines(), (Lines{"SECTIE : spoor C werd bezet door trein 4711", "SECTIE : wissel w7 werd bezet"}));
}

TEST_F(TimedEventsTest, TrackOccupationAndRelease)
{
    const double now = plat::clock_ms();
    run_clock_past(now);
    // Track n has signal 2n - 1 on its low side and 2n on its high side, so track 3 has 5 and 6.
    // Signal 5 loses one hold, and 6 stays at 0 instead of going negative.
    g.signal_hold[5] = 2;
    g.track_occupy_time[3] = now;
    sim::fire_timed_events();
    EXPECT_EQ(g.signal_hold[5], 1) << "the occupation lowers the holds of the track's signals";
    EXPECT_EQ(g.signal_hold[6], 0);

    // A release takes off one part. From 2 to 1 the number stays; from 1 to 0 it is cleared and
    // the log line is written.
    g.track_part_count[3] = 2;
    g.track_train_number[3] = 4711;
    g.track_free_time[3] = now;
    const std::size_t first = log_lines().size();
    sim::fire_timed_events();
    EXPECT_EQ(g.track_part_count[3], 1);
    EXPECT_EQ(g.track_train_number[3], 4711);
    EXPECT_TRUE(log_lines_from(first).empty()) << "one part left: no log line";

    g.track_free_time[3] = now;
    sim::fire_timed_events();
    EXPECT_EQ(g.track_train_number[3], 0);
    EXPECT_EQ(log_lines_from(first), (Lines{"SECTIE : spoor C werd vrij"}));

    // The release of depot track 12 frees the way for the next locomotive from the depot (station A's).
    if (simtest::station_a_build()) {
        g.depot12_busy = 1;
        g.track_part_count[12] = 1;
        g.track_free_time[12] = now;
        sim::fire_timed_events();
        EXPECT_EQ(g.depot12_busy, 0);
    }
}

TEST_F(TimedEventsTest, SignalHoldsAndClearedResets)
{
    const double now = plat::clock_ms();
    run_clock_past(now);
    g.signal_hold[9] = 1;
    g.signal_hold_release_time[9] = now;
    g.signal_cleared[9] = 1;
    g.signal_clear_reset_time[9] = now;
    g.section_group_locked[2] = 1;
    // With both times due in one call, the occupation has to be handled before the release. The
    // other way round, the group would be left occupied with no release to follow.
    g.section_group_occupy_time[2] = now;
    g.section_group_free_time[2] = now;
    sim::fire_timed_events();
    EXPECT_EQ(g.signal_hold[9], 0);
    EXPECT_EQ(g.signal_cleared[9], 0);
    EXPECT_EQ(g.signal_hold_release_time[9], 0);
    EXPECT_EQ(g.signal_clear_reset_time[9], 0);
    EXPECT_EQ(g.section_group_locked[2], 0);
    EXPECT_EQ(g.section_group_occupied[2], 0) << "occupied and released in the same call";
}

// The whole road of a train: request, clearing, departure, the run element by element, the number advance.
TEST_F(TimedEventsTest, TrainRunsOverItsRoute)
{
    g.track_part_count[6] = 1;
    g.track_train_number[6] = 4711;
    g.track_train_speed[6] = 140;
    g.track_train_length[6] = 1;
    sim::request_route(6, 2);
    switches_in_place();
    // The run is over when B is occupied, F is empty and switch end 1, the last to be released,
    // reads -1. The limit of 3000 passes turns a train that never arrives into failed checks
    // instead of an endless loop.
    for (int pass = 0; pass < 3000 && !(g.track_part_count[2] > 0 && g.track_part_count[6] == 0 &&
                                         g.switch_free_time[1] == -1);
         ++pass) {
        // Departures need a signal off stop, so signals are updated before departures are planned.
        sim::update_signals();
        sim::plan_route_timing();
        sim::fire_timed_events();
        plat::wait_ticks(1);
    }
    // With length 1 an element is released when the next is occupied, so several lines share a due
    // time, and tracks then come before switch ends: C occupied, F free, w4 free. The number moves
    // straight from F to B once signal 11 (logged as 111) is back at stop, so C in between is
    // logged with train 0.
    EXPECT_EQ(log_lines(), (Lines{
                               "RIJWEG : gevraagd van F naar B",
                               "RIJWEG : ingesteld van F naar B",
                               "SEIN   : nummer: 111 kwam uit de stand stop.",
                               "SECTIE : wissel w4 werd bezet",
                               "SEIN   : nummer: 111 werd rood.",
                               "TREIN  : nummer 4711 ging van spoor F naar B",
                               "SECTIE : spoor C werd bezet door trein 0",
                               "SECTIE : spoor F werd vrij",
                               "SECTIE : wissel w4 werd vrij",
                               "SECTIE : spoor C werd vrij",
                               "SECTIE : wissel w1 werd bezet",
                               "SECTIE : spoor B werd bezet door trein 4711",
                               "SECTIE : wissel w1 werd vrij",
                           }));
    EXPECT_EQ(g.track_train_number[2], 4711);
    EXPECT_EQ(g.signal_activated[11], 0);
    EXPECT_EQ(g.signal_route_start[11], 0);
    EXPECT_EQ(g.switch_locked[1], 0);
    EXPECT_EQ(g.switch_locked[4], 0);
    EXPECT_EQ(g.track_locked[3], 0);
    EXPECT_EQ(g.track_locked[2], 0);
    EXPECT_EQ(g.signal_hold[3], 0) << "the end signal's hold goes when the train arrives";
}

}  // namespace
