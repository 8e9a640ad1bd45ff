/** @file process_plan_driver_test.cpp Admitting arriving trains onto the approach chains, the steps along a chain,
 *  and depot locomotives asking by radio. */
#include <gtest/gtest.h>

#include "driver_fixture.h"
#include "operations_fixture.h"
#include "operations/process_plan_driver.h"
#include "model/state.h"
#include "model/station.h"

using namespace simtest;
using sim::g;

namespace {

TEST_F(DriverTest, LastChainAdmitsOneTrainAtATime)
{
    // Station A's chain 3: first track 43, approach track 44, entry track 45, guarded by signal 65.
    const auto chains = sim::station().approach_chains;
    const sim::ApproachChain& c = chains.back();
    const double gate = static_cast<double>(chains.size());
    ASSERT_NE(c.first, 0);
    plan(1, 1111, 4, 1000, c.entry, 20);
    plan(2, 2222, 5, 1000, c.entry, 21);
    plan(3, 3333, 4, 1001, c.entry, 21);  // not yet due
    double t = plat::clock_ms();
    sim::run_process_plan();
    EXPECT_EQ(g.signal_hold[c.guarded_signal], 1);
    EXPECT_EQ(g.track_train_number[c.first], 1111);
    EXPECT_EQ(g.track_plan_train[c.first], 1111);
    EXPECT_EQ(g.track_destination[c.first], 20);
    EXPECT_EQ(g.track_colour[c.first], g.colour_green_blink);
    EXPECT_GE(g.track_occupy_time[c.first], t + 5000);
    EXPECT_LT(g.track_occupy_time[c.first], plat::clock_ms() + 15000);
    EXPECT_EQ(g.plan_action[1], 0) << "an arriving * line becomes A";
    EXPECT_EQ(g.plan_ready_flag[1], 1);
    EXPECT_EQ(g.entry_gate_busy[gate], 1);
    EXPECT_EQ(g.plan_action[2], 5) << "the second waits for the gate";
    EXPECT_GE(plat::clock_ms() - t, 9 * plat::tick_ms - 1) << "the chime";

    // The train arrives on the first track and steps on to the approach track; the gate opens, but the first
    // track is still occupied.
    g.track_part_count[c.first] = 1;
    g.track_occupy_time[c.first] = 0;
    t = plat::clock_ms();
    sim::run_process_plan();
    EXPECT_EQ(g.entry_gate_busy[gate], 0);
    EXPECT_EQ(g.track_train_number[c.approach], 1111);
    EXPECT_GE(g.track_occupy_time[c.approach], t + 7 * 6000);
    EXPECT_NEAR(g.track_free_time[c.first], g.track_occupy_time[c.approach] + 600, 0.01);
    EXPECT_EQ(g.track_plan_train[c.entry], 1111) << "the empty entry track learns the arriving train";
    EXPECT_EQ(g.track_colour[c.first], g.colour_rest);
    EXPECT_EQ(g.plan_action[2], 5);

    // The first track released: the second train is admitted, as a D line.
    g.track_part_count[c.first] = 0;
    sim::run_process_plan();
    EXPECT_EQ(g.plan_action[2], 2);
    EXPECT_EQ(g.track_train_number[c.first], 2222);
    EXPECT_EQ(g.signal_hold[c.guarded_signal], 2);
}

TEST_F(DriverTest, AdmissionConditions)
{
    struct Case {
        const char* what;
        double action, set_time, locked;
        bool admitted;
    };
    const Case cases[] = {
        {"due * line", 4, 1000, 0, true},       {"set time in the next minute", 4, 1001, 0, false},
        {"already on the panel (A)", 0, 1000, 0, false}, {"R line", 3, 1000, 0, false},
        {"route locked over the entry track", 4, 1000, 1, false},
    };
    // Chain 1: station A's has one approach track, 2, before the entry track 7; the train is admitted onto the
    // chain's outermost track and steps from it onto the next one.
    const sim::ApproachChain& chain = sim::station().approach_chains.front();
    const double outermost = chain.first != 0 ? chain.first : chain.approach;
    const double next = chain.first != 0 ? chain.approach : chain.entry;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        plan(1, 4444, c.action, c.set_time, chain.entry, 20);
        g.track_locked[chain.entry] = c.locked;
        sim::run_process_plan();
        EXPECT_EQ(g.track_train_number[outermost] == 4444, c.admitted);
        if (c.admitted) {
            g.track_part_count[outermost] = 1;
            g.track_occupy_time[outermost] = 0;
            sim::run_process_plan();
            EXPECT_EQ(g.track_train_number[next], 4444);
            EXPECT_EQ(g.entry_gate_busy[1], 0);
        }
    }
}

}  // namespace
