/** @file track_drawing_test.cpp Track lines, number windows, dots, star numbers and the plan-train hand-on. */
#include <gtest/gtest.h>

#include "track_drawing_fixture.h"
#include "panel_fixture.h"
#include "model/state.h"
#include "screen/track_drawing.h"

using namespace simtest;
using sim::g;

namespace {

TEST_F(TrackDrawingTest, WindowTextByTrainNumberAndState)
{
    struct Case {
        const char* what;
        double number, parts, locked;
        std::vector<std::vector<int>> cells;  // x 186, 190, ... 206
    };
    const auto b = blank_cell();
    auto n = number_glyph;
    auto l = label_glyph;
    const Case cases[] = {
        {"free shows the name from x + 8", 0, 0, 0, {b, b, l('3'), l('0'), b, b}},
        {"four digits, leading zeros blank", 1234, 1, 0, {b, b, n('1'), n('2'), n('3'), n('4')}},
        {"inner zeros drawn", 100203, 1, 0, {n('1'), n('0'), n('0'), n('2'), n('0'), n('3')}},
        {"locked track shows the routed train", 4711, 0, 1, {b, b, n('4'), n('7'), n('1'), n('1')}},
        // A free, unlocked track whose number is still set shows its name, but in the number style from x.
        {"free with a stale number", 4711, 0, 0, {n('3'), n('0'), b, b, b, b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.track_train_number[13] = c.number;
        g.track_part_count[13] = c.parts;
        g.track_locked[13] = c.locked;
        g.route_indication_mode = 0;
        sim::draw_track(13);
        EXPECT_EQ(window_cells(), c.cells);
        EXPECT_EQ(count_colour(wx - 1, wy - 1, wx + 23, wy - 1, 0), 25);  // the cleared row above the glyphs
    }
}

TEST_F(TrackDrawingTest, StarNumberForPartsWithoutNumber)
{
    g.track_part_count[13] = 2;
    sim::draw_track(13);
    EXPECT_EQ(g.track_train_number[13], 900001);
    EXPECT_EQ(g.track_train_speed[13], 100);
    EXPECT_EQ(g.track_train_length[13], 2);
    EXPECT_EQ(g.message_kind, 3);
    EXPECT_EQ(g.message_text, "Er is een sternummer 900001 gegenereerd op spoor 30");
    EXPECT_EQ(g.star_counter, 2);
    EXPECT_EQ(window_cells()[0], number_glyph('9'));
    EXPECT_EQ(px(wx - 2, wy - 2), g.colour_occupied);  // one dot for two parts

    // The number now stays; another track gets the next star number; a single part gets none.
    sim::draw_track(13);
    EXPECT_EQ(g.track_train_number[13], 900001);
    g.track_name[14] = "11";
    g.track_part_count[14] = 3;
    sim::draw_track(14);
    EXPECT_EQ(g.track_train_number[14], 900002);
    g.track_part_count[15] = 1;
    sim::draw_track(15);
    EXPECT_EQ(g.track_train_number[15], 0);
    EXPECT_EQ(g.star_counter, 3);
}

TEST_F(TrackDrawingTest, OccupancyDotsOnTheFrameCorners)
{
    // Corners in the order they are lit: top-left first, then top-right, bottom-left, bottom-right.
    const sim::Point corners[4] = {{wx - 2, wy - 2}, {wx + 24, wy - 2}, {wx - 2, wy + 6}, {wx + 24, wy + 6}};
    struct Case {
        double parts;
        int dots;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 4}, {9999, 4}, {10000, 0}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts);
        g.track_part_count[13] = c.parts;
        g.track_train_number[13] = 1234;  // no star number
        sim::draw_track(13);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(px(corners[i].x, corners[i].y), i < c.dots ? g.colour_occupied : g.colour_rest) << i;
    }
}

TEST_F(TrackDrawingTest, LineColourByStateAndIndication)
{
    struct Case {
        const char* what;
        double parts, locked, mode;
        double colour;
    };
    const Case cases[] = {
        {"at rest", 0, 0, 1, 1},
        {"occupied", 1, 0, 1, 57},
        {"occupied and locked", 1, 5, 1, 57},
        {"realistic, one route before clearing", 0, 101, 1, 1},
        {"realistic, two routes before clearing", 0, 202, 1, 3},
        {"realistic, cleared route", 0, 1, 1, 3},
        {"overview, one route before clearing", 0, 101, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.track_part_count[13] = c.parts;
        g.track_train_number[13] = 1234;
        g.track_locked[13] = c.locked;
        g.route_indication_mode = c.mode;
        sim::draw_track(13);
        EXPECT_EQ(px(150, wy + 2), c.colour);
        EXPECT_EQ(px(wx - 3, wy + 2), c.colour);
        EXPECT_EQ(px(wx + 25, wy + 2), c.colour);
        EXPECT_EQ(px(260, wy + 2), c.colour);
        EXPECT_EQ(px(149, wy + 2), 0);
        EXPECT_EQ(px(261, wy + 2), 0);
        EXPECT_EQ(px(wx - 2, wy + 2), g.colour_rest);  // the frame in the track colour lies over the line end
    }
}

TEST_F(TrackDrawingTest, BufferStopsAndFrameColour)
{
    g.track_left_end[13] = -1;
    g.track_right_end[13] = -1;
    g.track_colour[13] = g.colour_route;
    sim::draw_track(13);
    for (int x = wx - 10; x <= wx - 3; ++x) EXPECT_EQ(px(x, wy + 2), 1) << x;
    for (int y = wy - 2; y <= wy + 6; ++y) {
        EXPECT_EQ(px(wx - 10, y), 1) << y;
        EXPECT_EQ(px(wx + 35, y), 1) << y;
    }
    for (int x = wx + 25; x <= wx + 35; ++x) EXPECT_EQ(px(x, wy + 2), 1) << x;
    EXPECT_EQ(px(wx - 11, wy + 2), 0);
    EXPECT_EQ(px(wx + 36, wy + 2), 0);
    EXPECT_EQ(count_colour(wx - 2, wy - 2, wx + 24, wy - 2, 3), 27);  // the frame's top edge

    // An end of 0 (or another negative value) draws nothing on that side.
    plat::set_colour(0);
    plat::fill_box(0, 0, 639, 479);
    g.track_left_end[13] = 0;
    g.track_right_end[13] = -2;
    sim::draw_track(13);
    EXPECT_EQ(px(wx - 5, wy + 2), 0);
    EXPECT_EQ(px(wx + 30, wy + 2), 0);
}

TEST_F(TrackDrawingTest, RepairsLocksAndForgetsDepartureOfFreeTrack)
{
    g.track_locked[13] = -2;
    g.track_departure_time[13] = 1015;
    sim::draw_track(13);
    EXPECT_EQ(g.track_locked[13], 0);
    EXPECT_EQ(g.track_departure_time[13], 0);

    g.track_departure_time[13] = 1015;
    g.track_part_count[13] = 1;
    g.track_train_number[13] = 1;
    sim::draw_track(13);
    EXPECT_EQ(g.track_departure_time[13], 1015);  // kept while a train stands there
}

TEST_F(TrackDrawingTest, PlanTrainHandedOnAlongRoutesSetOnward)
{
    // Track 13 is locked; upward its signal 1 is off stop over a route to 20, from there signal 2 to 25, where
    // signal 3 is at stop. Downward signal 4 is off stop to 8, which has no low signal.
    g.track_locked[13] = 1;
    g.track_plan_train[13] = 777;
    g.track_signal_high[13] = 1;
    g.signal_not_stop[1] = 1;
    g.signal_route_end[1] = 20;
    g.track_signal_high[20] = 2;
    g.signal_not_stop[2] = 1;
    g.signal_route_end[2] = 25;
    g.track_signal_high[25] = 3;
    g.signal_route_end[3] = 30;
    g.track_signal_low[13] = 4;
    g.signal_not_stop[4] = 1;
    g.signal_route_end[4] = 8;
    sim::draw_track(13);
    EXPECT_EQ(g.track_plan_train[20], 777);
    EXPECT_EQ(g.track_plan_train[25], 777);
    EXPECT_EQ(g.track_plan_train[30], 0);
    EXPECT_EQ(g.track_plan_train[8], 777);
    EXPECT_EQ(g.track_train_number[20], 0);  // the windows ahead keep what they show

    // An occupied track does not walk.
    g.track_plan_train[13] = 888;
    g.track_part_count[13] = 1;
    g.track_train_number[13] = 1;
    sim::draw_track(13);
    EXPECT_EQ(g.track_plan_train[20], 777);
}

TEST_F(TrackDrawingTest, WalkOverInconsistentRoutesEnds)
{
    // Two routes that lead back to each other must not hang the drawing.
    g.track_locked[13] = 1;
    g.track_plan_train[13] = 5;
    g.track_signal_high[13] = 1;
    g.signal_not_stop[1] = 1;
    g.signal_route_end[1] = 20;
    g.track_signal_high[20] = 2;
    g.signal_not_stop[2] = 1;
    g.signal_route_end[2] = 13;
    sim::draw_track(13);
    EXPECT_EQ(g.track_plan_train[20], 5);
    EXPECT_EQ(g.track_plan_train[0], 0);
}

}  // namespace
