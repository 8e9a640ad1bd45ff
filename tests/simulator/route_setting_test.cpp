/** @file route_setting_test.cpp Setting and revoking routes: locks, holds, element strings, salary, composite legs. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interlocking_fixture.h"
#include "interlocking/interlocking_rules.h"
#include "operations/plan_execution.h"
#include "platform.h"
#include "interlocking/route_request.h"
#include "interlocking/route_setting.h"
#include "interlocking/route_timing.h"
#include "interlocking/signal_processing.h"
#include "model/state.h"
#include "model/station.h"
#include "interlocking/timed_events.h"

namespace {

using sim::g;
using Lines = std::vector<std::string>;

// Follows a route through its life: setting, clearing of the start signal, use by a train, and
// revoking, for single routes and for chains of legs. The order of calls is fixed: request_route()
// locks the path, switches_in_place() and update_signals() let the signal clear,
// plan_route_timing() starts the train, and fire_timed_events() carries out what falls due once
// the clock has been moved on. Locks and holds are counters in g that several steps add to and
// take from, so many checks watch that they return to exactly 0.
class RouteSettingTest : public simtest::InterlockingTest {};

// F to B runs downward: start signal 11 (low of F), end signal 3 (low of B).
TEST_F(RouteSettingTest, SettingLocksInTravelOrderAndActivatesTheStartSignal)
{
    g.switch_position[2] = 1;  // a free flank end in the wrong place
    sim::request_route(6, 2);
    EXPECT_EQ(g.salary, 10);
    EXPECT_EQ(g.signal_activated[11], 1);
    EXPECT_EQ(g.signal_route_start[11], 6);
    EXPECT_EQ(g.signal_route_end[11], 2);
    // Each element takes three digits, two for its number and one for its state: 041 is switch end
    // 4 in position 1, 032 is track 3, and 010 is switch end 1 in position 0. The end track, 2, is
    // locked as well but is not in the string.
    EXPECT_EQ(g.signal_route_string[11], "041032010") << "downward: the table's groups in reverse order";
    EXPECT_EQ(g.switch_position[1], 0);
    EXPECT_EQ(g.switch_position[4], 1);
    // A lock of 101 is 1 for the route plus a surcharge of 100, which stays on until the start
    // signal clears.
    EXPECT_EQ(g.switch_locked[1], 101);
    EXPECT_EQ(g.switch_locked[4], 101);
    EXPECT_EQ(g.track_locked[3], 101);
    EXPECT_EQ(g.track_locked[2], 101);
    EXPECT_EQ(g.switch_position[2], 0) << "flank end thrown";
    EXPECT_EQ(g.switch_locked[2], 0) << "flank end never locked";
    EXPECT_EQ(g.signal_hold[3], 1) << "end signal held";
    EXPECT_EQ(g.route_end_reached, 2);

    // Upward the string keeps the table's order.
    sim::request_route(11, 13);
    EXPECT_EQ(g.signal_route_string[22], "032050");
}

TEST_F(RouteSettingTest, OverviewIndicationLocksWithoutTheSurcharge)
{
    // In mode 0 the same route locks with a plain 1, so code that reads the locks has to accept
    // both values.
    g.route_indication_mode = 0;
    sim::request_route(6, 2);
    EXPECT_EQ(g.switch_locked[1], 1);
    EXPECT_EQ(g.track_locked[3], 1);
    EXPECT_EQ(g.track_locked[2], 1);
}

TEST_F(RouteSettingTest, RevokeBeforeAndAfterClearing)
{
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "after clearing" : "before clearing");
        fresh();
        sim::request_route(6, 2);
        if (cleared) {
            // The signal clears only with the switches in their places, so this has to come before
            // update_signals().
            switches_in_place();
            sim::update_signals();
            ASSERT_EQ(g.signal_not_stop[11], 1);
            EXPECT_EQ(g.switch_locked[1], 1) << "the surcharge comes off when the signal clears";
        }
        const std::size_t first = log_lines().size();
        const double now = plat::clock_ms();
        // The elements stay held after a revoke: 6 seconds if the signal never cleared, 120
        // seconds if it did.
        const double release = now + (cleared ? 120000 : 6000);
        sim::revoke_route(6, 2);
        EXPECT_EQ(log_lines_from(first), (Lines{"RIJWEG : herroepen gevraagd van F naar B", "RIJWEG : herroepen van F naar B"}));
        const double salary = 10 - sim::interlocking_rules().revoke_penalty;
        EXPECT_EQ(g.salary, salary);
        // Path ends 1 and 4 and flank end 2 are all held until the release time. Only 1 and 4 had
        // a lock to give up.
        for (const double e : {1.0, 4.0, 2.0}) {
            EXPECT_EQ(g.switch_hold[e], 1) << e;
            EXPECT_EQ(g.switch_release_time[e], release) << e;
        }
        for (const double e : {1.0, 4.0}) EXPECT_EQ(g.switch_locked[e], 0) << e;
        EXPECT_EQ(g.track_locked[3], 0);
        EXPECT_EQ(g.track_locked[2], 0);
        EXPECT_EQ(g.signal_activated[11], 0);
        EXPECT_EQ(g.signal_not_stop[11], 0);
        EXPECT_EQ(g.signal_route_start[11], 0);
        EXPECT_EQ(g.signal_route_end[11], 0);
        EXPECT_EQ(g.signal_clear_reset_time[11], release);
        EXPECT_EQ(g.signal_hold[3], 1);
        EXPECT_EQ(g.signal_hold_release_time[3], release);
        EXPECT_EQ(g.route_set_mode, 1);

        // The route is gone by now, so a second revoke is an error. It must not charge the penalty
        // again or change route_set_mode.
        sim::revoke_route(6, 2);
        EXPECT_EQ(g.error_kind, 1);
        EXPECT_EQ(g.error_text, "Er is geen rijweg ingesteld van spoor F naar spoor B!");
        EXPECT_EQ(g.salary, salary) << "a refused revoke costs nothing";
        EXPECT_EQ(g.route_set_mode, 1);
    }
}

TEST_F(RouteSettingTest, RevokeOfARouteInUseCarriesTheTrainNumberOnFirst)
{
    // A train with a number and a speed must stand on F, or plan_route_timing() has nothing to
    // send and the signal does not reach 2, the state for a route in use.
    g.track_part_count[6] = 1;
    g.track_train_number[6] = 4711;
    g.track_train_speed[6] = 100;
    sim::request_route(6, 2);
    switches_in_place();
    sim::update_signals();
    sim::plan_route_timing();
    ASSERT_EQ(g.signal_activated[11], 2);
    const std::size_t first = log_lines().size();
    // The train number has to move to B before the route is taken down, since revoking clears the
    // start and end noted at the signal. The log shows that order.
    sim::revoke_route(6, 2);
    EXPECT_EQ(log_lines_from(first),
              (Lines{"RIJWEG : herroepen gevraagd van F naar B", "TREIN  : nummer 4711 ging van spoor F naar B",
                     "RIJWEG : herroepen van F naar B"}));
    EXPECT_EQ(g.track_train_number[2], 4711);
    EXPECT_EQ(g.track_train_number[6], 0);
    EXPECT_EQ(g.signal_activated[11], 0);
    EXPECT_EQ(g.switch_release_time[1], plat::clock_ms() + 120000) << "the signal had cleared for the route";

    // The train still runs to B; its arrival takes the end signal's hold off before the hold's release time.
    run_clock_past(g.track_occupy_time[2]);
    sim::fire_timed_events();
    EXPECT_EQ(g.signal_hold[3], 0);
    // Two events take off the same hold: the arrival at B and the timed release set by the revoke.
    // The first brings it from 1 to 0, and the second must find nothing left to subtract.
    run_clock_past(g.signal_hold_release_time[3]);
    sim::fire_timed_events();
    EXPECT_EQ(g.track_part_count[2], 1);
    EXPECT_EQ(g.track_train_number[2], 4711);
    EXPECT_EQ(g.signal_hold[3], 0) << "never below 0";
}

TEST_F(RouteSettingTest, DiamondCountersNeverFallBelowZero)
{
    g.track_part_count[14] = 1;
    sim::request_route(14, 15);
    ASSERT_EQ(g.diamond_locked[1], 1);
    switches_in_place();
    sim::update_signals();
    sim::plan_route_timing();
    sim::revoke_route(14, 15);
    EXPECT_EQ(g.diamond_locked[1], 0);
    // The train still passes: its occupation of the diamond must not take the lock below 0.
    run_clock_past(g.diamond_free_time);
    sim::fire_timed_events();
    EXPECT_EQ(g.diamond_locked[1], 0);
    EXPECT_EQ(g.diamond_occupied[1], 0);
    g.error_kind = 0;
    // Shows why the floor matters: counted up from -1, the new lock would end at 0 and the diamond
    // would look free while a route runs over it.
    sim::request_route(14, 15);
    EXPECT_EQ(g.diamond_locked[1], 1);
}

TEST_F(RouteSettingTest, CompositeLegs)
{
    // B to J is made of three legs, by way of F and G. Each leg is requested, logged and paid as a
    // route of its own, so the salary is 3 times 10.
    sim::set_composite_route(2, 10);
    EXPECT_EQ(log_lines(), (Lines{"RIJWEG : gevraagd van B naar F", "RIJWEG : ingesteld van B naar F",
                                  "RIJWEG : gevraagd van F naar G", "RIJWEG : ingesteld van F naar G",
                                  "RIJWEG : gevraagd van G naar J", "RIJWEG : ingesteld van G naar J"}));
    EXPECT_EQ(g.route_end_reached, 10);
    EXPECT_EQ(g.salary, 30);

    fresh();
    sim::set_composite_route(2, 7);  // a one-digit via: both legs meet at track 6
    EXPECT_EQ(g.signal_route_end[4], 6);
    EXPECT_EQ(g.signal_route_end[12], 7);
    EXPECT_EQ(g.route_end_reached, 7);

    fresh();
    sim::set_composite_route(2, 6);  // not a composite route: one request
    EXPECT_EQ(log_lines().size(), 2u);
    EXPECT_EQ(g.route_end_reached, 6);
}

TEST_F(RouteSettingTest, LegsAfterARefusedLegAreLoggedButNotSet)
{
    // Signal 4 starts only the first leg. Its notice stays pending, and that alone keeps the later
    // legs from being set: they are asked for and logged, but signals 12 and 14 stay at 0.
    g.signal_prohibit_toward[4] = 1;
    sim::set_composite_route(2, 10);
    EXPECT_EQ(log_lines(), (Lines{"RIJWEG : gevraagd van B naar F",
                                  "FOUT   : GEWEIGERD! Rijweg van spoor B naar spoor F is verhinderd!",
                                  "RIJWEG : gevraagd van F naar G", "RIJWEG : gevraagd van G naar J"}));
    EXPECT_EQ(g.signal_activated[12], 0);
    EXPECT_EQ(g.signal_activated[14], 0);
    EXPECT_EQ(g.route_end_reached, 0);
    EXPECT_EQ(g.error_text, "Rijweg van spoor B naar spoor F is verhinderd!");
}

TEST_F(RouteSettingTest, LegAgainstARouteFromAnIntermediateTrackStopsTheLaterLegs)
{
    g.signal_activated[5] = 1;  // a route set from C's low side, against K to M
    // K to P runs by way of M. The first leg passes C, where signal 5 is in use against it, so the
    // refusal has to hold back a second leg that has no conflict of its own.
    sim::set_composite_route(11, 16);
    EXPECT_EQ(g.error_kind, 1);
    EXPECT_EQ(g.error_text, "Rijweg van K naar M kan niet. Sein 105 is al bediend!");
    EXPECT_EQ(g.signal_activated[26], 0) << "the leg from M is not set";
    EXPECT_EQ(g.route_end_reached, 0);
    EXPECT_EQ(g.salary, 0);
}

TEST_F(RouteSettingTest, PlanLineRefusedAtAnIntermediateTrackPaysNothingAndStays)
{
    g.plan_train[1] = 4711;
    g.plan_from_track[1] = 11;
    g.plan_to_track[1] = 16;
    g.plan_set_time[1] = 1000;
    g.track_train_number[11] = 4711;
    g.track_part_count[11] = 1;
    g.signal_activated[5] = 1;  // a route set from C's low side, against K to M
    // Run twice because a refused line must stay as it was: the second attempt has to log the same
    // three lines and again pay nothing.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        g.selected_plan_line = 1;
        const std::size_t first = log_lines().size();
        sim::execute_plan_line();
        EXPECT_EQ(log_lines_from(first), (Lines{"PROCPLN: trein 4711 van K naar P", "RIJWEG : gevraagd van K naar M",
                                                "RIJWEG : gevraagd van M naar P"}))
            << "the line is tried and both legs asked for, neither set";
        // Kind 2 with this general text takes the place of the notice about signal 105 that the
        // refused leg gave.
        EXPECT_EQ(g.error_kind, 2);
        EXPECT_EQ(g.error_text, "Deze procesplanregel is (nog) niet mogelijk!");
        EXPECT_EQ(g.salary, 0);
        EXPECT_EQ(g.plan_train[1], 4711);
        EXPECT_EQ(g.plan_from_track[1], 11);
        EXPECT_EQ(g.signal_activated[26], 0);
        // Left pending, the notice would block the legs of the second attempt by itself, and the
        // conflict at signal 5 would no longer be what is tested.
        g.error_kind = 0;
    }
}

TEST_F(RouteSettingTest, PlusRouteSetsOnlyTheLastLegIntoAnOccupiedTrack)
{
    // Only signal 14, which starts the last leg from G to J, gets the occupied entry; the earlier
    // legs need free tracks. The flag is used up by the call.
    g.plus_route = 1;
    sim::set_composite_route(2, 10);
    EXPECT_EQ(g.signal_occupied_entry[4], 0);
    EXPECT_EQ(g.signal_occupied_entry[12], 0);
    EXPECT_EQ(g.signal_occupied_entry[14], 1);
    EXPECT_EQ(g.plus_route, 0);
}

TEST_F(RouteSettingTest, RouteMissingFromTheTableEndsTheProgramWithTheLogClosedAndSaysWhichRoute)
{
    // No row joins B and C: signal processing meets it for a set route, the setting step for a route it sets.
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing and work on
        // g.
        void (*meet_the_fault)();
    } cases[] = {
        {"signal processing", [] {
             // Written into g by hand, because request_route() would refuse B to C as a route that
             // does not exist. The other case gets past that check by calling execute_route()
             // directly.
             g.signal_activated[4] = 1;
             g.signal_route_start[4] = 2;
             g.signal_route_end[4] = 3;
             sim::update_signals();
         }},
        {"setting the route", [] { sim::execute_route(2, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        testing::internal::CaptureStderr();
        try {
            c.meet_the_fault();
            // Reached only when the call returns. The fixture turns the end of the program into a
            // ProgramEnded exception, so the test itself can go on.
            ADD_FAILURE() << "the program should have ended";
        } catch (const simtest::ProgramEnded& end) {
            EXPECT_EQ(end.code, plat::exit_status::failure) << "a fatal end is a failure";
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(sim::station().program_name) +
                                                              ": rijweg van B naar C niet gevonden (staat niet in de rijwegtabel)\n");
        // The closing line must already be in the file, and the screen back in text mode, when the
        // exception arrives: a fatal end tidies up like a normal one.
        EXPECT_NE(read_file("test.log").find("Einde programma."), std::string::npos);
        EXPECT_EQ(plat::mode(), plat::Mode::text80x25);
    }
}

}  // namespace
