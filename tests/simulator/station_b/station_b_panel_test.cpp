/** @file station_b_panel_test.cpp Station B's panel: the road over the line and the two blocks, the barriers drawn
 *  with the switch ends, switch ends kept in their positions, signal 66's label, link pieces and every track. */
#include <gtest/gtest.h>

#include "screen/panel.h"
#include "station_b_fixture.h"

namespace {

using sim::g;

class StationBPanel : public simtest::StationBTest {};

TEST_F(StationBPanel, DecorationsBarriersAndKeptSwitchPositions)
{
    g.switch_position[5] = 1;
    g.switch_reached_position[5] = 1;
    sim::draw_panel();
    EXPECT_EQ(g.switch_position[5], 1) << "station B does not set its switch ends back";

    // The road's edges, where no track crosses them; the blocks below "1" and between "2" and "3".
    for (int y : {38, 52, 66, 80, 94, 108, 122, 136}) {
        EXPECT_EQ(px(184, y), g.colour_rest) << y;
        EXPECT_EQ(px(187, y), g.colour_rest) << y;
        EXPECT_EQ(px(185, y), g.colour_black) << y;
    }
    EXPECT_EQ(count_colour(208, 137, 234, 141, static_cast<int>(g.colour_rest)), 27 * 5);
    EXPECT_EQ(count_colour(208, 109, 234, 109, static_cast<int>(g.colour_rest)), 27);

    // The four barriers stand open: red-white-red arms upright from their pivots.
    EXPECT_EQ(px(176, 153), g.colour_red);
    EXPECT_EQ(px(176, 149), g.colour_white);
    EXPECT_EQ(px(195, 21), g.colour_red);
    EXPECT_EQ(px(195, 25), g.colour_white);
    EXPECT_EQ(sim::g.crossing.state_text, " is open.                    ");

    // Link pieces: the siding beyond "15", the link of "43" up to "D" over the diamond.
    EXPECT_NE(px(160, 144), g.colour_black);
    EXPECT_NE(px(441, 80), g.colour_black);

    // "Ut1" and "Ut3" are drawn like every other track: their windows' frames.
    EXPECT_GT(count_colour(602, 76, 628, 84, static_cast<int>(g.colour_rest)), 0);
    EXPECT_GT(count_colour(591, 123, 617, 131, static_cast<int>(g.colour_rest)), 0);
}

TEST_F(StationBPanel, SignalSixtySixLabelStandsBelowItsPoint)
{
    sim::draw_panel();
    // Signal index 26, number 66, direction -1 at (573, 118): the label ends at x 573 and stands 6 below the point.
    EXPECT_EQ(cell(567, 124), label_glyph('6'));
    EXPECT_EQ(cell(571, 124), label_glyph('6'));
    EXPECT_NE(cell(567, 112), label_glyph('6')) << "not where the rule alone puts it";
}

}  // namespace
