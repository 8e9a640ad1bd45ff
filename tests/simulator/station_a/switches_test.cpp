/** @file switches_test.cpp Switch ends: station A's link pieces. */
#include <gtest/gtest.h>

#include <cmath>

#include "switch_fixture.h"

using namespace simtest;
using sim::g;

namespace {

TEST_F(SwitchTest, LinkPiecesColouredByKindAndPosition)
{
    struct Case {
        int end;
        double kind;
        sim::Point on_link;
        int colour_position_0, colour_position_1;
    };
    const Case cases[] = {
        {10, 1, {131, 110}, 3, 3},  // like the common leg
        {11, 2, {117, 100}, 3, 1},  // like the straight leg
        {5, 3, {107, 157}, 1, 3},   // like the diverging leg
        {13, 0, {70, 102}, 0, 0},   // no link kind: nothing
    };
    for (const Case& c : cases) {
        for (double position : {0.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << "end " << c.end << " position " << position);
            place(c.end, 600, 400, 1, 1, 590, 620);
            g.switch_link_kind[c.end] = c.kind;
            lock(c.end);
            set_position(c.end, position);
            sim::draw_switch(c.end);
            EXPECT_EQ(px(c.on_link.x, c.on_link.y), position == 0 ? c.colour_position_0 : c.colour_position_1);
        }
    }
}

}  // namespace
