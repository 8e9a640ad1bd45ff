/** @file process_plan_driver_test.cpp Admitting arriving trains onto the approach chains, the steps along a chain,
 *  and depot locomotives asking by radio. */
#include <gtest/gtest.h>

#include "operations_fixture.h"
#include "process_plan_driver.h"
#include "state.h"

using namespace simtest;
using sim::g;

namespace {

class DriverTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        g.active_tab = 3;  // the redraw after an admission needs no timetable
        g.track_name[44] = "Ahp2";
    }
};

TEST_F(DriverTest, ChainThreeAdmitsOneTrainAtATime)
{
    plan(1, 1111, 4, 1000, 45, 20);
    plan(2, 2222, 5, 1000, 45, 21);
    plan(3, 3333, 4, 1001, 45, 21);  // not yet due
    double t = plat::clock_ms();
    sim::run_process_plan();
    EXPECT_EQ(g.signal_hold[65], 1);
    EXPECT_EQ(g.track_train_number[43], 1111);
    EXPECT_EQ(g.track_plan_train[43], 1111);
    EXPECT_EQ(g.track_destination[43], 20);
    EXPECT_EQ(g.track_colour[43], g.colour_green_blink);
    EXPECT_GE(g.track_occupy_time[43], t + 5000);
    EXPECT_LT(g.track_occupy_time[43], plat::clock_ms() + 15000);
    EXPECT_EQ(g.plan_action[1], 0) << "an arriving * line becomes A";
    EXPECT_EQ(g.plan_ready_flag[1], 1);
    EXPECT_EQ(g.entry_gate_busy[3], 1);
    EXPECT_EQ(g.plan_action[2], 5) << "the second waits for the gate";
    EXPECT_GE(plat::clock_ms() - t, 9 * plat::tick_ms - 1) << "the chime";

    // The train arrives on 43 and steps on to 44; the gate opens, but 43 is still occupied.
    g.track_part_count[43] = 1;
    g.track_occupy_time[43] = 0;
    t = plat::clock_ms();
    sim::run_process_plan();
    EXPECT_EQ(g.entry_gate_busy[3], 0);
    EXPECT_EQ(g.track_train_number[44], 1111);
    EXPECT_GE(g.track_occupy_time[44], t + 7 * 6000);
    EXPECT_NEAR(g.track_free_time[43], g.track_occupy_time[44] + 600, 0.01);
    EXPECT_EQ(g.track_plan_train[45], 1111) << "the empty entry track learns the arriving train";
    EXPECT_EQ(g.track_colour[43], g.colour_rest);
    EXPECT_EQ(g.plan_action[2], 5);

    // 43 released: the second train is admitted, as a D line.
    g.track_part_count[43] = 0;
    sim::run_process_plan();
    EXPECT_EQ(g.plan_action[2], 2);
    EXPECT_EQ(g.track_train_number[43], 2222);
    EXPECT_EQ(g.signal_hold[65], 2);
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_state();
        plan(1, 4444, c.action, c.set_time, 7, 20);
        g.track_locked[7] = c.locked;
        sim::run_process_plan();
        EXPECT_EQ(g.track_train_number[2] == 4444, c.admitted);
        if (c.admitted) {
            // Chain 1 has one approach track: the train steps from it onto the entry track 7.
            g.track_part_count[2] = 1;
            g.track_occupy_time[2] = 0;
            sim::run_process_plan();
            EXPECT_EQ(g.track_train_number[7], 4444);
            EXPECT_EQ(g.entry_gate_busy[1], 0);
        }
    }
}

TEST_F(DriverTest, DepotLocomotiveAsksByRadio)
{
    plan(1, 5555, 3, 1000, 24, 44);
    sim::run_process_plan();
    EXPECT_EQ(g.comm_messages[1], "PORTOFOON: Ik wilde graag met de 5555 van tractie naar Ahp2");
    EXPECT_EQ(g.comm_state, 1);
    EXPECT_EQ(g.track_occupy_time[24], 0) << "not before the message is read";
    g.comm_state = 2;
    sim::run_process_plan();
    EXPECT_EQ(g.comm_messages[2], "") << "asked once";
    g.comm_state = 3;
    const double t = plat::clock_ms();
    sim::run_process_plan();
    EXPECT_GE(g.track_occupy_time[24], t + 5000);
    EXPECT_EQ(g.track_train_number[24], 5555);
    EXPECT_EQ(g.track_destination[24], 44);
    EXPECT_EQ(g.depot24_busy, 1);
    EXPECT_EQ(g.plan_action[1], 3) << "the depot line is left as it is";
}

}  // namespace
