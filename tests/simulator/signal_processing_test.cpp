/** @file signal_processing_test.cpp When the signal of a set route clears, when it stays at stop, when it falls back. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interlocking_fixture.h"
#include "interlocking/interlocking_rules.h"
#include "interlocking/route_command.h"
#include "interlocking/route_request.h"
#include "interlocking/signal_processing.h"
#include "model/state.h"

namespace {

using sim::g;
using Lines = std::vector<std::string>;

// B to F runs upward: start signal 4 (high of B), path switch ends 1 (straight) and 4 (diverging), track C, and
// flank switch end 2 (straight).
class SignalProcessingTest : public simtest::InterlockingTest {
protected:
    // Returns the log length after the request, so that a test can compare only the lines written
    // from then on.
    std::size_t set_b_to_f()
    {
        sim::request_route(2, 6);
        return log_lines().size();
    }
};

TEST_F(SignalProcessingTest, ClearsOnceEveryElementIsReady)
{
    g.track_train_number[2] = 4711;
    const std::size_t first = set_b_to_f();
    sim::update_signals();
    EXPECT_EQ(g.signal_not_stop[4], 0) << "switch end 4 is still moving";
    switches_in_place();
    sim::update_signals();
    EXPECT_EQ(g.signal_not_stop[4], 1);
    EXPECT_EQ(g.signal_cleared[4], 1);
    EXPECT_EQ(g.track_plan_train[6], 4711) << "the start track's train is announced at the destination";
    // Until the signal clears, switch end 1 holds 101: 1 for the route and a surcharge of 100.
    // Clearing takes off the surcharge and leaves 1.
    EXPECT_EQ(g.switch_locked[1], 1);
    EXPECT_EQ(g.switch_locked[4], 1);
    EXPECT_EQ(g.track_locked[3], 1);
    EXPECT_EQ(g.track_locked[6], 1);
    sim::update_signals();  // staying off stop writes nothing more
    EXPECT_EQ(log_lines_from(first), (Lines{"SEIN   : nummer: 104 kwam uit de stand stop."}));
    EXPECT_EQ(g.switch_locked[1], 1) << "the surcharge comes off once";
}

TEST_F(SignalProcessingTest, ReadinessOfEachKindOfElement)
{
    struct Case {
        const char* name;
        void (*change)();
        bool clears;
    };
    // Path elements must be locked, in position and unoccupied. A flank switch end only has to lie
    // right, so occupying or holding it changes nothing. Position 0 reads as moving, and 1 is
    // wrong for switch end 2, which must lie straight.
    const Case cases[] = {
        {"path switch end occupied", [] { g.switch_occupied[1] = 1; }, false},
        {"path switch end not locked", [] { g.switch_locked[4] = 0; }, false},
        {"path switch end moving", [] { g.switch_reached_position[4] = 0; }, false},
        {"intermediate track occupied", [] { g.track_part_count[3] = 1; }, false},
        {"destination occupied", [] { g.track_part_count[6] = 1; }, false},
        {"flank switch end out of place", [] { g.switch_reached_position[2] = 1; }, false},
        {"flank switch end occupied", [] { g.switch_occupied[2] = 1; }, true},
        {"flank switch end held", [] { g.switch_hold[2] = 1; }, true},
        {"destination occupied, route into an occupied track",
         [] { g.track_part_count[6] = 1, g.signal_occupied_entry[4] = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        set_b_to_f();
        switches_in_place();
        // The change follows the request and switches_in_place(), so that update_signals() meets a
        // finished route with just this one condition disturbed.
        c.change();
        sim::update_signals();
        EXPECT_EQ(g.signal_not_stop[4], c.clears ? 1 : 0);
        EXPECT_EQ(g.signal_activated[4], 1) << "the route stays set";
    }
}

TEST_F(SignalProcessingTest, FallsBackToStopOnceWhenAnElementIsNoLongerReady)
{
    set_b_to_f();
    switches_in_place();
    sim::update_signals();
    const std::size_t first = log_lines().size();
    // Occupying a path element puts the signal back to stop, but its cleared mark stays at 1. The
    // lock must stay at 1 through the second clearing too; taking off another 100 would give -99.
    g.switch_occupied[1] = 1;
    sim::update_signals();
    sim::update_signals();
    EXPECT_EQ(log_lines_from(first), (Lines{"SEIN   : nummer: 104 werd rood."}));
    EXPECT_EQ(g.signal_not_stop[4], 0);
    EXPECT_EQ(g.signal_cleared[4], 1);
    g.switch_occupied[1] = 0;
    sim::update_signals();
    EXPECT_EQ(g.signal_not_stop[4], 1) << "clears again once ready";
    EXPECT_EQ(g.switch_locked[1], 1) << "no second surcharge removal";
}

TEST_F(SignalProcessingTest, RouteIntoADeadEndClearsAPassLaterAsIntoAnOccupiedTrack)
{
    // Over route E-Q: E (5) is one of station A's dead ends, Q (17) one of station B's.
    const bool into_e = sim::listed(sim::interlocking_rules().occupied_entry_destinations, 5);
    const double from = into_e ? 17 : 5, to = into_e ? 5 : 17, signal = into_e ? 33 : 10;
    sim::request_route(from, to);
    switches_in_place();
    // The first pass sets the occupied-entry mark and keeps the signal at stop; the second finds
    // the mark and clears.
    sim::update_signals();
    EXPECT_EQ(g.signal_not_stop[signal], 0);
    EXPECT_EQ(g.signal_occupied_entry[signal], 1);
    sim::update_signals();
    EXPECT_EQ(g.signal_not_stop[signal], 1);
}

TEST_F(SignalProcessingTest, OccupiedDestinationClearsAfterF2OnTheStartTrack)
{
    g.track_part_count[6] = 1;
    set_b_to_f();
    switches_in_place();
    sim::update_signals();
    ASSERT_EQ(g.signal_not_stop[4], 0);
    // The command takes the selected track as the start of the route and marks that route's
    // signal, here 4. It is used up at once: mode and selection both return to 0.
    g.selected_track = 2;
    g.route_command_mode = 2;
    sim::show_route_command_mode();
    EXPECT_EQ(g.signal_occupied_entry[4], 1);
    EXPECT_EQ(g.route_command_mode, 0);
    EXPECT_EQ(g.selected_track, 0);
    sim::update_signals();
    EXPECT_EQ(g.signal_not_stop[4], 1);
}

TEST_F(SignalProcessingTest, ApproachReleaseWaitsForATrainAtTheStartTrack)
{
    // With approach release on, a ready path is not enough. The signal also waits for a train
    // number on the start track or, as in the second half, for a lock on that track.
    g.approach_release = 1;
    set_b_to_f();
    switches_in_place();
    sim::update_signals();
    EXPECT_EQ(g.signal_not_stop[4], 0);
    EXPECT_EQ(g.switch_locked[1], 101) << "nothing happens until the train is there";
    g.track_train_number[2] = 1234;
    sim::update_signals();
    EXPECT_EQ(g.signal_not_stop[4], 1);

    fresh();
    g.approach_release = 1;
    g.track_locked[2] = 1;  // a cleared route leads into the start track
    set_b_to_f();
    switches_in_place();
    sim::update_signals();
    EXPECT_EQ(g.signal_not_stop[4], 1);
}

}  // namespace
