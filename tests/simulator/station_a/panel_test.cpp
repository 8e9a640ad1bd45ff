/** @file panel_test.cpp The panel painted at start-up: station A's platforms and signal label offsets. */
#include <gtest/gtest.h>

#include "panel_drawing_fixture.h"

using namespace simtest;
using sim::g;

namespace {

TEST_F(PanelDrawingTest, PlatformsFilledInsideTheirOutlines)
{
    sim::draw_panel();
    struct Case {
        int x, y, colour;
    };
    const Case cases[] = {
        {363, 161, 1}, {420, 168, 1}, {400, 182, 1}, {459, 170, 1},  // shape 1, its outline included
        {420, 175, 0}, {361, 161, 0}, {460, 170, 0}, {400, 185, 0},  // its notch and outside
        {363, 77, 1},  {440, 100, 1}, {400, 126, 1},                 // shape 2
        {420, 119, 0}, {361, 100, 0},
        {380, 35, 1},  {450, 56, 1},  {385, 56, 1},                  // shape 3
        {410, 55, 0},  {420, 57, 0},  {378, 40, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(px(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(PanelDrawingTest, SignalLabelsWithTheirOffsets)
{
    struct Case {
        int index, number, x, y, dir;
        int label_x, label_y;  // where the first digit's cell starts
    };
    const Case cases[] = {
        {64, 202, 300, 100, -1, 291, 106},  // leftward: 9 pixels left, 6 up, then 12 down
        {2, 10, 200, 100, 1, 200, 94},      // 6 down, then 12 up
        {7, 50, 100, 180, 1, 97, 186},      // 3 left
        {3, 8, 550, 120, -1, 547, 114},     // no offset
    };
    for (const Case& c : cases) {
        g.signal_number[c.index] = c.number;
        g.signal_x[c.index] = c.x;
        g.signal_y[c.index] = c.y;
        g.signal_dir[c.index] = c.dir;
    }
    sim::draw_panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string digits = std::to_string(c.number);
        for (std::size_t i = 0; i < digits.size(); ++i)
            EXPECT_EQ(cell(c.label_x + 4 * static_cast<int>(i), c.label_y), label_glyph(digits[i])) << i;
        EXPECT_EQ(px(c.x, c.y), g.colour_rest);  // the signal itself, at rest
    }
}

}  // namespace
