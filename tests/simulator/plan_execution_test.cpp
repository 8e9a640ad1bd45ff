/** @file plan_execution_test.cpp Executing a plan line and restoring a history line: the train check, the
 *  restore's place, and what is refused. */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "operations_fixture.h"
#include "operations/plan_execution.h"
#include "interlocking/route_request.h"
#include "model/state.h"

using namespace simtest;
using sim::g;

namespace {

// Tracks 7 and 10 get names because the messages show a track's name, not its index.
class ExecutionTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        show_plan_tab_on_empty_timetable();
        g.track_name[7] = 'C';
        g.track_name[10] = 'A';
    }
    // Tells a beep by the virtual clock moving on at least one tick during the action, since a
    // beep leaves no other mark these cases could read.
    static bool beeps(void (*action)())
    {
        const double before = plat::clock_ms();
        action();
        return plat::clock_ms() - before >= plat::tick_ms - 0.5;
    }
};

TEST_F(ExecutionTest, TrainNotOnItsStartTrack)
{
    plan(1, 1234, 1, 1000, 7, 20);
    g.selected_plan_line = 1;
    // The train stands on track 10 instead of its start track 7, so the message can say where it
    // is. With track 10 cleared it is nowhere, and the second message leaves that part out.
    g.track_train_number[10] = 1234;
    sim::execute_plan_line();
    EXPECT_EQ(g.message_kind, 3);
    EXPECT_EQ(g.message_text, "Trein 1234 staat niet op spoor C maar op spoor A!");
    g.track_train_number[10] = 0;
    // The line is not selected again: a refused execution keeps the selection, the line and the
    // salary as they were.
    sim::execute_plan_line();
    EXPECT_EQ(g.message_text, "Trein 1234 staat niet op spoor C!");
    EXPECT_EQ(g.plan_train[1], 1234);
    EXPECT_EQ(g.salary, 0);
}

TEST_F(ExecutionTest, NothingToExecuteBeeps)
{
    plan(1, 1234, 1, 1000, 7, 20);
    g.selected_plan_line = 0;
    EXPECT_TRUE(beeps(sim::execute_plan_line));
    g.selected_plan_line = 2;  // an empty line
    EXPECT_TRUE(beeps(sim::execute_plan_line));
    EXPECT_EQ(g.message_kind, 0);
}

TEST_F(ExecutionTest, RestoreGoesBehindEqualSetTimes)
{
    plan(1, 1, 1, 1130, 20, 21);
    plan(2, 2, 1, 1200, 20, 21);
    plan(3, 3, 1, 1215, 20, 21);
    g.hist_train[1] = 99;
    g.hist_set_time[1] = 1200;
    g.hist_time[1] = 1200;
    g.hist_delay[1] = 4;
    g.selected_history_line = 1;
    sim::execute_plan_line();
    EXPECT_EQ(g.plan_train[3], 99);
    EXPECT_EQ(g.plan_delay[3], 4);
    EXPECT_EQ(g.plan_train[4], 3);
    EXPECT_EQ(g.hist_train[1], 0);
    EXPECT_EQ(g.selected_history_line, 0);

    // Later than every plan line: before the first empty line.
    g.hist_train[2] = 98;
    g.hist_set_time[2] = 2300;
    g.selected_history_line = 2;
    sim::execute_plan_line();
    EXPECT_EQ(g.plan_train[5], 98);
}

TEST_F(ExecutionTest, RestoreIntoAFullPlanIsRefused)
{
    // Set time 1000 comes before every line at 1100, so a restore would have to push the last line
    // out. It beeps instead, and the history line stays for a later try.
    for (int k = 1; k <= g.plan_size; ++k) plan(k, k, 1, 1100, 20, 21);
    g.hist_train[1] = 99;
    g.hist_set_time[1] = 1000;
    g.selected_history_line = 1;
    EXPECT_TRUE(beeps(sim::execute_plan_line));
    EXPECT_EQ(g.plan_train[g.plan_size], g.plan_size) << "no plan line dropped";
    EXPECT_EQ(g.hist_train[1], 99);
}

/** One route, from track 20 to track 21, over nothing but the two tracks. */
sim::RouteRow one_route(double a, double b)
{
    if (std::min(a, b) == 20 && std::max(a, b) == 21) return {true, 1, 20, 21, "", ""};
    return {};
}
sim::CompositeRow no_composites(double, double) { return {}; }

// Adds what a route needs to be really set: a table with the one route, and signals at both
// tracks. Signal 1 belongs to the start track 20.
class ExecutedLineTest : public ExecutionTest {
protected:
    void prepare() override
    {
        ExecutionTest::prepare();
        g.route_tables = {one_route, no_composites};
        g.track_signal_high[20] = 1;
        g.track_signal_high[21] = 2;
        g.track_signal_low[21] = 3;
        g.route_set_mode = 1;
    }
    /** Executes a line of train 1234 from 20 to 21 set for `set_time` at clock `clock`; returns the salary. */
    double execute(double set_time, double clock, const std::string& remark = "")
    {
        // The salary must start afresh, or the returned value would include the pay of earlier
        // calls.
        fresh_state();
        plan(1, 1234, 1, set_time, 20, 21);
        g.plan_remark[1] = remark;
        // Without the train on track 20 the execution would stop at the train check and never
        // request the route.
        g.track_train_number[20] = 1234;
        g.track_part_count[20] = 1;
        g.sim_clock = clock;
        g.selected_plan_line = 1;
        sim::execute_plan_line();
        return g.salary;
    }

private:
};

TEST_F(ExecutedLineTest, PaidByTheSetTimeAndMovedIntoTheHistory)
{
    // The pay follows the plain difference of the two HHMM numbers: up to 2 pays 10, from 3 on it
    // pays 1. So 1459 at 1500 differs by 41 and pays 1, while 1459 at 1461 differs by 2 and pays
    // 10.
    const struct {
        double set_time, clock, pay;
    } cases[] = {{1412, 1414, 10}, {1412, 1415, 1}, {1459, 1500, 1}, {1459, 1461, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set_time << " at " << c.clock);
        EXPECT_EQ(execute(c.set_time, c.clock), 10 + c.pay) << "the route's 10 and the line's pay";
        EXPECT_EQ(g.hist_train[1], 1234);
        EXPECT_EQ(g.hist_from_track[1], 20);
        EXPECT_EQ(g.plan_train[1], 0) << "emptied in place; the gap closes at the redraw";
        EXPECT_EQ(g.error_kind, 0);
    }
    execute(1000, 1000, ">123456");
    EXPECT_EQ(g.track_departure_time[21], -123456) << "the new number waits on the destination";
}

TEST_F(ExecutedLineTest, RefusedRouteLeavesTheLineWithANotice)
{
    fresh_state();
    plan(1, 1234, 1, 1000, 20, 21);
    // The train stands where it should, so the refusal can only come from the route request.
    g.track_train_number[20] = 1234;
    g.signal_hold[3] = 1;  // the destination's facing signal holds: the request is refused
    g.selected_plan_line = 1;
    sim::execute_plan_line();
    EXPECT_EQ(g.error_kind, 2);
    EXPECT_EQ(g.error_text, "Deze procesplanregel is (nog) niet mogelijk!");
    EXPECT_EQ(g.plan_train[1], 1234);
    EXPECT_EQ(g.salary, 0);
}

TEST_F(ExecutedLineTest, SeventhExecutionDropsTheOldestHistoryLine)
{
    execute(1000, 1000);
    for (int k = 2; k <= 6; ++k) g.hist_train[k] = 900 + k;
    // The line is set up by hand because execute() begins with a fresh state, which would wipe the
    // history.
    plan(1, 1234, 1, 1000, 20, 21);
    // The first execution's route still starts at signal 1; it is cleared so that the same route
    // can be requested again.
    g.signal_activated[1] = 0;
    g.signal_route_start[1] = g.signal_route_end[1] = 0;
    g.selected_plan_line = 1;
    sim::execute_plan_line();
    EXPECT_EQ(g.hist_train[1], 1234);
    EXPECT_EQ(g.hist_train[2], 1234);
    EXPECT_EQ(g.hist_train[6], 905) << "906 dropped out";
}

}  // namespace
