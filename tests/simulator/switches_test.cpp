/** @file switches_test.cpp Switch ends: leg colours by state, leg geometry, markers, link pieces, movement and holds. */
#include <gtest/gtest.h>

#include <cmath>

#include "switch_fixture.h"
#include "panel_fixture.h"
#include "model/state.h"
#include "interlocking/switches.h"
#include "screen/switch_drawing.h"

using namespace simtest;
using sim::g;

namespace {

TEST_F(SwitchTest, LegColoursByState)
{
    // End 3 at (100, 100) leaving right and down: common leg to x 80, straight leg to x 130.
    struct Case {
        const char* what;
        double position, reached, occupied, locked, hold, mode;
        int common, stub, onward;
    };
    const Case cases[] = {
        {"occupied in position", 0, 0, 1, 1, 0, 1, 57, 57, 57},
        {"occupied while moving", 1, 0, 1, 0, 0, 1, 57, 56, 57},
        {"free and moving", 1, 0, 0, 0, 0, 1, 1, 62, 1},
        {"free at rest: the lamp", 0, 0, 0, 0, 0, 1, 1, 58, 1},
        {"held but not locked", 1, 1, 0, 0, 2, 1, 1, 3, 1},
        {"realistic, one route before clearing", 0, 0, 0, 101, 0, 1, 1, 3, 1},
        {"realistic, cleared route", 0, 0, 0, 1, 0, 1, 3, 3, 3},
        {"realistic, two routes before clearing", 1, 1, 0, 202, 0, 1, 3, 3, 3},
        {"overview, one route before clearing", 0, 0, 0, 101, 0, 0, 3, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(3, 100, 100, 1, 1, 80, 130);
        g.switch_position[3] = c.position;
        g.switch_reached_position[3] = c.reached;
        g.switch_occupied[3] = c.occupied;
        g.switch_locked[3] = c.locked;
        g.switch_hold[3] = c.hold;
        g.route_indication_mode = c.mode;
        g.switch_move_end[3] = 0;
        sim::draw_switch(3);
        EXPECT_EQ(px(90, 100), c.common);
        if (c.position == 0) {
            EXPECT_EQ(px(102, 100), c.stub);
            EXPECT_EQ(px(110, 100), c.onward);
            EXPECT_EQ(px(102, 102), 1);  // the leg not set
            EXPECT_EQ(px(104, 106), 1);
        } else {
            EXPECT_EQ(px(102, 102), c.stub);
            EXPECT_EQ(px(104, 106), c.onward);
            EXPECT_EQ(px(102, 100), 1);
            EXPECT_EQ(px(110, 100), 1);
        }
        // Only a free end out of position starts its movement.
        EXPECT_EQ(g.switch_move_end[3] != 0, c.occupied == 0 && c.position != c.reached);
    }
}

TEST_F(SwitchTest, HorizontalEndInBothPositions)
{
    // End 3 at (200, 100) leaving left and up: common leg to x 230, straight leg to x 170.
    place(3, 200, 100, -1, -1, 230, 170);
    lock(3);
    for (double position : {0.0, 1.0}) {
        SCOPED_TRACE(position);
        set_position(3, position);
        sim::draw_switch(3);
        const int straight = position == 0 ? 3 : 1;
        const int diverging = position == 0 ? 1 : 3;
        EXPECT_EQ(count_colour(200, 100, 230, 100, 3), 31);  // the common leg, point included
        EXPECT_EQ(count_colour(170, 100, 199, 100, straight), 30);
        EXPECT_EQ(px(169, 100), 0);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(px(200 - i, 100 - i), diverging) << i;
        EXPECT_EQ(count_colour(196, 93, 196, 96, diverging), 4);
        EXPECT_EQ(px(196, 92), 0);
    }
    // No common leg and no onward straight part when their ends are 0.
    plat::set_colour(0);
    plat::fill_box(0, 0, 639, 479);
    place(4, 200, 100, -1, -1, 0, 0);
    sim::draw_switch(4);
    EXPECT_EQ(px(201, 100), 0);
    EXPECT_EQ(px(196, 100), 0);
    EXPECT_EQ(px(197, 100), g.colour_switch_light);
}

TEST_F(SwitchTest, VerticalEndInBothPositions)
{
    // End 80 at (300, 100): straight leg downwards (dx +1), diverging leg turning left (dy -1) to x 280,
    // common leg up to y 90.
    place(80, 300, 100, 1, -1, 90, 280);
    lock(80);
    for (double position : {0.0, 1.0}) {
        SCOPED_TRACE(position);
        plat::set_colour(0);
        plat::fill_box(0, 0, 639, 479);
        set_position(80, position);
        sim::draw_switch(80);
        const int straight = position == 0 ? 3 : 1;
        const int diverging = position == 0 ? 1 : 3;
        EXPECT_EQ(count_colour(300, 90, 300, 100, 3), 11);
        EXPECT_EQ(count_colour(300, 101, 300, 110, straight), 10);
        EXPECT_EQ(px(300, 111), position == 0 ? 0 : 1);  // one pixel longer while not set
        EXPECT_EQ(px(300, 112), 0);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(px(300 - i, 100 + i), diverging) << i;
        EXPECT_EQ(count_colour(280, 104, 296, 104, diverging), 17);
        EXPECT_EQ(px(279, 104), 0);
    }
}

TEST_F(SwitchTest, MarkerLampBoxWithReversedCorners)
{
    struct Case {
        int dx, dy;
        int x1, y1;  // the box's top-left corner
    };
    const Case cases[] = {{-1, 1, 100, 152}, {1, 1, 98, 152}, {1, -1, 98, 146}, {-1, -1, 100, 146}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        plat::set_colour(0);
        plat::fill_box(0, 0, 639, 479);
        place(4, 100, 150, c.dx, c.dy, 0, 0);
        g.switch_marker[4] = 1;
        sim::draw_switch(4);
        EXPECT_EQ(count_colour(c.x1, c.y1, c.x1 + 2, c.y1 + 2, g.colour_yellow_blink), 9);
        EXPECT_EQ(count_colour(0, 0, 639, 479, g.colour_yellow_blink), 9);
        g.switch_marker[4] = 0;
        sim::draw_switch(4);
        EXPECT_EQ(count_colour(c.x1, c.y1, c.x1 + 2, c.y1 + 2, 0), 9);
    }
}

TEST_F(SwitchTest, MovementTakesThreeToSixSeconds)
{
    place(3, 100, 100, 1, 1, 80, 130);
    double shortest = 1e9, longest = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        plat::seed_random(seed);
        g.switch_position[3] = 1;
        g.switch_reached_position[3] = 0;
        g.switch_move_end[3] = 0;
        const double start = plat::clock_ms();
        sim::draw_switch(3);
        const double length = g.switch_move_end[3] - start;
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
        // Redrawing while it moves keeps the running timer.
        sim::draw_switch(3);
        EXPECT_EQ(g.switch_move_end[3] - start, length);
    }
    EXPECT_GE(shortest, 3000);
    EXPECT_LT(shortest, 3100);
    EXPECT_LT(longest, 6000);
    EXPECT_GT(longest, 5900);
}

TEST_F(SwitchTest, RareLongMovement)
{
    // A seed whose first draw of 0 to 9998 gives 9998: the long movement of 6 s to just under 6 s plus the
    // station's range (14 s for station A).
    std::uint32_t seed = 1;
    for (;; ++seed) {
        plat::seed_random(seed);
        if (plat::random(9999) == 9998) break;
        ASSERT_LT(seed, 1000000u);
    }
    plat::seed_random(seed);
    place(3, 100, 100, 1, 1, 80, 130);
    g.switch_position[3] = 1;
    const double start = plat::clock_ms();
    sim::draw_switch(3);
    const double length = g.switch_move_end[3] - start;
    EXPECT_GE(length, 6000);
    EXPECT_LT(length, 6000 + sim::panel_layout().long_movement_range);
}

TEST_F(SwitchTest, TimersCompleteTheMovement)
{
    place(3, 100, 100, 1, 1, 80, 130);
    g.switch_position[3] = 1;
    sim::draw_switch(3);
    const double end = g.switch_move_end[3];
    sim::run_switch_timers();
    EXPECT_EQ(g.switch_reached_position[3], 0);
    EXPECT_EQ(px(102, 102), g.colour_green_blink);

    wait_past(end);
    sim::run_switch_timers();
    EXPECT_EQ(g.switch_reached_position[3], 1);
    EXPECT_EQ(g.switch_move_end[3], 0);
    EXPECT_EQ(px(102, 102), g.colour_switch_light);
}

TEST_F(SwitchTest, ThrowTakenBackLeavesNoTimerBehind)
{
    place(3, 100, 100, 1, 1, 80, 130);
    g.switch_position[3] = 1;
    sim::draw_switch(3);
    const double first_end = g.switch_move_end[3];
    g.switch_position[3] = 0;  // commanded back before it moved
    sim::draw_switch(3);
    EXPECT_EQ(g.switch_move_end[3], 0);
    wait_past(first_end);

    // The next throw takes its full time from now, not the old end time that has passed.
    g.switch_position[3] = 1;
    const double start = plat::clock_ms();
    sim::draw_switch(3);
    EXPECT_GE(g.switch_move_end[3], start + 3000);
    sim::run_switch_timers();
    EXPECT_EQ(g.switch_reached_position[3], 0);

    // A timer left on an end that is in position is cleared by the timers as well.
    g.switch_position[4] = 1;
    g.switch_reached_position[4] = 1;
    g.switch_move_end[4] = 1;
    sim::run_switch_timers();
    EXPECT_EQ(g.switch_move_end[4], 0);
    EXPECT_EQ(g.switch_reached_position[4], 1);
}

TEST_F(SwitchTest, HoldRunsOutAtItsReleaseTime)
{
    place(3, 100, 100, 1, 1, 80, 130);
    g.switch_hold[3] = 1;
    g.switch_release_time[3] = plat::clock_ms() + 500;
    sim::draw_switch(3);
    EXPECT_EQ(px(102, 100), g.colour_route);
    sim::run_switch_timers();
    EXPECT_EQ(g.switch_hold[3], 1);

    wait_past(g.switch_release_time[3]);
    sim::run_switch_timers();
    EXPECT_EQ(g.switch_hold[3], 0);
    EXPECT_EQ(g.switch_release_time[3], 0);
    EXPECT_EQ(px(102, 100), g.colour_switch_light);
}

TEST_F(SwitchTest, AReleaseAfterTheHoldWasClearedLeavesItAtZero)
{
    place(3, 100, 100, 1, 1, 80, 130);
    g.switch_hold[3] = 0;  // cleared by the control department while the release was still timed
    g.switch_release_time[3] = plat::clock_ms() + 500;
    wait_past(g.switch_release_time[3]);
    sim::run_switch_timers();
    EXPECT_EQ(g.switch_hold[3], 0);
    EXPECT_EQ(g.switch_release_time[3], 0);
}

TEST_F(SwitchTest, NegativeLockRepaired)
{
    place(3, 100, 100, 1, 1, 80, 130);
    g.switch_locked[3] = -1;
    sim::draw_switch(3);
    EXPECT_EQ(g.switch_locked[3], 0);
    EXPECT_EQ(px(102, 100), g.colour_switch_light);
}

}  // namespace
