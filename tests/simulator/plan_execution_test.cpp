/** @file plan_execution_test.cpp Executing a plan line and restoring a history line: the train check, the
 *  restore's place, and what is refused. */
#include <gtest/gtest.h>

#include "operations_fixture.h"
#include "plan_execution.h"
#include "state.h"

using namespace simtest;
using sim::g;

namespace {

class ExecutionTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        show_plan_tab_on_empty_timetable();
        g.track_name[7] = "C";
        g.track_name[10] = "A";
    }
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
    g.track_train_number[10] = 1234;
    sim::execute_plan_line();
    EXPECT_EQ(g.message_kind, 3);
    EXPECT_EQ(g.message_text, "Trein 1234 staat niet op spoor C maar op spoor A!");
    g.track_train_number[10] = 0;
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
    for (int k = 1; k <= 70; ++k) plan(k, k, 1, 1100, 20, 21);
    g.hist_train[1] = 99;
    g.hist_set_time[1] = 1000;
    g.selected_history_line = 1;
    EXPECT_TRUE(beeps(sim::execute_plan_line));
    EXPECT_EQ(g.plan_train[70], 70) << "no plan line dropped";
    EXPECT_EQ(g.hist_train[1], 99);
}

}  // namespace
