/** @file mouse_test.cpp Left and right clicks decided by the zone under the pointer. */
#include <gtest/gtest.h>

#include <string>

#include "interlocking_fixture.h"
#include "program/mouse.h"
#include "platform.h"
#include "script.h"
#include "model/state.h"

namespace {

using sim::g;

class MouseTest : public simtest::InterlockingTest {
protected:
    /** Puts the pointer at (x, y) as the mouse reports it from now on. */
    static void point_at(int x, int y)
    {
        plat::script::Script script;
        plat::script::Error error;
        ASSERT_TRUE(plat::script::parse("move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 10000\n",
                                        script, error))
            << error.message;
        plat::script::start(script);
        (void)plat::read_key();
        ASSERT_EQ(plat::mouse().x, x);
    }
};

// Track t's window is at (20 + 30 t, 100); its zone reaches 3 pixels left and up, 23 right and 6 down. Track 8
// is no edge track in either station.
TEST_F(MouseTest, TrackLabelZones)
{
    struct Case {
        int x, y;
        double track;
    };
    const Case cases[] = {
        {265, 101, 8}, {258, 98, 8}, {282, 105, 8}, {257, 101, 0}, {283, 101, 0}, {265, 97, 0}, {265, 106, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        point_at(c.x, c.y);
        g.clicked_track = 0;
        sim::dispatch_left_click();
        EXPECT_EQ(g.clicked_track, c.track);
        EXPECT_EQ(g.click_x, c.x);
        EXPECT_EQ(g.click_y, c.y);
    }
}

TEST_F(MouseTest, EdgeTracksOnlyBeepAndAPlanRouteEditTakesTheTrack)
{
    point_at(55, 101);  // track 1, at the edge of the diagram
    sim::dispatch_left_click();
    EXPECT_EQ(g.clicked_track, 0);

    point_at(205, 101);
    g.route_edit_mode = 1;
    g.edit_plan_line = 1;
    sim::dispatch_left_click();
    EXPECT_EQ(g.clicked_track, 0);
    EXPECT_EQ(g.route_edit_click, 6);
}

TEST_F(MouseTest, ProhibitionModeTakesOnlyASignal)
{
    g.signal_x[9] = 300;
    g.signal_y[9] = 50;
    g.prohibition_mode = 1;
    point_at(205, 101);  // a track: nothing in prohibition mode
    sim::dispatch_left_click();
    EXPECT_EQ(g.clicked_track, 0);
    EXPECT_EQ(g.prohibition_mode, 1) << "a miss keeps the mode";

    point_at(312, 53);
    sim::dispatch_left_click();
    EXPECT_EQ(g.signal_prohibit_toward[9], 1);
    EXPECT_EQ(g.prohibition_mode, 0);
}

TEST_F(MouseTest, RightClickDoesNothingWhileTheControlDepartmentWorks)
{
    g.control_dept_state = 2;
    g.plan_train[1] = 4711;
    g.plan_from_track[1] = 6;
    g.track_train_number[6] = 4711;
    point_at(205, 101);
    sim::dispatch_right_click();
    EXPECT_EQ(g.click_x, 0) << "the pointer is not even read";
}

}  // namespace
