/** @file track_drawing_test.cpp Track drawing: station A's hidden track and extra line. */
#include <gtest/gtest.h>

#include "track_drawing_fixture.h"

using namespace simtest;
using sim::g;

namespace {

TEST_F(TrackDrawingTest, SpecialTracksOfStationA)
{
    // Track 31 is the second row of track 30's window: drawing it touches neither screen nor state.
    g.track_window_x[31] = wx;
    g.track_window_y[31] = wy;
    g.track_part_count[31] = 2;
    sim::draw_track(31);
    sim::draw_track(0);
    sim::draw_track(-1);
    EXPECT_EQ(count_colour(0, 0, 639, 479, 0), 640 * 480);
    EXPECT_EQ(g.track_train_number[31], 0);
    EXPECT_EQ(g.star_counter, 1);

    // Track 27 carries an extra line in its line colour.
    g.track_window_x[27] = 100;
    g.track_window_y[27] = 150;
    g.track_part_count[27] = 1;
    g.track_train_number[27] = 5;
    sim::draw_track(27);
    for (const sim::Point p : {sim::Point{403, 18}, {370, 18}, {342, 20}, {340, 30}, {338, 44}, {293, 46}})
        EXPECT_EQ(px(p.x, p.y), g.colour_occupied) << p.x << "," << p.y;
}

}  // namespace
